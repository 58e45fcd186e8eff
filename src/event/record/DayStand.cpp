/*
 * Turns the state of a race day into key=value text and back, so that a day can be picked up where
 * it stood. standOf takes a DayStand from the live DayState, composeDayStand makes the text and
 * writeDayStand stores it; readDayStand and parseDayStand go the other way, and restoreStand puts
 * the result back into a DayState. The parser answers with a whole stand or an error, never a
 * half-read one, and also turns what older files say into today's typed stage, tie and final.
 * Writer and reader share the key functions and field tables, so a key is changed for both at
 * once. Redrawing a programme goes through forgetProgramme, which rewrites the file without that
 * programme's record.
 */
#include "event/record/DayStand.h"

#include "event/core/ControlCharacters.h"
#include "event/core/DayState.h"
#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/FileError.h"
#include "files/TextFile.h"

#include <QList>

#include <algorithm>
#include <functional>

namespace hb {

namespace {

// Also the parser's limit: it refuses a heat line or an entrant of the final beyond this many.
constexpr int MaxKeptHeats = 100; // a tie-breaker has four heats, a final at most a few dozen

// Every number field of the file with its key, in the order the file lists them.
struct NumberField {
    const char *key;
    // Gives a reference into the stand passed in, so one table entry serves both to write the
    // field and to set it.
    std::function<int &(DayStand &)> ref;
};

// The one place that ties a number key to its field: composeDayStand writes the entries in this
// order, and parseDayStand accepts them in any order, from 0 to 100000. A key missing from the
// file leaves the field at its DayStand default.
const std::vector<NumberField> &numberFields()
{
    static const std::vector<NumberField> fields = {
        { "currentHeat", [](DayStand &d) -> int & { return d.currentHeat; } },
        { "heatCount", [](DayStand &d) -> int & { return d.heatCount; } },
        { "tieCheckGroup", [](DayStand &d) -> int & { return d.tieBreaker.TieCheckGroup; } },
        { "tieRound", [](DayStand &d) -> int & { return d.tieBreaker.TieRound; } },
    };
    return fields;
}

// The same pairing for the yes/no fields, written as 1 or 0; the parser refuses any other value.
struct FlagField {
    const char *key;
    std::function<bool &(DayStand &)> ref;
};

const std::vector<FlagField> &flagFields()
{
    static const std::vector<FlagField> fields = {
        { "underWay", [](DayStand &d) -> bool & { return d.underWay; } },
        { "archivePending", [](DayStand &d) -> bool & { return d.archivePending; } },
        { "standingsPassDue", [](DayStand &d) -> bool & { return d.standingsPassDue; } },
        { "reCalcOff", [](DayStand &d) -> bool & { return d.reCalcOff; } },
        { "tieResultsMerged", [](DayStand &d) -> bool & { return d.tieBreaker.TieResultsMerged; } },
    };
    return fields;
}

// 4: the stage by name; 3: the tie and the final typed; 2: the record by heat number.
constexpr int Version = 4;
// The lowest number a version line may carry, and the one version whose tie and final go through
// takeVersion2Ties.
constexpr int FirstOrderedVersion = 2;

// What a version 2 file said of the tie and the final, read into the typed state once its heats are read.
struct Version2Ties {
    int extraHeatCount = 0; // the tie-breaker's heats or the final's, by the mode
    int tiePattern = 0; // 12, 123, 1234, 23, 234, 2345, 34, 345
};

// The tie and the final a version 2 file meant: the tie's racers in tie-list
// order from its first heats (A, B, C from heat 1 and D from heat 2), the
// final's entrants from lane 1 of its heats (heat h starts with E(h)).
void takeVersion2Ties(const Version2Ties &v2, DayStand &d)
{
    // With no extra heats there is nothing to convert. With fewer heats read than counted, the
    // indexing below would run past the list, so the typed state is left alone.
    if (v2.extraHeatCount <= 0 || int(d.heats.size()) < v2.extraHeatCount)
        return;
    if (d.stage == DayStage::OverallFinal) {
        for (int h = 0; h < v2.extraHeatCount; ++h)
            d.overallFinal.entrants.push_back(d.heats[size_t(h)][0]);
        return;
    }
    // Splitting on an empty string cuts between all characters, with empty parts at both ends that
    // are skipped: 234 becomes "2", "3", "4" and then "2-3-4", the dashed form handed to
    // patternFromCode.
    const std::optional<TiePattern> pattern
        = patternFromCode(QString::number(v2.tiePattern).split(QString(), Qt::SkipEmptyParts).join(u'-'));
    if (!pattern)
        return;
    const std::vector<int> places = placesOf(*pattern);
    // Any tie has at least two racers, taken from lanes 1 and 2 of heat 1; the third and fourth
    // are added only when the pattern has that many places.
    std::vector<QString> named { d.heats[0][0], d.heats[0][1] };
    if (places.size() >= 3)
        named.push_back(d.heats[0][2]);
    if (places.size() == 4 && d.heats.size() >= 2)
        named.push_back(d.heats[1][0]);
    // A four-place pattern with only one heat gives three names; the tie is then left unset rather
    // than filled with a racer missing.
    if (named.size() != places.size())
        return;
    Tie tie { *pattern, {} };
    // The first place goes in last: for places 2, 3, 4 and names A, B, C the list becomes 3 B, 4
    // C, 2 A.
    for (size_t i = 1; i < places.size(); ++i)
        tie.racers.push_back(TiedRacer { places[i], named[i] });
    tie.racers.push_back(TiedRacer { places[0], named[0] });
    d.tieBreaker.tie = tie;
}

// "1-14,16-18,15": the heats in record order, each run of consecutive numbers as one.
QString composeRuns(const std::vector<int> &heats)
{
    QStringList runs;
    for (size_t k = 0; k < heats.size(); ++k) {
        size_t end = k;
        // A run goes on only while the next heat is exactly one higher, so a heat recorded late
        // starts its own run and the record order survives: 1 to 14, 16 to 18, 15 stays in that
        // order.
        while (end + 1 < heats.size() && heats[end + 1] == heats[end] + 1)
            ++end;
        runs.append(
            end == k ? QString::number(heats[k]) : QStringLiteral("%1-%2").arg(heats[k]).arg(heats[end]));
        // The loop's own increment then moves on to the first heat after the run.
        k = end;
    }
    return runs.join(u',');
}

// These names are stored in files. A renamed key would make the parser pass over the old line as
// unknown, and that list's record would come back empty without an error.
const char *orderKey(ResultsList list)
{
    switch (list) {
    case ResultsList::Groups14: return "recorded.groups";
    case ResultsList::OpenClass: return "recorded.openClass";
    case ResultsList::TieBreaker: return "recorded.tieBreaker";
    case ResultsList::OverallFinal: break;
    }
    return "recorded.overallFinal";
}

// The runs back as heat numbers; false when a run is not one.
bool parseRuns(const QString &text, std::vector<std::pair<int, int>> &runs)
{
    // An empty record is written as an empty value. Splitting it would give one empty run, which
    // is not a number and would be refused.
    if (text.isEmpty())
        return true;
    for (const QString &run : text.split(u',')) {
        const QStringList ends = run.split(u'-');
        // A lone number has no second end to convert, so okLast starts true for it: "15" gives 15
        // to 15, "16-18" gives 16 to 18.
        bool okFirst = false, okLast = ends.size() == 1;
        const int first = ends[0].toInt(&okFirst);
        const int last = ends.size() == 2 ? ends[1].toInt(&okLast) : first;
        // Refuses "0", "18-16" and "1-2-3". The upper bound also limits how many heats a run can
        // expand to when the parser lists them one by one.
        if (ends.size() > 2 || !okFirst || !okLast || first < 1 || last < first || last > 100000)
            return false;
        runs.push_back({ first, last });
    }
    return true;
}

const char *stepKey(RecordingStep step)
{
    switch (step) {
    case RecordingStep::RegularHeat: return "regular";
    case RecordingStep::TieBreakerHeat: return "tieBreaker";
    case RecordingStep::OverallHeat: break;
    }
    return "overall";
}

// Used only to recognise the programme line of older files; composeDayStand writes the stage
// instead.
const char *programmeKey(Programme p)
{
    return p == Programme::OpenClass ? "OpenClass" : "Groups1-4";
}

// The parser looks a stage name up by going through this list. A stage with a key in stageKey but
// no entry here could be written and then refused as unknown when read.
constexpr DayStage AllStages[] = { DayStage::GroupHeats, DayStage::TieBreakers, DayStage::OverallFinal,
    DayStage::OpenClassHeats, DayStage::OpenClassComplete };

const char *stageKey(DayStage stage)
{
    switch (stage) {
    case DayStage::GroupHeats: return "groupHeats";
    case DayStage::TieBreakers: return "tieBreakers";
    case DayStage::OverallFinal: return "overallFinal";
    case DayStage::OpenClassHeats: return "openClassHeats";
    case DayStage::OpenClassComplete: break;
    }
    return "openClassComplete";
}

// What a file before version 4 kept instead of the stage: the programme and two flags.
struct FlagsStage {
    // Empty until a programme line is read; the parser refuses a file that has neither that line
    // nor a stage.
    std::optional<Programme> programme;
    bool regularHeatsDone = false;
    bool overallFinal = false;

