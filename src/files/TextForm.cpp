#include "files/TextForm.h"

#include <QStringDecoder>

namespace hb {

SingleByteForm singleByteForm(const QByteArray &raw)
{
    SingleByteForm form;
    form.hadMark = raw.startsWith("\xEF\xBB\xBF");
    const QByteArray body = form.hadMark ? raw.mid(3) : raw;
    bool ascii = true;
    for (char c : body) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        form.bytes = body;
        return form;
    }
    // Latin-1 text beyond ASCII is next to never valid UTF-8: each byte from
    // 0xC2 up would have to be followed by bytes 0x80 to 0xBF, which Latin-1
    // holds for control characters and signs, never for letters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        form.bytes = body;
        return form;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() > 0xFF) {
            form.found = SingleByteForm::Found::Unstorable;
            form.character = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
            form.line = static_cast<int>(QStringView(text).left(i).count(u'\n')) + 1;
            return form;
        }
    }
    form.found = SingleByteForm::Found::Utf8;
    form.bytes = text.toLatin1();
    return form;
}

} // namespace hb
