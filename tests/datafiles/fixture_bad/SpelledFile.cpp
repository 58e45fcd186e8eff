// A source that names a data file itself instead of taking it from the catalogue.
#include "files/DataFiles.h"
#include "files/DataRoot.h"

QString resultsPath(const hb::DataRoot &root)
{
    return root.data(hb::files::groupsFolder + QStringLiteral("/Grp14Results.dat"));
}
