#include "setup/EntryChecks.h"

#include "common/RecordWriter.h"
#include "common/TextCodec.h"

namespace hb {

QString nameRefusal(const QString &name)
{
    if (!RecordWriter::canCarry(name))
        return QStringLiteral("A racer's name cannot hold a double quote (\"); "
                              "the registry file has no way to store one.");
    // Names are stored in upper case, and a few letters (such as \u00FF) have an
    // upper-case form outside the single-byte set.
    if (!isSingleByteText(name.toUpper()))
        return QStringLiteral("The name holds a character that the racer files cannot store; "
                              "please type it with plain letters.");
    return {};
}

bool isCarNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

} // namespace hb
