#pragma once

namespace hb {

// What the race console tells the official on its status line, as an outcome:
// the presenter gives each one its words.
enum class ConsoleNotice {
    ReadyToRace, // a heat is on the console and can be started
    HeatRaced, // ReadyToRace on a heat already recorded (detail: its number)
    NotReadyLinkDown, // ReadyToRace while the track controller cannot be reached
    NoHeats, // the loaded programme has no heats
    RegistryUnreadable, // GROUPS 1-4 was not loaded
    StartRacing, // START RACE was pressed
    NotStartedUnrecordable, // the heat could not be recorded (detail: why)
    NotStartedNoTrack, // the track controller never heard the start
    RacingInProgress, // a lane has reported
    RaceOver, // every lane is in
    RacingCancelled, // CANCEL was pressed, or the cancelled heat's "*" came
    ReCalcWaits, // ReCalc pressed while a heat is on the track
    OverAllWaits, // OverAll pressed while a heat is on the track
    AskBeforeRecording, // the heat ended with doubts
    NotRecorded, // the official said the heat is not recorded
    GateOpen, // a timer's start gate was open at START RACE: the heat was not started
    TimerArming, // START RACE: the timer is sent its commands one at a time
    TimerArmed, // the timer is armed: the cars can be released
    TimerNotAnswering, // the timer answered nothing before arming: the heat was not started
    TimerUnusable, // the chosen timer cannot be used (detail: why)
};

} // namespace hb
