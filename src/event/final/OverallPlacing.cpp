#include "event/final/OverallPlacing.h"

#include "files/Formats.h"

namespace hb {

std::vector<EntrantTime> overallEntrantTimes(
    const std::vector<HeatResultRecord> &results, const QStringList &entrants, double speedFactor)
{
    std::vector<EntrantTime> out;
    out.reserve(static_cast<size_t>(entrants.size()));
    for (const QString &name : entrants) {
        EntrantTime et { name, std::nullopt, 0 };
        double sum = 0;
        int count = 0;
        for (const HeatResultRecord &r : results) {
            for (size_t lane = 0; lane < 3; ++lane) {
                if (r.entrants[lane] == et.entrant) {
                    sum += textToNumber(r.times[lane]);
                    ++count;
                    break;
                }
            }
        }
        if (count > 0) {
            et.mean = sum / count;
            et.speed = speedFor(speedFactor, *et.mean);
        }
        out.push_back(et);
    }
    return out;
}

std::array<StandingPlace, 5> placeOverall(const std::vector<EntrantTime> &entrants)
{
    std::array<StandingPlace, 5> places;
    std::vector<bool> placed(entrants.size(), false);
    for (size_t p = 0; p < places.size(); ++p) {
        StandingPlace place; // empty text, 88, speed 0
        std::optional<size_t> taker;
        for (size_t e = 0; e < entrants.size(); ++e) {
            if (!entrants[e].mean || placed[e])
                continue;
            bool sameText = false;
            for (size_t earlier = 0; earlier < p; ++earlier)
                sameText = sameText || places[earlier].name == entrants[e].entrant;
            const double shown = roundHalfAway(*entrants[e].mean, 3);
            if (!sameText && shown < place.time) {
                place = StandingPlace { entrants[e].entrant, shown, entrants[e].speed };
                taker = e;
            }
        }
        if (taker)
            placed[*taker] = true;
        places[p] = place;
    }
    return places;
}

} // namespace hb
