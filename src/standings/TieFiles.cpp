#include "standings/TieFiles.h"

namespace hb {

namespace {

QString groupsFile(const DataRoot &root, const QString &name)
{
    return root.data(QStringLiteral("Groups1-4/") + name);
}

} // namespace

QString tiesResultsPath(const DataRoot &root)
{
    return groupsFile(root, QStringLiteral("GrpTiesResults.dat"));
}

QString tieListPath(const DataRoot &root, int group)
{
    return groupsFile(root, QStringLiteral("Grp%1Tie.dat").arg(group));
}

QString tieRacesFileName(int group, TieAt at)
{
    switch (at) {
    case TieAt::First:
        return QStringLiteral("Grp%1TieRaces.dat").arg(group);
    case TieAt::Second:
        return QStringLiteral("Grp%12ndTieRaces.dat").arg(group);
    case TieAt::Third:
        break;
    }
    return QStringLiteral("Grp%13rdTieRaces.dat").arg(group);
}

QString tieRacesPath(const DataRoot &root, int group, TieAt at)
{
    return groupsFile(root, tieRacesFileName(group, at));
}

} // namespace hb
