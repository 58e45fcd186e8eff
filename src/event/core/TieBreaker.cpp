/*
 * Derives a tie pattern's first place, code, label and heat count from placesOf, so these cannot
 * disagree. patternFromCode reverses codeOf by comparing the code of each entry in AllPatterns; a
 * pattern missing from that list can be written but not read back.
 */
#include "event/core/TieBreaker.h"

#include <QStringList>

namespace hb {

namespace {

constexpr TiePattern AllPatterns[]
    = { TiePattern::Places12, TiePattern::Places123, TiePattern::Places1234, TiePattern::Places23,
          TiePattern::Places234, TiePattern::Places2345, TiePattern::Places34, TiePattern::Places345 };

} // namespace

std::vector<int> placesOf(TiePattern pattern)
{
    switch (pattern) {
    case TiePattern::Places12: return { 1, 2 };
    case TiePattern::Places123: return { 1, 2, 3 };
    case TiePattern::Places1234: return { 1, 2, 3, 4 };
    case TiePattern::Places23: return { 2, 3 };
    case TiePattern::Places234: return { 2, 3, 4 };
    case TiePattern::Places2345: return { 2, 3, 4, 5 };
    case TiePattern::Places34: return { 3, 4 };
    // Leads to the return below the switch, where a new pattern without a case of its own would
    // also end up as 3, 4, 5.
    case TiePattern::Places345: break;
    }
    return { 3, 4, 5 };
}

int firstPlaceOf(TiePattern pattern)
{
    return placesOf(pattern).front();
}

TieAt tieAtOf(TiePattern pattern)
{
    switch (firstPlaceOf(pattern)) {
    case 1: return TieAt::First;
    case 2: return TieAt::Second;
    default: return TieAt::Third;
    }
}

QString codeOf(TiePattern pattern)
{
    QStringList places;
    for (int p : placesOf(pattern))
        places << QString::number(p);
    return places.join(u'-');
}

QString labelOf(TiePattern pattern)
{
    return u' ' + codeOf(pattern) + QStringLiteral(" Tie");
}

std::optional<TiePattern> patternFromCode(const QString &code)
{
    for (TiePattern p : AllPatterns) {
        if (codeOf(p) == code)
            return p;
    }
    return std::nullopt;
}

int Tie::heatCount() const
{
    // Four racers running once in each of three lanes make 12 runs, which fill four heats. Two or
    // three racers need three heats, one for each lane.
    return placesOf(pattern).size() == 4 ? 4 : 3;
}

} // namespace hb
