#include "event/scoring/StandingsLines.h"

#include "files/Formats.h"

namespace hb {

QString placeLabel(int place)
{
    static const char *const labels[]
        = { "1st Place: ", "2nd Place: ", "3rd Place: ", "4th Place: ", "5th Place: " };
    if (place < 1 || place > 5)
        return {};
    return QString::fromLatin1(labels[place - 1]);
}

QString turtleLabel()
{
    return QStringLiteral("Turtle:    ");
}
QString rabbitLabel()
{
    return QStringLiteral("Rabbit:    ");
}

QString standingsLine(const QString &label, const StandingPlace &place)
{
    return label + place.name + QStringLiteral("  ") + format0_000(place.time)
        + QStringLiteral(" seconds    ") + format000_0(place.speed) + QStringLiteral(" mph");
}

QString standingsStamp(const QDateTime &when)
{
    return shortDateText(when) + QStringLiteral("  ") + timeText(when);
}

double speedFor(double speedFactor, double seconds)
{
    return seconds > 0 ? speedFactor / seconds : 0;
}

} // namespace hb
