#include "event/ties/TieFiles.h"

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
    // Joined, not arg(): "%12nd" would read as the twelfth placeholder.
    const QString base = QStringLiteral("Grp") + QString::number(group);
    switch (at) {
    case TieAt::First: return base + QStringLiteral("TieRaces.dat");
    case TieAt::Second: return base + QStringLiteral("2ndTieRaces.dat");
    case TieAt::Third: break;
    }
    return base + QStringLiteral("3rdTieRaces.dat");
}

QString tieRacesPath(const DataRoot &root, int group, TieAt at)
{
    return groupsFile(root, tieRacesFileName(group, at));
}

} // namespace hb
