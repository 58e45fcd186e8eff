#pragma once

#include <QDateTime>
#include <QString>

namespace hb {

// A place or award on a standings sheet. A place nobody takes keeps an empty
// name, the time it started from and the speed 0 (shown 000.0).
struct StandingPlace {
    QString name;
    double time = 88;
    double speed = 0;
};

// "1st Place: " to "5th Place: " for place 1 to 5.
QString placeLabel(int place);
QString turtleLabel(); // "Turtle:    "
QString rabbitLabel(); // "Rabbit:    "

// Label, name, two blanks, time "0.000", " seconds    ", speed "000.0", " mph".
QString standingsLine(const QString &label, const StandingPlace &place);

// The first line of a standings sheet: short date, two blanks, time.
QString standingsStamp(const QDateTime &when);

// mph for a time in seconds; 0 for a time that is not above 0.
double speedFor(double speedFactor, double seconds);

} // namespace hb
