#pragma once

#include "files/Result.h"

#include <QByteArray>

#include <vector>

namespace hb {

// A QR code's modules, dark or light, row by row (no quiet zone).
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark;

    bool at(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};

// The QR code of text (libqrencode, error correction M: a projected code
// still reads with a few modules lost to glare).
Result<QrMatrix> qrCode(const QByteArray &text);

} // namespace hb
