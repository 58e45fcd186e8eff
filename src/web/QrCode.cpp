/*
 * Encodes text with libqrencode and copies the modules into a QrMatrix.
 */
#include "web/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace hb {

Result<QrMatrix> qrCode(const QByteArray &text)
{
    // Version 0 lets the library pick the smallest version that fits; the unique_ptr frees the
    // code on both returns.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return Error { QStringLiteral("QR code"), QStringLiteral("could not be made for this address") };
    QrMatrix m;
    m.size = code->width;
    m.dark.resize(size_t(m.size) * size_t(m.size));
    for (size_t i = 0; i < m.dark.size(); ++i)
        m.dark[i] = (code->data[i] & 1) != 0; // the low bit: dark
    return m;
}

} // namespace hb
