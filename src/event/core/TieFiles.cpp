/*
 * Builds the paths of the tie-breaker files from a data root, a group number and a TieAt, which
 * round() turns into the number files::tieRaces takes.
 */
#include "event/core/TieFiles.h"

#include "files/DataFiles.h"

namespace hb {

namespace {

int round(TieAt at)
{
    switch (at) {
    case TieAt::First: return 1;
    case TieAt::Second: return 2;
    case TieAt::Third: break;
    }
    return 3;
}

} // namespace

QString tiesResultsPath(const DataRoot &root)
{
    return root.data(files::tiesResults);
}

QString tieListPath(const DataRoot &root, int group)
{
    return root.data(files::tieList(group));
}

QString tieRacesFileName(int group, TieAt at)
{
    // Takes what follows the last slash, so the name matches the file of tieRacesPath.
    return files::tieRaces(group, round(at)).section(u'/', -1);
}

QString tieRacesPath(const DataRoot &root, int group, TieAt at)
{
    return root.data(files::tieRaces(group, round(at)));
}

} // namespace hb
