#pragma once

#include <QString>

#include <optional>

namespace hb {

// Which part of the day a heat belongs to. Only the regular programmes, where
// every car runs every lane twice, measure the track; tie-breakers and the
// final are shown, never tested (too few cars).
enum class RunKind { Regular, TieBreaker, Final };

// One car in one lane of one recorded heat: the statistics' whole input, so
// they can be fed from the files or from the day held in memory alike.
struct LaneRun {
    QString car; // the entrant text, "JANE ROE - 12"
    QString programme; // "Groups 1-4", "Open Class", "Tie-breaker", "Overall"
    RunKind kind = RunKind::Regular;
    int heat = 0; // the heat's number in its programme, from 1
    int lane = 1; // 1 to 3
    int hundredths = 0; // the recorded time; meaningless when !finished
    bool finished = true; // false: a no-finish (recorded as 9.99, never a time)
    bool handEntered = false;
    std::optional<double> fullTime; // the timer's own time in seconds, where the journal has it

    // The time the statistics use: the timer's full time where there is one.
    double seconds() const { return fullTime ? *fullTime : hundredths / 100.0; }
};

} // namespace hb
