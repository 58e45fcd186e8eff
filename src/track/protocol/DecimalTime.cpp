#include "track/protocol/DecimalTime.h"

namespace hb {

namespace {
constexpr int MaxWholeDigits = 6;

bool splitDecimal(const QString &text, QString *whole, QString *fraction)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    *whole = dot < 0 ? text : text.left(dot);
    *fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (whole->isEmpty() || whole->size() > MaxWholeDigits || (dot >= 0 && fraction->isEmpty()))
        return false;
    for (const QString *part : { whole, fraction }) {
        for (QChar c : *part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
    }
    return true;
}

int digitAt(const QString &digits, qsizetype i)
{
    return i < digits.size() ? digits.at(i).unicode() - '0' : 0;
}
} // namespace

std::optional<DecimalTime> DecimalTime::parse(const QString &text)
{
    QString whole;
    QString fraction;
    if (!splitDecimal(text, &whole, &fraction))
        return std::nullopt;
    std::int64_t us = 0;
    for (QChar c : whole)
        us = us * 10 + (c.unicode() - '0');
    for (int i = 0; i < 6; ++i)
        us = us * 10 + digitAt(fraction, i);
    return DecimalTime { text, us };
}

std::optional<int> hundredthsOf(const QString &decimalText)
{
    QString whole;
    QString fraction;
    if (!splitDecimal(decimalText, &whole, &fraction))
        return std::nullopt;
    int value = 0;
    for (QChar c : whole)
        value = value * 10 + (c.unicode() - '0');
    value = value * 100 + digitAt(fraction, 0) * 10 + digitAt(fraction, 1);
    // Times are never negative, so away from zero is up: the third decimal
    // alone decides, since 5 there is at least half a hundredth.
    if (digitAt(fraction, 2) >= 5)
        value += 1;
    return value;
}

std::optional<QString> roundToHundredths(const QString &decimalText)
{
    const std::optional<int> h = hundredthsOf(decimalText);
    if (!h)
        return std::nullopt;
    return QStringLiteral("%1.%2").arg(*h / 100).arg(*h % 100, 2, 10, QLatin1Char('0'));
}

} // namespace hb
