#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace hb {

// Where a problem shown on the race console came from. Each source holds at
// most one text; a new text from a source replaces its last one in place.
enum class ProblemSource {
    Port, // the track controller's serial port (the link logs its own words)
    SlowLine, // the port's adapter may hold input back
    Timer, // the timer's settings or its profile
    Settings, // the console's own settings file
    HeatChecks, // the settings of the checks on an ended heat
    Flags, // the registry's flags of empty groups
    Names, // registry names to mend before racing
    Registry, // the racer registry could not be read
    Heats, // the programme's heat lists and their records
    Log, // the results log
    State, // where the day stood at the last stop
    Rerun, // a partial re-run going on after a restart
    RaceDayLog, // the race-day log stopped writing
    TrafficRecording, // the recording of the line's traffic stopped
    LastHeat, // what the heat just raced or recorded left
    Journal, // the results journal
    Step, // a recording or standings step
    Track, // a lane the day's heats show to be off
    Sound, // a sound that could not be played
    Document, // a document that could not be opened
    Phones, // results on phones
};

// The problems the race console shows the official, one text per source in
// the order the sources first spoke.
class ConsoleProblems {
public:
    void show(ProblemSource source, const QString &text);
    void clear(ProblemSource source);
    bool has(ProblemSource source) const;
    QString text(ProblemSource source) const;
    bool isEmpty() const { return m_problems.isEmpty(); }
    // Every text, one per line, in order.
    QString lines() const;

    // The track controller cannot be reached: the port is in trouble and the
    // simulator does not stand in for the track.
    bool linkDown(bool simulate) const;
    // Whether a problem from source goes to the race-day log as it is shown
    // (the link writes its own there).
    static bool logged(ProblemSource source) { return source != ProblemSource::Port; }

private:
    QList<QPair<ProblemSource, QString>> m_problems;
};

} // namespace hb
