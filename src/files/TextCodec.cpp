#include "files/TextCodec.h"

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

QString storeRefusal(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() > 0xFF) {
            const QString character = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
            return QStringLiteral("\"%1\" cannot be stored: the character \"%2\" is not in the files' "
                                  "character set (Latin-1)")
                .arg(text, character);
        }
    }
    return {};
}

} // namespace hb
