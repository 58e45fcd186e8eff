#pragma once

#include "LaneScript.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace hb {

// How the simulated track controller behaves. Every duration is multiplied by
// timeScale (0.1 runs the track ten times fast, for tests whose console clock
// runs as fast).
struct TrackSimulatorOptions {
    // Heats in the order they are raced; heats beyond the script get defaultLaneTimes().
    // Lane times are seconds after the release. The console's clock starts two
    // start-light intervals after "SR", so with releaseDelayMs equal to that the
    // times are measured from the console's green light.
    std::vector<LaneTimes> heats;
    int releaseDelayMs = 1000;
    double timeScale = 1.0;
    // Random bytes sent during each heat, none of them a message character.
    int garbageBytes = 0;
    unsigned seed = 1;
    // After the last lane's report, the controller ends its race with "*".
    int finishDelayMs = 100;
    // When a lane never reports, the controller ends its race this long after
    // the release (0: never by itself).
    int raceTimeoutMs = 12000;
    // "T1" and "T2" are answered with "*" after this.
    int testDurationMs = 1000;
    // "T3": sensor trips at these times after the message, then it waits for "*".
    std::vector<std::pair<char, int>> sensorTripsMs { { '1', 500 }, { '2', 1000 }, { '3', 1500 } };
    // "T4": the test race's lane times, seconds after the message.
    LaneTimes testRace { 1.20, 1.45, 1.70 };

    // A finish-line timer of a known family instead of the track controller
    // ("fasttrack", "champ", "newbold" ... as makeProtocol() names them); empty:
    // the track controller above.
    QString protocol;
    // The timer's gate opens this long after it is armed (-1: only when
    // releaseGate() is called).
    int gateAfterArmMs = -1;
    // The timer ends a heat with a lane still out this long after the release
    // (0: never; it then waits to be forced).
    int timerTimeoutMs = 0;
    // The result line is written in two parts this far apart (0: at once).
    int splitResultMs = 0;
    // Noise written just before each result line.
    QByteArray noiseBeforeResult;
    // The timer answers nothing at all.
    bool silent = false;
    // What real units send beyond their manuals:
    // every command comes back as it was sent (a Q1 adds "*" after each answer);
    bool echoCommands = false;
    bool starAfterAnswers = false;
    // firmware of another maker: "?" to the commands it does not take ("on" is
    // answered), "Rev H Copyright SRM Enterprises" to "v", lanes as digits;
    bool otherFirmware = false;
    // only the winner is marked, two spaces after the other times, lines end
    // LF CR (the P series, a K before "N1");
    bool winnerMarkOnly = false;
    // a line per finisher between "RACE" and "FINISH" (lane-time pairs);
    bool linePerFinisher = false;
    // the start gate cannot be read ("X" to "RG").
    bool gateCannotTell = false;
    // The lanes the unit says it has ("on").
    int lanes = 3;
    // With protocol "custom": the timer profile it plays (as Heatboard reads it).
    QString profileFile;
    // A recorded traffic file (stamped lines): what came from the track is
    // sent again with its recorded spacing once the console first writes.
    QString replayFile;
};

// One thing on the line, stamped on hb::SystemClock's monotonic time.
struct LineEvent {
    // Ignored: a byte from the console that is no message (line noise, or a
    // test's marker sent after what it waits for).
    enum Kind { FromConsole, ToConsole, Release, Ignored };
    Kind kind;
    QByteArray text; // a whole message from the console; the bytes written to it; the byte ignored
    std::int64_t monotonicNs;
};

} // namespace hb
