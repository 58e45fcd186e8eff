/*
 * Flattens the standings into one list, section by section, in the order the certificates come
 * out. Each section goes through add, which drops the rows nobody took and labels the rest with
 * the section's name.
 */
#include "event/report/Awards.h"

namespace hb {

namespace {

void add(std::vector<Award> &out, const QString &of, const std::vector<StandingsRow> &rows)
{
    for (const StandingsRow &r : rows) {
        if (!r.taken())
            continue;
        // Places count from 1 and the list from 0, so place 2 reads index 1 and gives "2nd Place".
        // A row without a place, such as the Turtle, uses its award text.
        const QString title = r.place > 0
            ? QStringLiteral("%1 Place")
                  .arg(QStringLiteral("1st,2nd,3rd,4th,5th").split(u',').value(r.place - 1))
            : r.award;
        out.push_back({ title, of, r.name, r.carNumber, r.score, r.speed });
    }
}

} // namespace

std::vector<Award> dayAwards(const Standings &s)
{
    std::vector<Award> out;
    for (const StandingsTable &t : s.groups)
        add(out, t.title, t.places);
    if (!s.groups.empty())
        add(out, QStringLiteral("Groups 1-4"), s.groupAwards);
    if (s.overall)
        add(out, QStringLiteral("Groups 1-4 Overall"), s.overall->places);
    if (s.openClass) {
        add(out, s.openClass->title, s.openClass->places);
        add(out, s.openClass->title, s.openClass->awards);
    }
    return out;
}

} // namespace hb
