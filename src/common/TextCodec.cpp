#include "common/TextCodec.h"

namespace hb {

QByteArray encodeText(const QString &text)
{
    return text.toLatin1();
}

QString decodeText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

bool isSingleByteText(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

} // namespace hb
