#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace hb {

// A time as a timer writes it ("2.832", "3.51090"), kept as its decimal text
// so no digit is lost, with an exact integer form for comparing.
struct DecimalTime {
    QString text; // as the timer sent it
    std::int64_t microseconds = 0; // digits beyond the sixth decimal are dropped

    // Empty unless text is digits with at most one decimal point ("2", "2.8", ".8" refused).
    static std::optional<DecimalTime> parse(const QString &text);
    bool isZero() const { return microseconds == 0; }
};

// The time rounded to hundredths on its decimal text, digit by digit, halves
// away from zero ("2.835" -> "2.84", "2.8349" -> "2.83", "9.995" -> "10.00"),
// so no binary fraction can move a result. Empty when the text is no time.
std::optional<QString> roundToHundredths(const QString &decimalText);
// The rounded time as hundredths (283 for "2.83").
std::optional<int> hundredthsOf(const QString &decimalText);

} // namespace hb
