#pragma once

#include "web/QrCode.h"

#include <QImage>

namespace hb {

// The code as a picture: black modules on white, with the four-module quiet
// zone a reader needs, each module a whole number of pixels.
QImage qrImage(const QrMatrix &code, int modulePixels);

} // namespace hb
