#include "files/Formats.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace hb {

namespace {

// Decimal digits of |value| rounded half away from zero to `decimals` places,
// as an integer part and a fraction part. Works on the 15-digit decimal form so
// that binary representation error does not decide a half.
struct Decimal {
    bool negative = false;
    std::string integer; // no leading zeros, "0" for zero
    std::string fraction; // exactly `decimals` digits
};

Decimal toDecimal(double value, int decimals)
{
    Decimal d;
    if (!std::isfinite(value))
        value = 0;
    d.negative = value < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]xx
    std::string mant;
    mant += buf[0];
    mant.append(buf + 2, buf + 16);
    int exp = std::atoi(buf + 17);
    // Digits with the point after position exp+1.
    std::string digits = mant;
    int pointPos = exp + 1; // number of digits before the point
    if (pointPos <= 0) {
        digits.insert(0, static_cast<size_t>(-pointPos), '0');
        pointPos = 0;
    }
    while (static_cast<int>(digits.size()) < pointPos + decimals + 1)
        digits += '0';
    std::string kept = digits.substr(0, static_cast<size_t>(pointPos + decimals));
    const bool roundUp = digits[static_cast<size_t>(pointPos + decimals)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            kept.insert(0, 1, '1');
            ++pointPos;
        }
    }
    d.integer = kept.substr(0, static_cast<size_t>(pointPos));
    d.fraction = kept.substr(static_cast<size_t>(pointPos));
    const auto nz = d.integer.find_first_not_of('0');
    d.integer = nz == std::string::npos ? std::string("0") : d.integer.substr(nz);
    if (d.integer == "0" && d.fraction.find_first_not_of('0') == std::string::npos)
        d.negative = false;
    return d;
}

QString fixed(double value, int decimals, int minIntegerDigits)
{
    const Decimal d = toDecimal(value, decimals);
    std::string integer = d.integer;
    if (static_cast<int>(integer.size()) < minIntegerDigits)
        integer.insert(0, static_cast<size_t>(minIntegerDigits) - integer.size(), '0');
    std::string out = d.negative ? "-" : "";
    out += integer;
    if (decimals > 0) {
        out += '.';
        out += d.fraction;
    }
    return QString::fromStdString(out);
}

} // namespace

double roundHalfAway(double value, int decimals)
{
    return fixed(value, decimals, 1).toDouble();
}

QString format0_00(double value)
{
    return fixed(value, 2, 1);
}
QString format0_000(double value)
{
    return fixed(value, 3, 1);
}
QString format000_0(double value)
{
    return fixed(value, 1, 3);
}

QString formatHash(double value)
{
    const QString s = fixed(value, 0, 1);
    return s == QLatin1String("0") ? QString() : s;
}

QString format0Hash(double value)
{
    return fixed(value, 0, 2);
}

QString formatLeft20(const QString &text)
{
    return text.leftJustified(20, QLatin1Char(' '), false);
}

double textToNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    bool point = false;
    while (i < n) {
        const QChar c = text[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0;
    // The number's characters are ASCII: read them without making a string
    // (every score and time of the day is read this way, many times a heat).
    qsizetype from = start;
    const bool negative = text[from] == QLatin1Char('-');
    if (text[from] == QLatin1Char('+') || negative)
        ++from;
    std::string ascii;
    ascii.reserve(static_cast<size_t>(i - from));
    for (qsizetype k = from; k < i; ++k)
        ascii.push_back(static_cast<char>(text[k].unicode()));
    double v = 0;
    const auto [end, err] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (err != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(v))
        return 0;
    return negative ? -v : v;
}

QString formatMmDdYy(const QDateTime &when)
{
    return when.toString(QStringLiteral("MMddyy"));
}

QString formatHhMmSs(const QDateTime &when)
{
    return when.toString(QStringLiteral("HHmmss"));
}

QString shortDateText(const QDateTime &when)
{
    return QLocale::system().toString(when.date(), QLocale::ShortFormat);
}

QString timeText(const QDateTime &when)
{
    // The long time form with seconds, without the time zone that some locales append.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    format = format.trimmed();
    return QLocale::system().toString(when.time(), format);
}

QString dateTimeText(const QDateTime &when)
{
    return shortDateText(when) + QStringLiteral("   ") + timeText(when);
}

} // namespace hb