    // The final wins: the Open Class has no final.
    DayStage stage() const
    {
        if (overallFinal)
            return DayStage::OverallFinal;
        if (programme == Programme::OpenClass)
            return regularHeatsDone ? DayStage::OpenClassComplete : DayStage::OpenClassHeats;
        return regularHeatsDone ? DayStage::TieBreakers : DayStage::GroupHeats;
    }
};

// The file named here is the bare constant; readDayStand keeps only the reason and pairs it with
// the full path.
Error damaged(const QString &what)
{
    return Error { QString(files::raceDayState), QStringLiteral("is damaged (%1)").arg(what) };
}

} // namespace

// The results list that the heats now in hand belong to. The programme matters only in the regular
// phase, as tie-breakers and final have a list of their own.
ResultsList DayStand::list() const
{
    switch (listPhase(stage, archivePending)) {
    case DayPhase::RegularHeats:
        return programmeOf(stage) == Programme::OpenClass ? ResultsList::OpenClass : ResultsList::Groups14;
    case DayPhase::TieBreakers: return ResultsList::TieBreaker;
    case DayPhase::OverallFinal: break;
    }
    return ResultsList::OverallFinal;
}

// Looks for the lowest gap, not the end of the record, as heats can be recorded out of order: with
// 1-14,16-18 recorded out of 18 it gives 15. 0 means that no heat is left, or that the list is
// empty.
int DayStand::firstUnrecorded() const
{
    for (int k = 1; k <= heatCount; ++k) {
        if (!order().contains(k))
            return k;
    }
    return 0;
}

// The record of a list run strictly in order: 3 gives 1, 2, 3, and anything below 1 gives an empty
// record.
RecordOrder heatsUpTo(int n)
{
    RecordOrder order;
    for (int k = 1; k <= n; ++k)
        order.add(k);
    return order;
}

// A stand taken from a live state counts as under way. The day and the pending heat are not set
// here, so a caller that needs them in the file must add them before writing.
DayStand standOf(const DayState &s)
{
    DayStand d;
    d.underWay = true;
    d.stage = s.stage;
    d.archivePending = s.archivePending;
    d.currentHeat = s.CurrentHeat;
    d.heatCount = s.HeatCount;
    d.tieBreaker = s.tieBreaker;
    d.overallFinal = s.overallFinal;
    d.record = s.record;
    d.pendingPass = s.standingsPassBegun;
    // A pass that was begun but not finished still counts as due. restoreStand brings back this
    // flag and not the begun pass, so without it the pass would be lost.
    d.standingsPassDue = s.standingsPassDue || s.standingsPassBegun;
    d.reCalcOff = s.reCalcOff;
    // The lanes go into the stand only for tie-breakers and the final; in the regular phase the
    // list stays empty, and the parser's check on the number of heats makes the same distinction.
    if (listPhase(s.stage, s.archivePending) != DayPhase::RegularHeats) {
        for (int k = 1; k <= std::min(s.HeatCount, MaxKeptHeats); ++k)
            d.heats.push_back({ s.heatLane(1, k), s.heatLane(2, k), s.heatLane(3, k) });
    }
    return d;
}

// The reverse of standOf, except that day, pendingHeat and pendingPass have no counterpart set
// here; a caller that must finish an interrupted step has to take them from the stand itself.
void restoreStand(const DayStand &d, DayState &s)
{
    s.stage = d.stage;
    s.archivePending = d.archivePending;
    s.CurrentHeat = d.currentHeat;
    s.HeatCount = d.heatCount;
    s.tieBreaker = d.tieBreaker;
    s.overallFinal = d.overallFinal;
    s.record = d.record;
    s.standingsPassDue = d.standingsPassDue;
    s.reCalcOff = d.reCalcOff;
    // Heats count from 1 in the state and from 0 in the stand. For regular heats the stand's list
    // is empty, so the lanes already in the state are not touched.
    for (size_t h = 0; h < d.heats.size(); ++h)
        s.setHeat(int(h) + 1, d.heats[h][0], d.heats[h][1], d.heats[h][2]);
}

QByteArray composeDayStand(const DayStand &stand)
{
    // A copy, because the field tables hand out non-const references even when they are only read.
    DayStand d = stand;
    QByteArray out("[raceday]\r\n");
    out += "version=" + QByteArray::number(Version) + "\r\n";
    auto line = [&](const char *key, const QString &value) {
        out += key;
        out += '=';
        // The parser decodes with fromLatin1, so the encoding has to be changed on both sides
        // together.
        out += value.toLatin1();
        out += "\r\n";
    };
    line("day", d.day);
    line("stage", QString::fromLatin1(stageKey(d.stage)));
    for (const FlagField &f : flagFields())
        line(f.key, f.ref(d) ? QStringLiteral("1") : QStringLiteral("0"));
    for (const NumberField &f : numberFields())
        line(f.key, QString::number(f.ref(d)));
    // The tie line must come before its racers: the parser refuses a tie.racer line while there is
    // no tie to add it to.
    if (const std::optional<Tie> &tie = d.tieBreaker.tie) {
        line("tie", codeOf(tie->pattern));
        for (const TiedRacer &r : tie->racers)
            line("tie.racer", QString::number(r.place) + u'\t' + r.entrant);
    }
    for (const QString &e : d.overallFinal.entrants)
        line("final.entrant", e);
    for (ResultsList list : AllResultsLists)
        line(orderKey(list), composeRuns(d.record.of(list).heats));
    for (const DayStand::Heat &h : d.heats)
        line("heat", h[0] + u'\t' + h[1] + u'\t' + h[2]);
    if (d.pendingHeat) {
        const PendingHeat &p = *d.pendingHeat;
        line("pending.step", QString::fromLatin1(stepKey(p.step)));
        line("pending.heat", QString::number(p.heat));
        line("pending.logSize", QString::number(p.logSize));
        // Lanes carry no number of their own; the parser gives them lanes 1 to 3 in the order they
        // appear.
        for (const LaneOutcome &l : p.outcome.lanes)
            line("pending.lane", l.entrant + u'\t' + l.time + u'\t' + l.mph);
        // Left out when not set, since the parser accepts a pending heat without a stamp but
        // refuses a stamp it cannot read. The pass below is different: there the stamp is
        // required.
        if (p.stamp.isValid())
            line("pending.stamp", p.stamp.toString(Qt::ISODateWithMs));
    }
    if (d.pendingPass) {
        line("pass.logSize", QString::number(d.pendingPass->logSize));
        line("pass.stamp", d.pendingPass->stamp.toString(Qt::ISODateWithMs));
    }
    return out;
}

// Works in two stages: the loop takes one line at a time and checks its value alone, then the
// checks after it compare fields with each other, which has to wait because the keys may come in
// almost any order.
Result<DayStand> parseDayStand(const QByteArray &text)
{
    DayStand d;
    const QList<QByteArray> lines = text.split('\n');
    bool sawStage = false;
    // Collects the older keys until the loop ends, as the stage can be worked out only from all
    // three together.
    FlagsStage before;
    bool sawVersion = false;
    int version = 0;
    Version2Ties v2;
    int pendingLanes = 0;
    std::vector<std::pair<int, int>> runs;
    for (QByteArray raw : lines) {
        raw = raw.trimmed();
        if (raw.isEmpty() || raw.startsWith('['))
            continue;
        // Only the first "=" separates, so a value may itself contain one; a line that starts with
        // "=" has no key and is refused.
        const qsizetype eq = raw.indexOf('=');
        if (eq <= 0)
            return damaged(QStringLiteral("a line without a value"));
        const QByteArray key = raw.left(eq);
        const QString value = QString::fromLatin1(raw.mid(eq + 1));
        if (key == "stage") {
            bool known = false;
            for (DayStage stage : AllStages) {
                if (value == QLatin1String(stageKey(stage))) {
                    d.stage = stage;
                    known = true;
                }
            }
            if (!known)
                return damaged(QStringLiteral("an unknown stage"));
            sawStage = true;
            continue;
        }
        if (key == "programme") {
            if (value == QLatin1String(programmeKey(Programme::Groups14)))
                before.programme = Programme::Groups14;
            else if (value == QLatin1String(programmeKey(Programme::OpenClass)))
                before.programme = Programme::OpenClass;
            else
                return damaged(QStringLiteral("an unknown programme"));
            continue;
        }
        if (key == "regularHeatsDone" || key == "overallFinal") {
            if (value != u'0' && value != u'1')
                return damaged(QStringLiteral("%1 is neither 0 nor 1").arg(QString::fromLatin1(key)));
            (key == "overallFinal" ? before.overallFinal : before.regularHeatsDone) = value == u'1';
            continue;
        }
        if (key == "day") {
            d.day = value;
            continue;
        }
        if (key == "version") {
            version = value.toInt();
            // Text that is not a number converts to 0 and is refused here too. Versions above the
            // current one pass, and their unknown keys are skipped.
            if (version < FirstOrderedVersion)
                return damaged(QStringLiteral("an unknown version"));
            sawVersion = true;
            continue;
        }
        if (key == "tie") {
            const std::optional<TiePattern> pattern = patternFromCode(value);
            // A second tie line is refused, as it would replace the tie and drop the racers
            // already read.
            if (!pattern || d.tieBreaker.tie)
                return damaged(QStringLiteral("a tie that is not places tied"));
            d.tieBreaker.tie = Tie { *pattern, {} };
            continue;
        }
        if (key == "tie.racer") {
            const QStringList f = value.split(u'\t');
            bool ok = false;
            const int place = f.value(0).toInt(&ok);
            if (!d.tieBreaker.tie || f.size() != 2 || !ok || place < 1 || place > 5)
                return damaged(QStringLiteral("a tied racer without his tie or place"));
            d.tieBreaker.tie->racers.push_back(TiedRacer { place, f[1] });
            continue;
        }
        if (key == "final.entrant") {
            if (d.overallFinal.entrants.size() >= MaxKeptHeats)
                return damaged(QStringLiteral("too many entrants of the final"));
            d.overallFinal.entrants.push_back(value);
            continue;
        }
        if (key == "extraHeatCount" || key == "tiePattern") {
            // Version 2's tie and final, read into the typed state below.
            bool ok = false;
            const int n = value.toInt(&ok);
            if (!ok || n < 0 || n > 100000)
                return damaged(QStringLiteral("%1 is not a count").arg(QString::fromLatin1(key)));
            (key == "extraHeatCount" ? v2.extraHeatCount : v2.tiePattern) = n;
            continue;
        }
        // These runs serve only the range check after the loop; they are not entered in d.record.
        if (key == "recorded") {
            // The previous version's set of the list's recorded heats.
            if (!parseRuns(value, runs))
                return damaged(QStringLiteral("recorded is not a list of heats"));
            continue;
        }
        // The continue inside the loop over lists only moves to the next list, so this flag
        // carries the match out to the line loop.
        bool ordered = false;
        for (ResultsList list : AllResultsLists) {
            if (key != orderKey(list))
                continue;
            std::vector<std::pair<int, int>> order;
            if (!parseRuns(value, order))
                return damaged(QStringLiteral("%1 is not a list of heats").arg(QString::fromLatin1(key)));
            RecordOrder &o = d.record.of(list);
            o.heats.clear();
            for (const auto &[first, last] : order) {
                for (int k = first; k <= last; ++k) {
                    // A heat may stand in a record only once: "1-3,2" is refused at the second 2.
                    if (o.contains(k))
                        return damaged(
                            QStringLiteral("%1 names heat %2 twice").arg(QString::fromLatin1(key)).arg(k));
                    o.heats.push_back(k);
                }
            }
            ordered = true;
        }
        if (ordered)
            continue;
        if (key.startsWith("pending.")) {
            // The first pending line creates the pending heat and the later ones fill it; whether
            // it is complete is checked after the loop.
            PendingHeat &p = d.pendingHeat ? *d.pendingHeat : d.pendingHeat.emplace();
            bool ok = true;
            if (key == "pending.step") {
                // Starts as failed, so that a step name matching none of the three is refused.
                ok = false;
                for (RecordingStep step : { RecordingStep::RegularHeat, RecordingStep::TieBreakerHeat,
                         RecordingStep::OverallHeat }) {
                    if (value == QLatin1String(stepKey(step))) {
                        p.step = step;
                        ok = true;
                    }
                }
            } else if (key == "pending.heat") {
                p.heat = value.toInt(&ok);
                ok = ok && p.heat >= 1;
            } else if (key == "pending.logSize") {
                p.logSize = value.toLongLong(&ok);
                ok = ok && p.logSize >= 0;
            } else if (key == "pending.stamp") {
                p.stamp = QDateTime::fromString(value, Qt::ISODateWithMs);
                ok = p.stamp.isValid();
            } else if (key == "pending.lane") {
                const QStringList f = value.split(u'\t');
                ok = f.size() == 3 && pendingLanes < 3;
                // A fourth lane line is refused before it could index past the array. The last
                // value, 0, is not kept in the file.
                if (ok)
                    p.outcome.lanes[size_t(pendingLanes++)] = LaneOutcome { f[0], f[1], f[2], 0 };
            }
            if (!ok)
                return damaged(
                    QStringLiteral("%1 is not a heat being recorded").arg(QString::fromLatin1(key)));
            continue;
        }
        if (key == "pass.logSize" || key == "pass.stamp") {
            PendingPass &p = d.pendingPass ? *d.pendingPass : d.pendingPass.emplace();
            bool ok = true;
            if (key == "pass.logSize") {
                p.logSize = value.toLongLong(&ok);
                ok = ok && p.logSize >= 0;
            } else {
                p.stamp = QDateTime::fromString(value, Qt::ISODateWithMs);
                ok = p.stamp.isValid();
            }
            if (!ok)
                return damaged(
                    QStringLiteral("%1 is not a standings pass begun").arg(QString::fromLatin1(key)));
            continue;
        }
        if (key == "heat") {
            const QStringList lanes = value.split(u'\t');
            if (lanes.size() != 3 || d.heats.size() >= MaxKeptHeats)
                return damaged(QStringLiteral("a heat that is not three lanes"));
            d.heats.push_back({ lanes[0], lanes[1], lanes[2] });
            continue;
        }
        bool known = false;
        for (const FlagField &f : flagFields()) {
            if (key == f.key) {
                if (value != u'0' && value != u'1')
                    return damaged(QStringLiteral("%1 is neither 0 nor 1").arg(QString::fromLatin1(key)));
                f.ref(d) = value == u'1';
                known = true;
            }
        }
        for (const NumberField &f : numberFields()) {
            if (key == f.key) {
                bool ok = false;
                const int n = value.toInt(&ok);
                if (!ok || n < 0 || n > 100000)
                    return damaged(QStringLiteral("%1 is not a count").arg(QString::fromLatin1(key)));
                f.ref(d) = n;
                known = true;
            }
        }
        // Keys of a later version are passed over.
        (void)known;
    }
    // A stage line wins over the older programme and flags when a file has both.
    if (!sawStage) {
        if (!before.programme)
            return damaged(QStringLiteral("no programme"));
        d.stage = before.stage();
    }
    // Marks a file without a version line; forgetProgramme does not carry such a record over.
    d.previousVersion = !sawVersion;
    // A pass.logSize line alone also creates the pass, and its stamp is then still invalid.
    if (d.pendingPass && !d.pendingPass->stamp.isValid())
        return damaged(QStringLiteral("a standings pass begun without its stamp"));
    if (d.pendingHeat && (pendingLanes != 3 || d.pendingHeat->heat < 1))
        return damaged(QStringLiteral("a heat being recorded without its lanes"));
    for (const auto &[first, last] : runs) {
        if (last > d.heatCount)
            return damaged(QStringLiteral("a recorded heat outside the list"));
    }
    // Nothing under way holds no list: the record then only says what the results files hold.
    for (int k : d.order().heats) {
        if (d.underWay && k > d.heatCount)
            return damaged(QStringLiteral("a recorded heat outside the list"));
    }
    // While under way the current heat lies between 1 and the heat count; with an empty list only
    // the lower bound holds.
    if (d.underWay && (d.currentHeat < 1 || (d.heatCount > 0 && d.currentHeat > d.heatCount)))
        return damaged(QStringLiteral("a heat outside the list"));
    // A tie-breaker list with heatCount=4 needs exactly four heat lines. Regular heats are exempt,
    // as standOf leaves them out.
    if (listPhase(d.stage, d.archivePending) != DayPhase::RegularHeats && int(d.heats.size()) != d.heatCount)
        return damaged(QStringLiteral("the list's heats are missing"));
    // Must follow the loop and the check above, since it reads the stage and the lanes of the
    // first heats; it comes before the next check so that a converted tie is checked as well.
    if (version == FirstOrderedVersion)
        takeVersion2Ties(v2, d);
    if (d.tieBreaker.tie && d.tieBreaker.tie->racers.size() != placesOf(d.tieBreaker.tie->pattern).size())
        return damaged(QStringLiteral("a tie without all its racers"));
    return d;
}

QString dayStandPath(const DataRoot &root)
{
    return root.data(files::raceDayState);
}

// No file is not an error: it reads as a fresh stand. A file that cannot be read or parsed gives
// an error, so callers can tell the two apart.
Result<DayStand> readDayStand(const DataRoot &root)
{
    const QString path = dayStandPath(root);
    if (!fileExists(path))
        return DayStand {};
    const Result<QByteArray> bytes = readFile(path);
    if (!bytes)
        return bytes.error();
    Result<DayStand> stand = parseDayStand(*bytes);
    if (!stand)
        return fileError(path, stand.error().reason);
    return stand;
}

Status writeDayStand(const DataRoot &root, const DayStand &stand)
{
    // Lanes are split by tabs and keys by line breaks: a lane holding one would
    // come back as other lanes or keys, so the file is left as it was instead.
    QStringList lanes;
    for (const DayStand::Heat &h : stand.heats)
        lanes << h[0] << h[1] << h[2];
    // Times and speeds are checked along with the names, because the three share one tab-separated
    // line.
    if (stand.pendingHeat) {
        for (const LaneOutcome &l : stand.pendingHeat->outcome.lanes)
            lanes << l.entrant << l.time << l.mph;
    }
    for (const QString &lane : std::as_const(lanes)) {
        if (holdsControlCharacter(lane))
            return Error { dayStandPath(root),
                QStringLiteral("was not written: %1 has %2 in the name, which this file cannot carry. "
                               "Mend the name in Set-Up (pick the racer, press Replace).")
                    .arg(controlCharactersShown(lane), controlCharactersNamed(lane)) };
    }
    return writeFileAtomic(dayStandPath(root), composeDayStand(stand));
}

// Drops everything, including the records of both programmes, the ties and the final;
// forgetProgramme is the narrower way.
Status resetDayStand(const DataRoot &root)
{
    return writeDayStand(root, DayStand {});
}

Status forgetProgramme(const DataRoot &root, Programme programme)
{
    const Result<DayStand> read = readDayStand(root);
    // A stand that cannot be read, or has no version line, offers no record to keep for the other
    // programme, so the whole file starts afresh.
    if (!read || read->previousVersion)
        return resetDayStand(root);
    DayStand d = *read;
    const bool groups = programme == Programme::Groups14;
    // The list in hand belongs to the programme being dropped, so stage, counts, heats and pending
    // steps go back to their defaults. If the other programme is in hand, its position stays and
    // only the record below is cleared.
    if (programmeOf(d.stage) == programme) {
        // Nothing is under way; the other programme's record stays, and so
        // do the Groups 1-4 tie-breakers and final when the Open Class is redrawn.
        const DayRecord kept = d.record;
        const TieBreaker ties = d.tieBreaker;
        const OverallFinalState final = d.overallFinal;
        d = DayStand {};
        d.record = kept;
        d.tieBreaker = ties;
        d.overallFinal = final;
    }
    // Runs after the block above on purpose: that block puts ties and final back for either
    // programme, and for Groups 1-4 they are cleared here.
    if (groups) {
        for (ResultsList list : { ResultsList::Groups14, ResultsList::TieBreaker, ResultsList::OverallFinal })
            d.record.of(list) = {};
        // Its scores are worked out anew: no tie-breaker's outcome is in them.
        d.tieBreaker = {};
        d.overallFinal = {};
    } else {
        d.record.of(ResultsList::OpenClass) = {};
    }
    return writeDayStand(root, d);
}

// Takes over just the one flag and leaves the rest of the state alone. A file that cannot be read
// counts as not merged, and the error is not passed on.
void takeLastingFacts(const DataRoot &root, DayState &state)
{
    const Result<DayStand> stand = readDayStand(root);
    state.tieBreaker.TieResultsMerged = stand && stand->tieBreaker.TieResultsMerged;
}

} // namespace hb
