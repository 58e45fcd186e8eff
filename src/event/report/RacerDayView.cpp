/*
 * Builds one racer's view from a day's results, copying his recorded day and then searching the
 * schedule's unraced heats for the text that names him.
 */
#include "event/report/RacerDayView.h"

namespace hb {

std::optional<RacerDayView> racerDayView(const DayResults &day, const Entrant &entrant)
{
    const QString text = entrant.heatText();
    const RacerDay *racer = day.racer(text);
    if (!racer)
        return std::nullopt;
    RacerDayView view;
    view.entrant = entrant;
    view.group = racer->group;
    view.raced = racer->heats;
    view.score = racer->score;
    view.place = racer->place;
    view.byTieBreaker = racer->byTieBreaker;
    view.awards = racer->awards;
    for (const LaneSheetHeat &h : day.schedule) {
        if (h.raced)
            continue;
        // Lanes count from 0 here and from 1 in the view, so a match at index 2 gives lane 3.
        for (size_t l = 0; l < h.lanes.size(); ++l) {
            if (h.lanes[l] == text) {
                view.toRace.push_back({ h.programme, h.heat, int(l) + 1 });
                break;
            }
        }
    }
    return view;
}

std::optional<RacerDayView> racerDayView(const DayWork &context, const Entrant &entrant, bool groupsFinal)
{
    return racerDayView(readDayResults(context, groupsFinal), entrant);
}

} // namespace hb
