#include "ui/QrImage.h"

#include <QPainter>

namespace hb {

QImage qrImage(const QrMatrix &code, int modulePixels)
{
    const int quiet = 4;
    const int side = (code.size + 2 * quiet) * modulePixels;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code.size; ++y) {
        for (int x = 0; x < code.size; ++x) {
            if (code.at(x, y))
                p.fillRect((x + quiet) * modulePixels, (y + quiet) * modulePixels, modulePixels, modulePixels,
                    Qt::black);
        }
    }
    return image;
}

} // namespace hb
