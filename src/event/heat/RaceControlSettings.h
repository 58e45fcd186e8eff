#pragma once

#include "files/DataRoot.h"

#include <QByteArray>
#include <QString>

namespace hb {

// The race clock and start-light settings of data/system/RaceControlSetup.ini.
// The defaults are the console's design values: a 10 ms tick that adds one
// hundredth, carries by one, and start lights every 500 ms.
struct RaceControlSettings {
    int clockTickInterval = 10; // ms between the race clock's ticks
    int tenthsStep = 1; // added to the tenths when the hundredths pass 9
    int secondsStep = 1; // added to the seconds when the tenths pass 9
    int hundredthsStep = 1; // added to the hundredths on every tick (16-bit)
    int startLightInterval = 500; // ms between the start lights' steps

    // Empty when the file was used; otherwise why it was not, in plain words
    // (the design values are then in force).
    QString problem;
};

// Eleven fields in input-record form: fields 3, 5, 7, 9 and 11 are the tick
// interval, the tenths, seconds and hundredths steps and the start-light
// interval; the others are labels. A short or malformed file, a value that is
// not a whole number of at least 1, start lights faster than 100 ms or slower
// than 5 s, or a tick and steps with which the race clock would not keep real
// time (every tick adding its own length to the clock, which stops at 9.99 when
// ten seconds are up) give the design values and a problem.
RaceControlSettings parseRaceControlSettings(const QByteArray &bytes, const QString &pathForMessages);
RaceControlSettings readRaceControlSettings(const DataRoot &root);

QString raceControlSettingsPath(const DataRoot &root);

} // namespace hb
