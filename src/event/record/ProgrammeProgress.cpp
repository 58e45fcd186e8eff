/*
 * Works out which heats of a list are recorded, and in which order, by comparing the day's state
 * file with the results file. Heats and records are matched by a text key made from their three
 * lanes, since a record carries no heat number. The order in the state file is used while it
 * agrees with the results file; otherwise the order is rebuilt by handing each record the next
 * heat with its lanes. Progress is then counted from the chosen order and the scheduled heats.
 * Everything is read anew on each call, and nothing here writes a file.
 */
#include "event/record/ProgrammeProgress.h"

#include "event/core/DayState.h"
#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/core/TieFiles.h"
#include "event/heat/HeatList.h"
#include "event/heat/RaceHeat.h"
#include "event/record/DayStand.h"
#include "event/record/HeatResultsFile.h"
#include "files/DataFiles.h"
#include "files/TextFile.h"

#include <QDir>
#include <QHash>

#include <map>

namespace hb {

namespace {

// The three lanes as a record holds them (an empty lane is empty).
QString laneKey(const HeatLanes &lanes)
{
    // The separator keeps lane borders apart: without it, lanes "AB", "C" and "A", "BC" would give
    // the same key. Names pass through recordedEntrant() so that a scheduled heat matches its
    // record even where writing altered the name.
    QString key;
    for (size_t n = 0; n < 3; ++n) {
        if (n > 0)
            key += QChar(0x1f);
        if (!RaceHeat::isEmptyLane(lanes[n]))
            key += recordedEntrant(lanes[n]);
    }
    return key;
}

// "MAX - 24 / none / none"
QString lanesWords(const HeatLanes &lanes)
{
    QStringList words;
    for (const QString &l : lanes)
        words.append(RaceHeat::isEmptyLane(l) ? QStringLiteral("none") : l);
    return words.join(QStringLiteral(" / "));
}

// "heat 2", "heats 2 and 4"
QString numbersWords(const std::vector<int> &heats)
{
    // Cuts the verb off heatsWords(): "Heat 2 is" loses 3 characters, "Heats 2 and 4 are" loses 4.
    // The list must not be empty, because heatsWords() takes its last run unconditionally.
    QString words = heatsWords(heats);
    words.chop(words.endsWith(QLatin1String(" is")) ? 3 : 4);
    words[0] = words[0].toLower();
    return words;
}

// The problem texts are dropped here, so a damaged line counts as no record in the comparisons
// below.
Result<std::vector<HeatResultRecord>> recordsOf(const QString &resultsFile)
{
    Result<HeatResults> read = readHeatResults(resultsFile);
    if (!read)
        return read.error();
    return std::move(read->records);
}

QString shownPath(const QString &path)
{
    // Named from the data folder as the official knows it.
    const QStringList parts = QDir::fromNativeSeparators(path).split(u'/');
    return parts.size() >= 2 ? parts[parts.size() - 2] + u'/' + parts.last() : path;
}

} // namespace

// Lanes and heats are numbered from 1 in the state but from 0 in the result. HeatCount must be set
// beforehand, as it alone bounds the loop.
std::vector<HeatLanes> listHeats(const DayState &state)
{
    std::vector<HeatLanes> heats;
    for (int k = 1; k <= state.HeatCount; ++k)
        heats.push_back({ state.heatLane(1, k), state.heatLane(2, k), state.heatLane(3, k) });
    return heats;
}

Result<std::vector<HeatLanes>> scheduledHeats(const DataRoot &root, Programme programme)
{
    const QString path = heatFilePath(root, programme);
    if (!fileExists(path))
        return std::vector<HeatLanes> {};
    // A scratch state takes the list, so looking at a programme's schedule does not disturb the
    // heats on the console.
    DayState schedule;
    const HeatListLoad load = loadHeatList(path, schedule);
    // Any problem refuses the whole list: a heat missing from it would shift or hide the numbers
    // that the record order refers to.
    if (!load.problems.isEmpty())
        return Error { QString(), load.problems.join(QLatin1Char(' ')) };
    schedule.HeatCount = load.count;
    return listHeats(schedule);
}

QString resultsFilePath(const DataRoot &root, ResultsList list)
{
    switch (list) {
    case ResultsList::Groups14: return grp14ResultsPath(root);
    case ResultsList::OpenClass: return ocResultsPath(root);
    case ResultsList::TieBreaker: return tiesResultsPath(root);
    case ResultsList::OverallFinal: break;
    }
    return overallResultsPath(root);
}

Result<QStringList> recordDifferences(
    const RecordOrder &order, const std::vector<HeatLanes> &heats, const QString &resultsFile)
{
    const Result<std::vector<HeatResultRecord>> records = recordsOf(resultsFile);
    if (!records)
        return records.error();
    // Lane sets in the order they are first met, so the words come out the same each time.
    std::map<QString, std::pair<int, int>> counts; // key: held, said
    std::map<QString, std::vector<int>> saidHeats;
    std::map<QString, HeatLanes> lanesOf;
    QStringList keys;
    // Remembers a lane set once, whether a record or a heat brings it first, with lanes to show in
    // the message.
    auto note = [&](const QString &key, const HeatLanes &lanes) {
        if (!lanesOf.count(key)) {
            lanesOf[key] = lanes;
            keys.append(key);
        }
    };
    // First pass counts what the file holds, second what the order claims. A new key starts at 0
    // and 0, so a lane set known to one side alone still shows up as a difference.
    for (const HeatResultRecord &r : *records) {
        const QString key = laneKey(r.entrants);
        note(key, r.entrants);
        ++counts[key].first;
    }
    QStringList out;
    for (int k : order.heats) {
        // A number outside the list has no lanes to compare, so it gets its own line and stays out
        // of the counts.
        if (k < 1 || size_t(k) > heats.size()) {
            out.append(QStringLiteral("the day's state file says heat %1 is recorded in %2, and the list has "
                                      "no heat %1")
                           .arg(k)
                           .arg(shownPath(resultsFile)));
            continue;
        }
        const HeatLanes &lanes = heats[size_t(k - 1)];
        const QString key = laneKey(lanes);
        note(key, lanes);
        ++counts[key].second;
        saidHeats[key].push_back(k);
    }
    // Counts are compared, not sequence: two records that have changed places in the file give no
    // difference here.
    for (const QString &key : keys) {
        const auto [held, said] = counts[key];
        if (held == said)
            continue;
        const std::vector<int> &heatsSaid = saidHeats[key];
        const QString which
            = heatsSaid.empty() ? QString() : QStringLiteral(" (%1)").arg(numbersWords(heatsSaid));
        out.append(QStringLiteral("%1 holds %2 of %3; the day's state file says %4%5")
                       .arg(shownPath(resultsFile),
                           held == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(held),
                           lanesWords(lanesOf[key]), QString::number(said), which));
    }
    return out;
}

// Example: heats 1 and 3 have lanes A, heat 2 has lanes B, and the file holds B, A, A. The order
// becomes 2, 1, 3, and heats 1 and 3 are named in assumed.
Result<OrderFromFile> orderFromFile(const std::vector<HeatLanes> &heats, const QString &resultsFile)
{
    const Result<std::vector<HeatResultRecord>> records = recordsOf(resultsFile);
    if (!records)
        return records.error();
    QHash<QString, std::vector<int>> heatsOf; // lane set: its heats in number order
    for (size_t k = 0; k < heats.size(); ++k)
        heatsOf[laneKey(heats[k])].push_back(int(k) + 1);
    OrderFromFile out;
    QHash<QString, size_t> taken;
    for (const HeatResultRecord &r : *records) {
        const QString key = laneKey(r.entrants);
        const std::vector<int> &same = heatsOf.value(key);
        // A reference into the hash, so next++ below moves the lane set on to its following heat;
        // it starts at 0 for a new key.
        size_t &next = taken[key];
        // Reached by a record whose lanes are in no heat, where same is empty, and by one more
        // record than there are heats with those lanes.
        if (next >= same.size()) {
            ++out.unmatched;
            continue;
        }
        out.order.add(same[next++]);
    }
    for (auto it = heatsOf.cbegin(); it != heatsOf.cend(); ++it) {
        const size_t used = taken.value(it.key());
        // Names a lane set once two of its records were matched, since it takes two for their
        // order to matter.
        if (used < 2 || it.value().size() < 2)
            continue;
        const std::vector<int> assumed(it.value().begin(), it.value().begin() + qsizetype(used));
        out.assumed.append(
            QStringLiteral("%1 (%2)").arg(numbersWords(assumed), lanesWords(heats[size_t(assumed[0] - 1)])));
    }
    // QHash iterates in no fixed order, so sorting keeps the wording the same from run to run.
    out.assumed.sort();
    return out;
}

QString assumedOrderWords(const OrderFromFile &order)
{
    if (order.assumed.isEmpty())
        return QString();
    return QStringLiteral("The day's state file did not say which heats are recorded in which order, so the "
                          "results file's order was taken: %1 were taken to be recorded in number order.")
        .arg(order.assumed.join(QStringLiteral("; ")));
}

Result<RecordOrder> programmeRecord(
    const DataRoot &root, Programme programme, const std::vector<HeatLanes> &heats)
{
    const ResultsList list
        = programme == Programme::OpenClass ? ResultsList::OpenClass : ResultsList::Groups14;
    const QString results = resultsFilePath(root, list);
    const Result<DayStand> stand = readDayStand(root);
    // An unreadable state file is not an error here: the results file can still supply the order.
    // An unreadable results file is one, since both ways depend on it.
    if (stand && !stand->previousVersion) {
        const RecordOrder &order = stand->record.of(list);
        const Result<QStringList> differs = recordDifferences(order, heats, results);
        if (!differs)
            return differs.error();
        // An order that is empty while the file holds records also fails this test, so the file
        // decides then.
        if (differs->isEmpty())
            return order;
    }
    const Result<OrderFromFile> fromFile = orderFromFile(heats, results);
    if (!fromFile)
        return fromFile.error();
    return fromFile->order;
}

std::vector<int> heatNumbersByLanes(
    const std::vector<HeatLanes> &heats, const std::vector<HeatResultRecord> &records)
{
    QHash<QString, std::vector<int>> heatsOf; // lane set: its heats in number order
    for (size_t k = 0; k < heats.size(); ++k)
        heatsOf[laneKey(heats[k])].push_back(int(k) + 1);
    QHash<QString, size_t> taken;
    std::vector<int> numbers;
    for (size_t r = 0; r < records.size(); ++r) {
        const QString key = laneKey(records[r].entrants);
        const std::vector<int> &same = heatsOf.value(key);
        size_t &next = taken[key];
        // Example: with 3 heats, an unmatched record at index 1 gets 3 + 1 + 1 = 5. Adding the
        // index keeps two unmatched records apart, and with no heats the numbers run 1, 2, 3.
        numbers.push_back(next < same.size() ? same[next++] : int(heats.size() + r) + 1);
    }
    return numbers;
}

// Stricter than programmeRecord(): the lanes must agree at each place in the file, because the
// result pairs a number with each record by index.
std::vector<int> recordHeatNumbers(const DataRoot &root, ResultsList list,
    const std::vector<HeatLanes> &heats, const std::vector<HeatResultRecord> &records)
{
    const Result<DayStand> stand = readDayStand(root);
    if (stand && !stand->previousVersion) {
        // Usable only while every record stands where the order says, with its heat's lanes.
        const std::vector<int> &order = stand->record.of(list).heats;
        // Equal sizes are required before the loop, which keeps order[r] in range; the loop ends
        // at the first mismatch.
        bool agrees = order.size() == records.size();
        for (size_t r = 0; agrees && r < records.size(); ++r) {
            const int heat = order[r];
            agrees = heat >= 1 && heat <= int(heats.size())
                && laneKey(heats[size_t(heat - 1)]) == laneKey(records[r].entrants);
        }
        if (agrees)
            return order;
    }
    return heatNumbersByLanes(heats, records);
}

// Raced and left need not add up to heats: with 10 heats, one of them empty, and heats 1 to 4
// recorded, raced is 4 and left holds 5.
ProgrammeProgress progressOf(const RecordOrder &order, const std::vector<HeatLanes> &heats)
{
    ProgrammeProgress p;
    p.heats = int(heats.size());
    p.left = heatsLeft(order, heats);
    // Numbers outside the list are not counted, matching how heatsLeft() ignores them.
    for (int k : order.heats)
        p.raced += k >= 1 && k <= p.heats ? 1 : 0;
    return p;
}

// The schedule is read first because matching records to heats needs its lanes. With no heat file
// the count is 0, and complete() is then false although nothing is left.
Result<ProgrammeProgress> programmeProgress(const DataRoot &root, Programme programme)
{
    const Result<std::vector<HeatLanes>> heats = scheduledHeats(root, programme);
    if (!heats)
        return heats.error();
    const Result<RecordOrder> order = programmeRecord(root, programme, *heats);
    if (!order)
        return order.error();
    return progressOf(*order, *heats);
}

} // namespace hb
