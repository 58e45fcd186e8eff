#include "event/scoring/RacerScore.h"

#include "files/Formats.h"
#include "files/RecordWriter.h"

#include <algorithm>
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

HeatTimes::Identity::Identity()
    : value(nextVersion())
{
}

HeatTimes::Identity::Identity(const Identity &)
    : value(nextVersion())
{
}

HeatTimes::Identity &HeatTimes::Identity::operator=(const Identity &)
{
    value = nextVersion();
    return *this;
}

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
            m_changes.emplace_back(entrant.version, e);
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

std::vector<QString> HeatTimes::changedSince(quint64 version) const
{
    auto it = std::upper_bound(m_changes.cbegin(), m_changes.cend(), version,
        [](quint64 v, const std::pair<quint64, QString> &c) { return v < c.first; });
    std::vector<QString> out;
    for (; it != m_changes.cend(); ++it)
        out.push_back(it->second);
    return out;
}

void HeatTimes::keepVersionsOf(const HeatTimes &before)
{
    // Versions going back make the changes since any version unknowable here.
    m_id = Identity();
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

namespace {

// A text copied once with parts put in place of others, given from the first to the last.
template <typename Text> class Spliced {
public:
    explicit Spliced(const Text &from)
        : m_from(from)
    {
        m_to.reserve(from.size() + 256);
    }
    // Puts part in place of the `length` characters from `at` of the old text.
    void replace(qsizetype at, qsizetype length, const Text &part)
    {
        m_to.append(m_from.constData() + m_done, at - m_done);
        m_to += part;
        m_done = at + length;
    }
    Text take()
    {
        m_to.append(m_from.constData() + m_done, m_from.size() - m_done);
        return std::move(m_to);
    }

private:
    const Text &m_from;
    Text m_to;
    qsizetype m_done = 0;
};

} // namespace

const ScoreCache::Racer &ScoreCache::racer(const QString &name, const HeatTimes &times)
{
    const quint64 version = times.version(name);
    Racer &racer = m_racers[name];
    if (racer.version != version || racer.line.isEmpty()) {
        const std::vector<double> &t = times.of(name);
        racer.version = version;
        // A heat adds a time at the end: only it is formatted and put on the line.
        const bool oneMore = !racer.line.isEmpty() && t.size() == racer.times.size() + 1
            && std::equal(racer.times.cbegin(), racer.times.cend(), t.cbegin());
        if (oneMore) {
            RecordWriter field;
            field.openField(Field::text(format0_00(t.back()))).endLine();
            racer.line.chop(2);
            racer.line += field.take();
        } else {
            racer.line = raceTimeLine(name, t);
        }
        racer.times = t;
        const std::optional<ScoreRecord> r = scoreRecordOf(name, t);
        racer.scored = r.has_value();
        if (r) {
            racer.record = *r;
            racer.figures = figuresOf(*r);
            racer.recordBytes = composeScoreRecord(*r, m_layout);
            racer.display = displayLine(*r);
        }
    }
    return racer;
}

ScoreCache::RosterRun &ScoreCache::run(const QStringList &roster, const HeatTimes &times)
{
    for (RosterRun &run : m_runs) {
        if (run.roster == roster) {
            if (run.timesId == times.id())
                update(run, times);
            else
                rebuild(run, times);
            return run;
        }
    }
    // Rosters come and go over a day (a group emptied, racers added): keep a few.
    if (m_runs.size() >= 8)
        m_runs.clear();
    RosterRun &run = m_runs.emplace_back();
    run.roster = roster;
    rebuild(run, times);
    return run;
}

void ScoreCache::rebuild(RosterRun &run, const HeatTimes &times)
{
    const QStringList roster = run.roster;
    run = RosterRun {};
    run.roster = roster;
    run.timesId = times.id();
    run.seen = times.latest();
    for (int p = 0; p < roster.size(); ++p) {
        const Racer &r = racer(roster[p], times);
        run.positions[roster[p]].push_back(p);
        run.lines += r.line;
        run.lineSizes.push_back(r.line.size());
        if (r.scored) {
            run.records.push_back(r.record);
            run.figures.push_back(r.figures);
            run.scoreBytes += r.recordBytes;
            run.display += r.display;
        }
        run.recordSizes.push_back(r.scored ? r.recordBytes.size() : 0);
        run.displaySizes.push_back(r.scored ? r.display.size() : 0);
    }
}

void ScoreCache::update(RosterRun &run, const HeatTimes &times)
{
    std::vector<int> changed;
    for (const QString &name : times.changedSince(run.seen)) {
        if (const auto it = run.positions.constFind(name); it != run.positions.cend())
            changed.insert(changed.end(), it->cbegin(), it->cend());
    }
    run.seen = times.latest();
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    if (changed.empty())
        return;
    // One pass over the texts, each copied once with the changed racers' parts put in.
    Spliced<QByteArray> lines(run.lines);
    Spliced<QByteArray> scoreBytes(run.scoreBytes);
    Spliced<QString> display(run.display);
    qsizetype line = 0;
    qsizetype record = 0;
    qsizetype shown = 0;
    std::ptrdiff_t index = 0; // of the racer's score among the scores as they now stand
    size_t before = 0;
    for (const int p : changed) {
        const size_t at = static_cast<size_t>(p);
        for (; before < at; ++before) {
            line += run.lineSizes[before];
            record += run.recordSizes[before];
            shown += run.displaySizes[before];
            index += run.recordSizes[before] > 0 ? 1 : 0;
        }
        const Racer &r = racer(run.roster[p], times);
        lines.replace(line, run.lineSizes[at], r.line);
        scoreBytes.replace(record, run.recordSizes[at], r.scored ? r.recordBytes : QByteArray());
        display.replace(shown, run.displaySizes[at], r.scored ? r.display : QString());
        const bool wasScored = run.recordSizes[at] > 0;
        const auto recordAt = run.records.begin() + index;
        const auto figuresAt = run.figures.begin() + index;
        if (wasScored && r.scored) {
            *recordAt = r.record;
            *figuresAt = r.figures;
        } else if (r.scored) {
            run.records.insert(recordAt, r.record);
            run.figures.insert(figuresAt, r.figures);
        } else if (wasScored) {
            run.records.erase(recordAt);
            run.figures.erase(figuresAt);
        }
        // The old sizes of this racer's parts are passed over with him, his score counted as it now is.
        line += run.lineSizes[at];
        record += run.recordSizes[at];
        shown += run.displaySizes[at];
        index += r.scored ? 1 : 0;
        ++before;
        run.lineSizes[at] = r.line.size();
        run.recordSizes[at] = r.scored ? r.recordBytes.size() : 0;
        run.displaySizes[at] = r.scored ? r.display.size() : 0;
    }
    run.lines = lines.take();
    run.scoreBytes = scoreBytes.take();
    run.display = display.take();
}

namespace {

template <typename Text> void appendShared(Text &to, const Text &part)
{
    if (to.isEmpty())
        to = part; // shared, not copied
    else
        to += part;
}

} // namespace

void scoreRoster(const QStringList &roster, const HeatTimes &times, RosterScores &into, ScoreCache *cache)
{
    if (cache) {
        const ScoreCache::RosterRun &run = cache->run(roster, times);
        appendShared(into.raceTimeLines, run.lines);
        appendShared(into.scoreFile, run.scoreBytes);
        appendShared(into.displayText, run.display);
        into.records.insert(into.records.end(), run.records.cbegin(), run.records.cend());
        into.figures.insert(into.figures.end(), run.figures.cbegin(), run.figures.cend());
        return;
    }
    for (const QString &name : roster) {
        const std::vector<double> &t = times.of(name);
        into.raceTimeLines += raceTimeLine(name, t);
        if (const std::optional<ScoreRecord> r = scoreRecordOf(name, t)) {
            into.displayText += displayLine(*r);
            into.figures.push_back(figuresOf(*r));
            into.records.push_back(*r);
        }
    }
}

} // namespace hb
