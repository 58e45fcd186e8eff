#include "setup/ClearResults.h"

#include "common/Archive.h"
#include "common/DataTree.h"
#include "common/TextFile.h"

#include <QDateTime>

namespace hb {

const QStringList &clearedResultFiles()
{
    static const QStringList files{
        QStringLiteral("Groups1-4/Grp14Info.dat"),
        QStringLiteral("Groups1-4/Grp14Race.dat"),
        QStringLiteral("Groups1-4/Grp14Results.dat"),
        QStringLiteral("Groups1-4/Grp14Stand.dat"),
        QStringLiteral("Groups1-4/GrpRaceTime.dat"),
        QStringLiteral("OverAll/Grp_Overall_Standings.dat"),
        QStringLiteral("OverAll/Grp_Overall.dat"),
        QStringLiteral("OverAll/Grp_Overall_Races.dat"),
        QStringLiteral("OverAll/Grp_Overall_Results.dat"),
        QStringLiteral("OverAll/OverallTimes.dat"),
        QStringLiteral("OpenClass/OC_Info.dat"),
        QStringLiteral("OpenClass/OC_RaceTime.dat"),
        QStringLiteral("OpenClass/OC_Results.dat"),
        QStringLiteral("OpenClass/OC_Stand.dat"),
    };
    return files;
}

QString resultsLogFile()
{
    return QStringLiteral("RaceResults/raceresults.dat");
}

Result<QString> clearRaceResults(const DataRoot &root, const QDateTime &when)
{
    const QString log = root.data(resultsLogFile());
    QString archive;
    if (fileExists(log)) {
        Result<QString> copy = archiveCopy(root, log, QStringLiteral("raceresults"), when);
        if (!copy)
            return Error{copy.error().subject,
                         copy.error().reason + QStringLiteral("; the results log was not archived, "
                                                              "so nothing was cleared")};
        archive = *copy;
    }
    if (Status s = writeFileAtomic(log, resultsLogTitle(when)); !s)
        return s.error();
    for (const QString &f : clearedResultFiles()) {
        if (Status s = createEmpty(root.data(f)); !s)
            return s.error();
    }
    return archive;
}

} // namespace hb
