#include "event/scoring/RacerScore.h"

#include "files/Formats.h"
#include "files/RecordWriter.h"

#include <atomic>
#include <optional>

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

namespace {

quint64 nextVersion()
{
    static std::atomic<quint64> last { 0 };
    return ++last;
}

} // namespace

HeatTimes::HeatTimes(const std::vector<HeatResultRecord> &records)
{
    for (const HeatResultRecord &r : records)
        add(r);
}

void HeatTimes::add(const HeatResultRecord &r)
{
    for (size_t lane = 0; lane < 3; ++lane) {
        const QString &e = r.entrants[lane];
        bool earlierLane = false;
        for (size_t before = 0; before < lane; ++before)
            earlierLane = earlierLane || r.entrants[before] == e;
        if (!earlierLane) {
            Entrant &entrant = m_times[e];
            entrant.times.push_back(textToNumber(r.times[lane]));
            entrant.version = nextVersion();
        }
    }
}

const std::vector<double> &HeatTimes::of(const QString &entrant) const
{
    static const std::vector<double> none;
    const auto it = m_times.constFind(entrant);
    return it == m_times.cend() ? none : it->times;
}

quint64 HeatTimes::version(const QString &entrant) const
{
    const auto it = m_times.constFind(entrant);
    return it == m_times.cend() ? 0 : it->version;
}

void HeatTimes::keepVersionsOf(const HeatTimes &before)
{
    for (auto it = m_times.begin(); it != m_times.end(); ++it) {
        const auto was = before.m_times.constFind(it.key());
        if (was != before.m_times.cend() && was->times == it->times)
            it->version = was->version;
    }
}

namespace {

QByteArray raceTimeLine(const QString &name, const std::vector<double> &times)
{
    RecordWriter line;
    line.openField(Field::text(formatLeft20(name)));
    for (double v : times)
        line.openField(Field::text(format0_00(v)));
    line.endLine();
    return line.take();
}

std::optional<ScoreRecord> scoreRecordOf(const QString &name, const std::vector<double> &times)
{
    const RacerScore s = scoreHeatTimes(times);
    if (!s.scored)
        return std::nullopt;
    ScoreRecord r;
    r.name = name;
    r.score = format0_000(s.score);
    r.slowest = format0_00(s.slowest);
    r.fastest = format0_00(s.fastest);
    r.mark = 0;
    return r;
}

QString displayLine(const ScoreRecord &r)
{
    return r.name + QStringLiteral("  ") + r.score + QStringLiteral("  ") + r.slowest + QStringLiteral("  ")
        + r.fastest + QStringLiteral("\r\n");
}

} // namespace

void scoreRoster(const QStringList &roster, const HeatTimes &times, RosterScores &into, ScoreCache *cache)
{
    if (cache) {
        into.raceTimeLines.reserve(into.raceTimeLines.size() + cache->m_lines + 64);
        into.scoreFile.reserve(into.scoreFile.size() + cache->m_scoreBytes + 64);
        into.displayText.reserve(into.displayText.size() + cache->m_display + 64);
        into.records.reserve(into.records.size() + cache->m_records + 4);
        into.figures.reserve(into.figures.size() + cache->m_records + 4);
    }
    const qsizetype lines = into.raceTimeLines.size();
    const qsizetype scoreBytes = into.scoreFile.size();
    const qsizetype display = into.displayText.size();
    const size_t records = into.records.size();
    for (const QString &name : roster) {
        const std::vector<double> &t = times.of(name);
        if (cache) {
            const quint64 version = times.version(name);
            ScoreCache::Racer &racer = cache->m_racers[name];
            if (racer.version != version || racer.line.isEmpty()) {
                racer.version = version;
                racer.line = raceTimeLine(name, t);
                const std::optional<ScoreRecord> r = scoreRecordOf(name, t);
                racer.scored = r.has_value();
                if (r) {
                    racer.record = *r;
                    racer.figures = figuresOf(*r);
                    racer.recordBytes = composeScoreRecord(*r, cache->layout());
                    racer.display = displayLine(*r);
                }
            }
            into.raceTimeLines += racer.line;
            if (racer.scored) {
                into.records.push_back(racer.record);
                into.figures.push_back(racer.figures);
                into.scoreFile += racer.recordBytes;
                into.displayText += racer.display;
            }
            continue;
        }
        into.raceTimeLines += raceTimeLine(name, t);
        if (const std::optional<ScoreRecord> r = scoreRecordOf(name, t)) {
            into.displayText += displayLine(*r);
            into.figures.push_back(figuresOf(*r));
            into.records.push_back(*r);
        }
    }
    if (cache) {
        cache->m_lines = into.raceTimeLines.size() - lines;
        cache->m_scoreBytes = into.scoreFile.size() - scoreBytes;
        cache->m_display = into.displayText.size() - display;
        cache->m_records = into.records.size() - records;
    }
}

} // namespace hb
