#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QImage>
#include <QString>

namespace hb {

// The club's logo on the printed pages: data/system/logo.png.
inline constexpr int LogoLargestSide = 1000;

struct ClubLogo {
    QImage image; // null when there is none, or it could not be read
    QString problem; // why a logo that is there could not be read, in plain words
};

// The imported logo; no file is no logo and no problem.
ClubLogo readClubLogo(const DataRoot &root);

// Imports a PNG, JPEG or SVG: scaled to at most LogoLargestSide pixels a side
// and saved as data/system/logo.png, whole or not at all. A file that is not
// a picture is an error naming it.
Status importClubLogo(const DataRoot &root, const QString &source);
// Removes the logo: the pages print without one.
Status removeClubLogo(const DataRoot &root);

} // namespace hb
