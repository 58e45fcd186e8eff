#include "event/registry/CarNumber.h"

#include "files/Formats.h"

namespace hb {

namespace {

constexpr int NamedRacersMost = 5;

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

// Digits with at most one decimal point, as text-to-number reads them.
bool looksNumeric(QStringView text)
{
    bool digits = false;
    bool point = false;
    for (QChar c : text) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

QString outOfRange(const QString &typed)
{
    return QStringLiteral("\"%1\" cannot be a car number: car numbers are whole numbers from 1 to %2.")
        .arg(typed.trimmed())
        .arg(CarNumberMaximum);
}

} // namespace

CarNumberEntry readCarNumber(const QString &typed)
{
    CarNumberEntry e;
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        e.refusal = QStringLiteral("Type the car number: the Car Number box is empty.");
        return e;
    }
    QStringView digits(t);
    const bool minus = digits.startsWith(u'-');
    if (minus || digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (!looksNumeric(digits)) {
        e.refusal = QStringLiteral("\"%1\" is not a car number: type it in digits, such as 7.").arg(t);
        return e;
    }
    if (minus || !allDigits(digits))
        return { {}, outOfRange(t), {} };
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits = digits.mid(1);
    if (digits == u"0" || digits.size() > QString::number(CarNumberMaximum).size()
        || digits.toInt() > CarNumberMaximum)
        return { {}, outOfRange(t), {} };
    e.stored = digits.toString();
    if (e.stored != typed)
        e.note = QStringLiteral("Car number \"%1\" was stored as %2, the form in which the heats show it.")
                     .arg(typed, e.stored);
    return e;
}

bool isPlainCarNumber(const QString &carNumber)
{
    return readCarNumber(carNumber).stored == carNumber;
}

QStringList carNumberProblems(const Registry &entries)
{
    QStringList lines;
    int named = 0;
    int more = 0;
    for (const RegistryEntry &e : entries) {
        if (isDroppedOnSave(e.name.toUpper()) || isPlainCarNumber(e.carNumber))
            continue;
        if (named == NamedRacersMost) {
            ++more;
            continue;
        }
        ++named;
        const CarNumberEntry read = readCarNumber(e.carNumber);
        // What the racer's heats carry instead, so the official sees why they differ.
        const QString inHeats = formatHash(textToNumber(e.carNumber));
        const QString heats
            = inHeats.isEmpty() ? QStringLiteral("no car number") : QStringLiteral("car %1").arg(inHeats);
        const QString fix = read.accepted()
            ? QStringLiteral("type %1").arg(read.stored)
            : QStringLiteral("type a whole number from 1 to %1").arg(CarNumberMaximum);
        lines.append(QStringLiteral("Racer %1 has car number \"%2\" in the registry while the heats show %3, "
                                    "so the racer's times would never be collected. In Set-Up pick %1, %4 "
                                    "and press Replace before racing.")
                         .arg(e.name, e.carNumber, heats, fix));
    }
    if (more == 1)
        lines.append(QStringLiteral("1 more racer has a car number like these; that racer is named once the "
                                    "ones above are corrected."));
    else if (more > 1)
        lines.append(QStringLiteral("%1 more racers have a car number like these; they are named once the "
                                    "ones above are corrected.")
                         .arg(more));
    return lines;
}

QStringList registryCarNumberProblems(const DataRoot &root)
{
    Result<RegistryRead> read = readRegistry(registryPath(root));
    if (!read)
        return {};
    return carNumberProblems(read->entries);
}

} // namespace hb
