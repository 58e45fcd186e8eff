#pragma once

#include <QDateTime>
#include <QString>

namespace hb {

// Number patterns of the data files. Halves are rounded away from zero, on the
// number as written in decimal (so 2.125 gives 2.13 and 1.005 gives 1.01).
QString format0_00(double value); // "0.00": lane and heat times
QString format0_000(double value); // "0.000": scores, mean times
QString format000_0(double value); // "000.0": speeds
QString formatHash(double value); // "###": whole number, 0 gives empty text
QString format0Hash(double value); // "0#": whole number of at least two digits
QString formatLeft20(const QString &text); // "!@@@@@@@@@@@@@@@@@@@@": left in 20, never cut

// Rounds half away from zero to the given number of decimals, on the decimal form.
double roundHalfAway(double value, int decimals);

// The leading decimal number of a text (optional blanks, sign, digits, one point);
// 0 when the text does not begin with a number.
double textToNumber(const QString &text);

QString formatMmDdYy(const QDateTime &when); // "mmddyy"
QString formatHhMmSs(const QDateTime &when); // "hhmmss", 24-hour clock

// The system's short date form and its time form, as used in stamps.
QString shortDateText(const QDateTime &when);
QString timeText(const QDateTime &when);
// Date, three blanks, time: the stamp in file headers and window captions.
QString dateTimeText(const QDateTime &when);

} // namespace hb
