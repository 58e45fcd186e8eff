#pragma once

#include "event/core/Programme.h"
#include "event/record/RecordOrder.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace hb {

struct HeatResultRecord;
struct DayState;

// The heats of the loaded list, heat k at index k - 1.
std::vector<HeatLanes> listHeats(const DayState &state);
// The heats of a programme's heat file; a missing file has none.
Result<std::vector<HeatLanes>> scheduledHeats(const DataRoot &root, Programme programme);

// The results file a list records in.
QString resultsFilePath(const DataRoot &root, ResultsList list);

// What a results file holds against the heats a record order says are in it,
// counted per lane set (heats drawn with the same lanes count as often as
// they are recorded): one line per lane set whose count differs, e.g.
// "Groups1-4/Grp14Results.dat holds 3 records of MAX - 24 / none / none; the
// day's state file says 2 (heats 25 and 28)". Empty when they agree.
Result<QStringList> recordDifferences(
    const RecordOrder &order, const std::vector<HeatLanes> &heats, const QString &resultsFile);

// With no usable order (a damaged state file, or one of the previous
// version): the file's records taken in file order, each as the first heat
// of its lanes not yet taken. assumed names the heats drawn with the same
// lanes, whose order could only be assumed; unmatched the records of no heat.
struct OrderFromFile {
    RecordOrder order;
    QStringList assumed;
    int unmatched = 0;
};
Result<OrderFromFile> orderFromFile(const std::vector<HeatLanes> &heats, const QString &resultsFile);
// "Heats 15 and 18 (MAX - 24 / none / none) were taken to be recorded in that order."
QString assumedOrderWords(const OrderFromFile &order);

// The heat number of each record of a results file, in file order. The
// day's record order says it where the state file keeps one that agrees with
// the file record by record (a heat raced out of order, or drawn with the
// same lanes as another, keeps its own number); else heatNumbersByLanes.
// heats: the list's heats (none for a tie-breaker's or the final's file,
// whose records are then numbered in file order).
std::vector<int> recordHeatNumbers(const DataRoot &root, ResultsList list,
    const std::vector<HeatLanes> &heats, const std::vector<HeatResultRecord> &records);
// Without a usable record order: each record is the first heat of its lanes
// not yet taken; a record of no heat is numbered after the heats (their count
// plus its place in the file), so it never shares a number with one.
std::vector<int> heatNumbersByLanes(
    const std::vector<HeatLanes> &heats, const std::vector<HeatResultRecord> &records);

// How far a programme has been raced, from the day's record: its heats, the
// heats recorded, and the heats left (neither recorded nor empty).
struct ProgrammeProgress {
    int heats = 0;
    int raced = 0;
    std::vector<int> left;
    bool complete() const { return heats > 0 && left.empty(); }
};

// The day's record of a programme, as the state file keeps it, or taken from
// the results file where the state file holds none it can use. A heat file
// that cannot be read is an error, since then no one can tell.
Result<RecordOrder> programmeRecord(
    const DataRoot &root, Programme programme, const std::vector<HeatLanes> &heats);
Result<ProgrammeProgress> programmeProgress(const DataRoot &root, Programme programme);
ProgrammeProgress progressOf(const RecordOrder &order, const std::vector<HeatLanes> &heats);

} // namespace hb
