#include "event/scoring/RacerScore.h"

#include "files/Formats.h"
#include "files/RecordWriter.h"

namespace hb {

RacerScore scoreHeatTimes(const std::vector<double> &times)
{
    RacerScore out;
    // Markers: the fastest search starts from 88 seconds; 99 marks a time set aside.
    double slowMark = 0;
    double fastMark = 88;
    for (double t : times) {
        if (t > slowMark) {
            slowMark = t;
            out.slowest = t;
        }
        if (t < fastMark) {
            fastMark = t;
            out.fastest = t;
        }
    }
    double sum = 0;
    int middle = 0;
    for (double t : times) {
        if (t == slowMark) {
            slowMark = 99;
        } else if (t == fastMark) {
            fastMark = 99;
        } else {
            sum += t;
            ++middle;
        }
    }
    if (!times.empty() && middle == 4) {
        out.scored = true;
        out.score = sum / 4;
    }
    return out;
}

HeatTimes::HeatTimes(const std::vector<HeatResultRecord> &records)
{
    for (const HeatResultRecord &r : records) {
        for (size_t lane = 0; lane < 3; ++lane) {
            const QString &e = r.entrants[lane];
            bool earlierLane = false;
            for (size_t before = 0; before < lane; ++before)
                earlierLane = earlierLane || r.entrants[before] == e;
            if (!earlierLane)
                m_times[e].push_back(textToNumber(r.times[lane]));
        }
    }
}

const std::vector<double> &HeatTimes::of(const QString &entrant) const
{
    static const std::vector<double> none;
    const auto it = m_times.constFind(entrant);
    return it == m_times.cend() ? none : *it;
}

void scoreRoster(const QStringList &roster, const HeatTimes &times, RosterScores &into)
{
    RecordWriter lines;
    for (const QString &name : roster) {
        const std::vector<double> &t = times.of(name);
        lines.openField(Field::text(formatLeft20(name)));
        for (double v : t)
            lines.openField(Field::text(format0_00(v)));
        lines.endLine();
        const RacerScore s = scoreHeatTimes(t);
        if (!s.scored)
            continue;
        ScoreRecord r;
        r.name = name;
        r.score = format0_000(s.score);
        r.slowest = format0_00(s.slowest);
        r.fastest = format0_00(s.fastest);
        r.mark = 0;
        into.displayText += r.name + QStringLiteral("  ") + r.score + QStringLiteral("  ") + r.slowest
            + QStringLiteral("  ") + r.fastest + QStringLiteral("\r\n");
        into.records.push_back(std::move(r));
    }
    into.raceTimeLines += lines.take();
}

} // namespace hb
