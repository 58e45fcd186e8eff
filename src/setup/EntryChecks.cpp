#include "setup/EntryChecks.h"

#include "common/RecordWriter.h"
#include "common/TextCodec.h"

namespace hb {

QString nameRefusal(const QString &name)
{
    if (!RecordWriter::canCarry(name))
        return QStringLiteral("A racer's name cannot hold a double quote (\"); "
                              "the registry file has no way to store one.");
    if (const QString why = storeRefusal(name); !why.isEmpty())
        return why + QStringLiteral(". Please type the name with plain letters.");
    // Names are stored in upper case, and a few letters (such as \u00FF) have an
    // upper-case form outside the single-byte set.
    if (const QString why = storeRefusal(name.toUpper()); !why.isEmpty())
        return why
            + QStringLiteral(" (names are stored in capital letters). Please type the name with "
                             "plain letters.");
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
