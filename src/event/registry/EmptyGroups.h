#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

namespace hb {

// Which groups no racer of the registry is in, as data/SetUp/NoGroup25.dat
// keeps it for group codes 2 to 5 (Group 1 is never empty). Set-Up writes the
// file whenever it rebuilds the rosters.
struct EmptyGroups {
    bool group2 = false;
    bool group3 = false;
    bool group4 = false;
    bool openClass = false; // group code 5

    // By group code, 1 to 5; false for Group 1 and for any other code.
    bool empty(int code) const;

    friend bool operator==(const EmptyGroups &, const EmptyGroups &) = default;
};

QString emptyGroupsPath(const DataRoot &root);

// The file's text: "0,1,1,0" and a line break, 1 for an empty group.
QByteArray composeEmptyGroups(const EmptyGroups &empty);
Status writeEmptyGroups(const DataRoot &root, const EmptyGroups &empty);

// The file's four flags (0 is a group with racers), in the order of the codes. A missing,
// short or malformed file is an error that names the file and why.
Result<EmptyGroups> readEmptyGroups(const DataRoot &root);
// What scoring goes by: the file's flags, or no group empty when it cannot be
// read (Race Control says why when it opens).
EmptyGroups emptyGroupsOrNone(const DataRoot &root);

} // namespace hb
