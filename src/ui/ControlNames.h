#pragma once

#include "event/console/ConsoleTimers.h"

#include <QLatin1StringView>

#include <array>

// Every control's objectName, once per window. The windows name their controls
// from this table and the tests find them by it, so a name cannot drift between
// the two. The names are the controls' long-standing ones and stay as they are;
// the C++ members that hold the controls have plain names of their own.
namespace hb::names {

// The main menu.
namespace mainMenu {
inline constexpr QLatin1StringView window { "FRMRCMM" };
inline constexpr QLatin1StringView sponsor { "Label1" }; // "Heatboard race management"
inline constexpr QLatin1StringView banner { "Label2" }; // "Pathwardens Slopecar Derby Racing"
inline constexpr QLatin1StringView unitNumber { "Label3" }; // "OUTPOST# ..."
inline constexpr QLatin1StringView region { "Label4" };
inline constexpr QLatin1StringView place { "Label6" };
inline constexpr QLatin1StringView controlFunctions { "Frame1" }; // the frame of the buttons
inline constexpr QLatin1StringView openSetup { "CMDSU" }; // "Set-Up"
inline constexpr QLatin1StringView openControlPanel { "CMDCP" }; // "Control Panel"
inline constexpr QLatin1StringView openRaceControl { "CMDRC" }; // "Race Control"
inline constexpr QLatin1StringView about { "CMDAbout" }; // "About Heatboard"
inline constexpr QLatin1StringView audienceDisplay { "CMDAudience" }; // "Audience Display"
inline constexpr QLatin1StringView standingsButton { "CMDStandings" }; // "Standings"
inline constexpr QLatin1StringView exitButton { "CMDExit" };
inline constexpr QLatin1StringView userManual { "OLE1" }; // the manual's document icon
inline constexpr QLatin1StringView startupNote { "StartupNote" }; // start-up problems
inline constexpr QLatin1StringView aboutBox { "AboutBox" }; // the box "About Heatboard" opens
inline constexpr QLatin1StringView openResults { "CMDResults" }; // "Print and Export"
inline constexpr QLatin1StringView trackButton { "CMDTrack" }; // "Track": is the track fair?
inline constexpr QLatin1StringView phoneResults { "ChkPhones" }; // "Results on phones", by Audience Display
// Why the Control Panel cannot open now (a heat on the track holds the port).
inline constexpr QLatin1StringView controlPanelRefusal { "ControlPanelRefusal" };
} // namespace mainMenu

// "Track": the lanes compared on the day's own heats.
namespace track {
inline constexpr QLatin1StringView window { "FRMTrack" };
inline constexpr QLatin1StringView verdict { "TrackVerdict" }; // "Lane 2 is 0.034 s slower ..."
inline constexpr QLatin1StringView pages { "TrackPages" }; // the report and the charts, one at a time
inline constexpr QLatin1StringView reportPage { "TrackReportPage" }; // "Report"
inline constexpr QLatin1StringView contrastPage { "TrackContrastPage" }; // "Lanes on the same cars"
inline constexpr QLatin1StringView residualPage { "TrackResidualPage" }; // "Over the heats"
inline constexpr QLatin1StringView marginPage { "TrackMarginPage" }; // "Winning margins"
inline constexpr QLatin1StringView report { "TrackReport" }; // the whole report, read-only
inline constexpr QLatin1StringView contrastChart { "TrackContrastChart" }; // box plots per lane
inline constexpr QLatin1StringView residualChart { "TrackResidualChart" }; // over the heats
inline constexpr QLatin1StringView marginChart { "TrackMarginChart" }; // winning margins
inline constexpr QLatin1StringView refresh { "TrackRefresh" }; // "Refresh"
inline constexpr QLatin1StringView print { "TrackPrint" }; // "Print..."
inline constexpr QLatin1StringView savePdf { "TrackSavePdf" }; // "Save as PDF..."
inline constexpr QLatin1StringView message { "TrackMessage" }; // a saved PDF, or what could not be read
inline constexpr QLatin1StringView close { "TrackClose" };
} // namespace track

// The file viewer a document icon opens.
namespace fileViewer {
inline constexpr QLatin1StringView window { "FileViewer" };
inline constexpr QLatin1StringView fileName { "ViewerFileName" };
inline constexpr QLatin1StringView folder { "ViewerFolder" };
inline constexpr QLatin1StringView text { "ViewerText" }; // the file's lines, read-only
inline constexpr QLatin1StringView print { "ViewerPrint" }; // "Print..."
inline constexpr QLatin1StringView savePdf { "ViewerSavePdf" }; // "Save as PDF..."
inline constexpr QLatin1StringView openElsewhere { "ViewerOpenElsewhere" }; // "Open in another program"
inline constexpr QLatin1StringView message { "ViewerMessage" }; // a missing file, a failed open, a saved PDF
inline constexpr QLatin1StringView close { "ViewerClose" };
} // namespace fileViewer

// Printing and export of the day's results.
namespace results {
inline constexpr QLatin1StringView window { "FRMResults" };
inline constexpr QLatin1StringView printFrame { "PrintFrame" };
inline constexpr QLatin1StringView laneSheetsCaption { "LaneSheetsCaption" };
inline constexpr QLatin1StringView laneSheetsPrint { "CMDLaneSheetsPrint" };
inline constexpr QLatin1StringView laneSheetsPdf { "CMDLaneSheetsPdf" };
inline constexpr QLatin1StringView standingsCaption { "StandingsCaption" };
inline constexpr QLatin1StringView standingsPrint { "CMDStandingsPrint" };
inline constexpr QLatin1StringView standingsPdf { "CMDStandingsPdf" };
inline constexpr QLatin1StringView resultsLogCaption { "ResultsLogCaption" };
inline constexpr QLatin1StringView resultsLogPrint { "CMDResultsLogPrint" };
inline constexpr QLatin1StringView resultsLogPdf { "CMDResultsLogPdf" };
inline constexpr QLatin1StringView certificatesCaption { "CertificatesCaption" };
inline constexpr QLatin1StringView certificatesPrint { "CMDCertificatesPrint" };
inline constexpr QLatin1StringView certificatesPdf { "CMDCertificatesPdf" };
inline constexpr QLatin1StringView racerSheetsCaption { "RacerSheetsCaption" };
inline constexpr QLatin1StringView racerSheetsPrint { "CMDRacerSheetsPrint" };
inline constexpr QLatin1StringView racerSheetsPdf { "CMDRacerSheetsPdf" };
// The certificates' style and the positions on pre-printed paper.
inline constexpr QLatin1StringView certificateFrame { "CertificateFrame" };
// "Classic", "Plain", "Pre-printed paper"
inline constexpr QLatin1StringView certificateStyle { "CertificateStyle" };
inline constexpr QLatin1StringView certificateStyleCaption { "CertificateStyleCaption" };
inline constexpr std::array<QLatin1StringView, 5> positionCaption { QLatin1StringView("PositionCaptionAward"),
    QLatin1StringView("PositionCaptionName"), QLatin1StringView("PositionCaptionCar"),
    QLatin1StringView("PositionCaptionEvent"), QLatin1StringView("PositionCaptionDate") };
inline constexpr std::array<QLatin1StringView, 5> positionX { QLatin1StringView("PositionXAward"),
    QLatin1StringView("PositionXName"), QLatin1StringView("PositionXCar"),
    QLatin1StringView("PositionXEvent"), QLatin1StringView("PositionXDate") };
inline constexpr std::array<QLatin1StringView, 5> positionY { QLatin1StringView("PositionYAward"),
    QLatin1StringView("PositionYName"), QLatin1StringView("PositionYCar"),
    QLatin1StringView("PositionYEvent"), QLatin1StringView("PositionYDate") };
inline constexpr QLatin1StringView calibrationPrint { "CMDCalibrationPrint" }; // "Print calibration page..."
inline constexpr QLatin1StringView exportCaption { "ExportCaption" };
inline constexpr QLatin1StringView exportTables { "CMDExport" }; // "Export..."
inline constexpr QLatin1StringView message { "ResultsMessage" }; // where a PDF or the tables went, or why not
inline constexpr QLatin1StringView exitButton { "CMDExit" };
} // namespace results

// The program's start.
namespace startUp {
inline constexpr QLatin1StringView refusedBox { "StartRefusedBox" }; // why the program did not start
} // namespace startUp

// The set-up window.
namespace setup {
inline constexpr QLatin1StringView tooFewRacers { "TooFewRacersNote" }; // why a programme has no heats
inline constexpr QLatin1StringView window { "FRMSU" };
inline constexpr QLatin1StringView racerFrame { "EnterRacerInformation" };
inline constexpr QLatin1StringView racerSelector { "Combo1" }; // pick a racer by name
inline constexpr QLatin1StringView nameBox { "Text1_0" }; // the racer's name
inline constexpr QLatin1StringView carNumberBox { "Text1_1" };
inline constexpr QLatin1StringView nameCaption { "RacerNameLabel" };
inline constexpr QLatin1StringView carNumberCaption { "CarNumberLabel" };
inline constexpr QLatin1StringView entryNote { "EntryNote" }; // why a box is red, or how an entry was stored
// The group of the racer being entered: Groups 1-4, then the Open Class.
inline constexpr std::array<QLatin1StringView, 5> groupOption { QLatin1StringView("Option1"),
    QLatin1StringView("Option2"), QLatin1StringView("Option3"), QLatin1StringView("Option4"),
    QLatin1StringView("Option5") };
inline constexpr QLatin1StringView enterData { "CMDEnterData" };
inline constexpr QLatin1StringView replace { "CMDReplace" };
inline constexpr QLatin1StringView deleteRacer { "CMDDel" };
inline constexpr QLatin1StringView deleteAll { "CMDDeleteAll" };
inline constexpr QLatin1StringView eventsFrame { "GroupRacingEvents" }; // the racer and heat counts
inline constexpr QLatin1StringView groupsHeading { "GroupsHeading" }; // "Groups 1-4"
inline constexpr QLatin1StringView openHeading { "OpenHeading" }; // "Open Class"
inline constexpr QLatin1StringView racersRow { "RacersRow" }; // "Racers:"
inline constexpr QLatin1StringView eventsRow { "EventsRow" }; // "Events:"
inline constexpr QLatin1StringView groupRacers { "Label16" }; // racers of Groups 1-4
inline constexpr QLatin1StringView openRacers { "Label17" }; // racers of the Open Class
inline constexpr QLatin1StringView groupHeats { "Label10" }; // heats of Groups 1-4
inline constexpr QLatin1StringView openHeats { "Label18" }; // heats of the Open Class
inline constexpr QLatin1StringView groupHeatsIcon { "OLE6" }; // the Groups 1-4 heat schedule
inline constexpr QLatin1StringView openHeatsIcon { "OLE7" }; // the Open Class heat schedule
inline constexpr QLatin1StringView groupSheetIcon { "OLE1" }; // the Groups 1-4 lane sheet
inline constexpr QLatin1StringView openSheetIcon { "OLE2" }; // the Open Class lane sheet
inline constexpr QLatin1StringView namesFrame { "GroupNames" }; // the rosters
// The group names over the rosters of Groups 1-4.
inline constexpr std::array<QLatin1StringView, 4> groupHeading { QLatin1StringView("Label21"),
    QLatin1StringView("Label22"), QLatin1StringView("Label23"), QLatin1StringView("Label24") };
inline constexpr QLatin1StringView openClassHeading { "OpenClassHeading" };
// The rosters of Groups 1-4 and the Open Class, and the racer count under each.
inline constexpr std::array<QLatin1StringView, 5> roster { QLatin1StringView("Text11"),
    QLatin1StringView("Text12"), QLatin1StringView("Text13"), QLatin1StringView("Text14"),
    QLatin1StringView("Text15") };
inline constexpr std::array<QLatin1StringView, 5> rosterCount { QLatin1StringView("Label11"),
    QLatin1StringView("Label12"), QLatin1StringView("Label13"), QLatin1StringView("Label14"),
    QLatin1StringView("Label15") };
inline constexpr QLatin1StringView clearResultsNote { "Label7" }; // "Note: clear race results ..."
inline constexpr QLatin1StringView rosterWarning { "Label8" }; // blinks while a roster is too small
inline constexpr QLatin1StringView notice { "SetupNotice" }; // problems with the files
inline constexpr QLatin1StringView withdrawn { "SetupWithdrawn" }; // racers withdrawn after racing
inline constexpr QLatin1StringView clearResults { "CMDCRR" }; // "Clear Race Results"
inline constexpr QLatin1StringView redrawHeats { "CMDRedraw" }; // "Redraw Heats..."
inline constexpr QLatin1StringView exitButton { "CMDExit" };
inline constexpr QLatin1StringView captionClock { "Timer1" }; // the date and time in the caption, each second
inline constexpr QLatin1StringView warningBlink { "Timer2" }; // blinks the roster warning
// The pages: the racers, and the event's own settings.
inline constexpr QLatin1StringView pages { "SetupPages" };
inline constexpr QLatin1StringView racersPage { "RacersPage" }; // shows the racers
inline constexpr QLatin1StringView eventPage { "EventPage" }; // shows the event's own settings
inline constexpr QLatin1StringView eventSettings { "EventSettings" }; // the Event page itself
// The Event page: the site texts, the group names and simulate mode, kept in setup.ini.
inline constexpr QLatin1StringView siteFrame { "SiteFrame" };
inline constexpr QLatin1StringView placeBox { "PlaceBox" };
inline constexpr QLatin1StringView unitNumberBox { "UnitNumberBox" };
inline constexpr QLatin1StringView regionBox { "RegionBox" };
inline constexpr QLatin1StringView placeCaption { "PlaceCaption" };
inline constexpr QLatin1StringView unitNumberCaption { "UnitNumberCaption" };
inline constexpr QLatin1StringView regionCaption { "RegionCaption" };
inline constexpr QLatin1StringView groupNamesFrame { "GroupNamesFrame" };
inline constexpr std::array<QLatin1StringView, 4> groupNameBox { QLatin1StringView("GroupNameBox1"),
    QLatin1StringView("GroupNameBox2"), QLatin1StringView("GroupNameBox3"),
    QLatin1StringView("GroupNameBox4") };
inline constexpr std::array<QLatin1StringView, 4> groupNameCaption { QLatin1StringView("GroupNameCaption1"),
    QLatin1StringView("GroupNameCaption2"), QLatin1StringView("GroupNameCaption3"),
    QLatin1StringView("GroupNameCaption4") };
inline constexpr QLatin1StringView simulateMode { "SimulateModeBox" };
// The club logo on every printed page and certificate.
inline constexpr QLatin1StringView logoFrame { "LogoFrame" };
inline constexpr QLatin1StringView logoStatus { "LogoStatus" }; // "No club logo: ..." or the logo's size
inline constexpr QLatin1StringView logoChoose { "CMDLogoChoose" }; // "Choose Logo..."
inline constexpr QLatin1StringView logoRemove { "CMDLogoRemove" }; // "Remove Logo"
// The controller's device and where it was named.
inline constexpr QLatin1StringView portInUse { "PortInUse" };
inline constexpr QLatin1StringView eventNote { "EventNote" }; // what a save did, or why it did not
inline constexpr QLatin1StringView saveEvent { "CMDSaveEvent" };
inline constexpr QLatin1StringView revertEvent { "CMDRevertEvent" };
} // namespace setup

// The equipment test panel.
namespace controlPanel {
inline constexpr QLatin1StringView window { "FRMCP" };
inline constexpr QLatin1StringView status { "Label1" }; // "Ready", "Sensor Testing" ...
inline constexpr QLatin1StringView equipmentFrame { "Frame2" }; // "Test Equipment Control Panel"
inline constexpr QLatin1StringView sensorTest { "CMDST" };
inline constexpr QLatin1StringView valveTest { "CMDTSV" }; // "Test S.V.": the starting valve
inline constexpr QLatin1StringView ledTest { "CMDLT" };
inline constexpr QLatin1StringView doneTestingSensors { "CMDone" }; // "Done?"
// Lit while the finish sensor of lanes 1-3 is tripped.
inline constexpr std::array<QLatin1StringView, 3> sensor { QLatin1StringView("Label4"),
    QLatin1StringView("Label5"), QLatin1StringView("Label6") };
inline constexpr QLatin1StringView raceFrame { "Frame1" }; // "Test Race Control"
// "Use Lane 1" to "Use Lane 3".
inline constexpr std::array<QLatin1StringView, 3> useLane { QLatin1StringView("Check1"),
    QLatin1StringView("Check2"), QLatin1StringView("Check3") };
// The place colour of lanes 1-3 at the finish.
inline constexpr std::array<QLatin1StringView, 3> finishLamp { QLatin1StringView("Shape1"),
    QLatin1StringView("Shape2"), QLatin1StringView("Shape3") };
inline constexpr QLatin1StringView trackReady { "Shape4" };
// The colour key: 1st, 2nd and 3rd place.
inline constexpr std::array<QLatin1StringView, 3> placeKey { QLatin1StringView("Shape7"),
    QLatin1StringView("Shape6"), QLatin1StringView("Shape5") };
inline constexpr QLatin1StringView runTestRace { "CMDRaceTest" };
inline constexpr QLatin1StringView cancel { "CMDCancel" };
inline constexpr QLatin1StringView enterTimes { "CMDEnterTimes" }; // "Enter Times..."
inline constexpr QLatin1StringView portProblem { "portProblem" };
inline constexpr QLatin1StringView noAnswer { "noAnswer" }; // the controller did not answer in time
inline constexpr QLatin1StringView portName { "portName" };
inline constexpr QLatin1StringView lineTime { "lineTime" };
inline constexpr QLatin1StringView exitButton { "CMDExit" };
// A lane the day's heats show to be off (empty and hidden while none is).
inline constexpr QLatin1StringView trackWarning { "TrackWarning" };
inline constexpr QLatin1StringView tick { "Timer1" }; // the tests' periodic check
inline constexpr QLatin1StringView answerWait { "AnswerTimer" }; // runs while a test waits for the controller
// The "Timer" frame: the finish-line timer's set-up.
inline constexpr QLatin1StringView pages { "Pages" }; // the track controller's page and the timer's
inline constexpr QLatin1StringView controllerPage { "ControllerPage" }; // shows the equipment tests
inline constexpr QLatin1StringView timerPage { "TimerPage" }; // shows the timer's set-up
inline constexpr QLatin1StringView timerFrame { "TimerFrame" };
inline constexpr QLatin1StringView timerChoice { "TimerChoice" }; // the timer family
inline constexpr QLatin1StringView timerDevice { "TimerDevice" }; // the device and where it comes from
inline constexpr QLatin1StringView timerPorts { "TimerPorts" }; // the machine's serial ports
// The timer lane of track lanes 1-3.
inline constexpr std::array<QLatin1StringView, 3> timerLane { QLatin1StringView("TimerLane1"),
    QLatin1StringView("TimerLane2"), QLatin1StringView("TimerLane3") };
inline constexpr QLatin1StringView timerReversed { "TimerReversed" }; // the "reversed" lane map
inline constexpr QLatin1StringView timerRecord { "TimerRecord" }; // record the day's traffic
inline constexpr QLatin1StringView timerTestHeat { "TimerTestHeat" };
inline constexpr QLatin1StringView timerDetect { "TimerDetect" };
inline constexpr QLatin1StringView timerSave { "TimerSave" };
inline constexpr QLatin1StringView timerTestResult { "TimerTestResult" }; // the test heat's times per lane
inline constexpr QLatin1StringView timerDetectResult { "TimerDetectResult" };
inline constexpr QLatin1StringView timerProblem { "TimerProblem" };
inline constexpr QLatin1StringView timerTraffic { "TimerTraffic" }; // the raw traffic, both directions
inline constexpr QLatin1StringView timerDetectPause { "TimerDetectPause" };
inline constexpr QLatin1StringView timerTestHeatWait { "TimerTestHeatWait" };
inline constexpr QLatin1StringView timerTestHeatPace { "TimerTestHeatPace" };
} // namespace controlPanel

// The race console.
namespace console {
inline constexpr QLatin1StringView window { "FRMRC" };
inline constexpr QLatin1StringView programme { "Label2" }; // the programme on the console
inline constexpr QLatin1StringView loadGroups { "CMDgrp14" }; // "GROUPS 1-4"
inline constexpr QLatin1StringView loadOpenClass { "CMD_OpenClass" }; // "OPEN CLASS"
inline constexpr QLatin1StringView status { "Label6" };
inline constexpr QLatin1StringView problems { "LabelProblems" };
inline constexpr QLatin1StringView problemsArea { "ProblemsArea" }; // scrolls the problems
// The start lights: a housing each side, red, yellow and green from the top.
inline constexpr QLatin1StringView leftLights { "Shape4" };
inline constexpr QLatin1StringView leftRed { "Shape1" };
inline constexpr QLatin1StringView leftYellow { "Shape2" };
inline constexpr QLatin1StringView leftGreen { "Shape3" };
inline constexpr QLatin1StringView rightLights { "Shape5" };
inline constexpr QLatin1StringView rightRed { "Shape8" };
inline constexpr QLatin1StringView rightYellow { "Shape7" };
inline constexpr QLatin1StringView rightGreen { "Shape6" };
inline constexpr QLatin1StringView raceControls { "Frame2" };
inline constexpr QLatin1StringView previous { "CMDPrev" }; // "<": the heat before
inline constexpr QLatin1StringView next { "CMDNext" }; // ">": the heat after
inline constexpr QLatin1StringView totalCaption { "Label16" };
inline constexpr QLatin1StringView totalHeats { "Text4_21" };
inline constexpr QLatin1StringView currentCaption { "Label17" };
inline constexpr QLatin1StringView currentHeat { "Text4_22" };
inline constexpr QLatin1StringView startRace { "CMDSRACE" };
inline constexpr QLatin1StringView cancel { "CMDCancel" };
inline constexpr QLatin1StringView enterTimes { "CMDEnterTimes" }; // "Enter Times..."
inline constexpr QLatin1StringView rerunLanes { "CMDRerunLanes" }; // "Re-run lanes…"
inline constexpr QLatin1StringView finishTimesHeading { "Label13" };
// Per lane, 1 to 3: the panel, its racer, the time, the winner's word, the speed and its caption.
inline constexpr std::array<QLatin1StringView, 3> lanePanel { QLatin1StringView("LanePanel1"),
    QLatin1StringView("LanePanel2"), QLatin1StringView("LanePanel3") };
inline constexpr std::array<QLatin1StringView, 3> laneRacer { QLatin1StringView("Text2_1"),
    QLatin1StringView("Text2_2"), QLatin1StringView("Text2_3") };
inline constexpr std::array<QLatin1StringView, 3> laneTime { QLatin1StringView("Text5_1"),
    QLatin1StringView("Text5_2"), QLatin1StringView("Text5_3") };
inline constexpr std::array<QLatin1StringView, 3> laneWinner { QLatin1StringView("Label9"),
    QLatin1StringView("Label10"), QLatin1StringView("Label11") };
inline constexpr std::array<QLatin1StringView, 3> laneSpeed { QLatin1StringView("Text3_1"),
    QLatin1StringView("Text3_2"), QLatin1StringView("Text3_3") };
inline constexpr std::array<QLatin1StringView, 3> laneSpeedCaption { QLatin1StringView("LabelMph1"),
    QLatin1StringView("LabelMph2"), QLatin1StringView("LabelMph3") };
inline constexpr QLatin1StringView nextToRace { "Frame6" };
// Per lane, 1 to 3: who races in the next heat.
inline constexpr std::array<QLatin1StringView, 3> nextLaneCaption { QLatin1StringView("LabelNextLane1"),
    QLatin1StringView("LabelNextLane2"), QLatin1StringView("LabelNextLane3") };
inline constexpr std::array<QLatin1StringView, 3> nextLaneRacer { QLatin1StringView("Text7"),
    QLatin1StringView("Text8"), QLatin1StringView("Text9") };
// The race simulator: "End RACE1" to "End RACE3", then "RACE OVER".
inline constexpr QLatin1StringView simulator { "Frame7" };
inline constexpr std::array<QLatin1StringView, 3> simulateLane { QLatin1StringView("cmdTest1"),
    QLatin1StringView("cmdTest2"), QLatin1StringView("cmdTest3") };
inline constexpr QLatin1StringView simulateRaceOver { "CMDTest4" };
inline constexpr QLatin1StringView simulateModeNote { "Label23" };
// The racer results of Groups 1-4 and the Open Class, under their headings.
inline constexpr QLatin1StringView resultsFrame { "FrameRacerResults" };
inline constexpr std::array<QLatin1StringView, 5> resultsHeading { QLatin1StringView("Text1Heading_1"),
    QLatin1StringView("Text1Heading_2"), QLatin1StringView("Text1Heading_3"),
    QLatin1StringView("Text1Heading_4"), QLatin1StringView("Text1Heading_5") };
inline constexpr std::array<QLatin1StringView, 5> results { QLatin1StringView("Text1_1"),
    QLatin1StringView("Text1_2"), QLatin1StringView("Text1_3"), QLatin1StringView("Text1_4"),
    QLatin1StringView("Text1_5") };
// The documents the day writes.
inline constexpr QLatin1StringView raceResultsIcon { "OLE1_RaceResults" };
inline constexpr QLatin1StringView heatJournalIcon { "HeatJournalIcon" }; // the heat journal (UTF-8)
inline constexpr QLatin1StringView groupsRacingFrame { "FrameGroups14Racing" };
inline constexpr QLatin1StringView groupResultsIcon { "OLE3_G14Results" };
inline constexpr QLatin1StringView groupStandingsIcon { "G14Stand" };
inline constexpr QLatin1StringView overallFrame { "FrameGroups14Overall" };
inline constexpr QLatin1StringView overallResultsIcon { "OLE5_G14OverTimes" };
inline constexpr QLatin1StringView overallStandingsIcon { "OLE4_G14_Overall" };
inline constexpr QLatin1StringView openClassFrame { "FrameOpenClass" };
inline constexpr QLatin1StringView openResultsIcon { "OLE6_OC_Results" };
inline constexpr QLatin1StringView openStandingsIcon { "OLE7_OC_Stand" };
// The heat just recorded, kept until the next heat starts.
inline constexpr QLatin1StringView lastHeat { "FrameLastHeat" }; // "Last Heat: 3 of 14"
inline constexpr std::array<QLatin1StringView, 3> lastHeatLane { QLatin1StringView("LastHeatLane1"),
    QLatin1StringView("LastHeatLane2"), QLatin1StringView("LastHeatLane3") };
inline constexpr QLatin1StringView reCalc { "CMDGrpRecalc" };
inline constexpr QLatin1StringView overAll { "CMD_OverAll" };
inline constexpr QLatin1StringView exitButton { "CMDExit" };
inline constexpr QLatin1StringView audienceDisplay { "CMDAudience" }; // "Audience Display"
inline constexpr QLatin1StringView standingsButton { "CMDStandings" }; // "Standings"
inline constexpr QLatin1StringView trackButton { "CMDTrack" }; // "Track"
// Keys: F5 presses START RACE, Esc presses CANCEL.
inline constexpr QLatin1StringView startRaceKey { "KeyStartRace" };
inline constexpr QLatin1StringView cancelKey { "KeyCancel" };
// The console's timers: the console model names them (event/console/ConsoleTimers.h).
inline constexpr QLatin1StringView startLights = timerName(ConsoleTimer::StartLights);
inline constexpr QLatin1StringView raceClock = timerName(ConsoleTimer::RaceClock);
inline constexpr QLatin1StringView winnerBlink = timerName(ConsoleTimer::WinnerBlink);
inline constexpr QLatin1StringView regularHeatDone = timerName(ConsoleTimer::RecordRegularHeat);
inline constexpr QLatin1StringView tieBreakerHeatDone = timerName(ConsoleTimer::RecordTieBreakerHeat);
inline constexpr QLatin1StringView overallHeatDone = timerName(ConsoleTimer::RecordOverallHeat);
inline constexpr QLatin1StringView standingsPass = timerName(ConsoleTimer::StandingsPass);
inline constexpr QLatin1StringView startRaceBack
    = timerName(ConsoleTimer::CancelWait); // gives START RACE back after a wait
inline constexpr QLatin1StringView simulatorTick = timerName(ConsoleTimer::SimulatorPoll);
inline constexpr QLatin1StringView buttonHold = timerName(ConsoleTimer::ButtonHold);
inline constexpr QLatin1StringView timerGateWait = timerName(ConsoleTimer::AnswerWait);
inline constexpr QLatin1StringView timerQuiet = timerName(ConsoleTimer::QuietLine);
inline constexpr QLatin1StringView timerResultWait = timerName(ConsoleTimer::ResultWait);
inline constexpr QLatin1StringView timerForceWait = timerName(ConsoleTimer::ForceWait);
inline constexpr QLatin1StringView timerCommandPace = timerName(ConsoleTimer::CommandPace);
} // namespace console

// "Enter Times...": a heat's times entered by hand, a dialog of the race console.
namespace handTimes {
inline constexpr QLatin1StringView dialog { "HandTimesDialog" };
inline constexpr QLatin1StringView heading { "HandTimesHeading" };
inline constexpr std::array<QLatin1StringView, 3> lane { QLatin1StringView("HandLane1"),
    QLatin1StringView("HandLane2"), QLatin1StringView("HandLane3") };
inline constexpr std::array<QLatin1StringView, 3> racer { QLatin1StringView("HandRacer1"),
    QLatin1StringView("HandRacer2"), QLatin1StringView("HandRacer3") };
inline constexpr std::array<QLatin1StringView, 3> time { QLatin1StringView("HandTime1"),
    QLatin1StringView("HandTime2"), QLatin1StringView("HandTime3") };
inline constexpr std::array<QLatin1StringView, 3> noFinish { QLatin1StringView("HandNoFinish1"),
    QLatin1StringView("HandNoFinish2"), QLatin1StringView("HandNoFinish3") };
inline constexpr QLatin1StringView note { "HandTimesNote" };
inline constexpr QLatin1StringView ok { "HandTimesRecord" };
inline constexpr QLatin1StringView cancel { "HandTimesCancel" };
} // namespace handTimes

// The question panel inside the race console.
namespace question {
inline constexpr QLatin1StringView panel { "QuestionPanel" };
inline constexpr QLatin1StringView reasons { "QuestionReasons" };
inline constexpr QLatin1StringView text { "QuestionText" };
inline constexpr QLatin1StringView yes { "QuestionYes" };
inline constexpr QLatin1StringView no { "QuestionNo" };
inline constexpr QLatin1StringView yesKey { "QuestionKeyY" };
inline constexpr QLatin1StringView noKey { "QuestionKeyN" };
inline constexpr QLatin1StringView returnKey { "QuestionKeyReturn" };
inline constexpr QLatin1StringView enterKey { "QuestionKeyEnter" };
// The heat check's named choices: "Record", "Re-run lanes…", "Race it again", "Do not record".
inline constexpr QLatin1StringView choice1 { "QuestionChoice1" };
inline constexpr QLatin1StringView choice2 { "QuestionChoice2" };
inline constexpr QLatin1StringView choice3 { "QuestionChoice3" };
inline constexpr QLatin1StringView choice4 { "QuestionChoice4" };
// The lanes to race again.
inline constexpr QLatin1StringView lane1 { "QuestionLane1" };
inline constexpr QLatin1StringView lane2 { "QuestionLane2" };
inline constexpr QLatin1StringView lane3 { "QuestionLane3" };
inline constexpr QLatin1StringView raceLanes { "QuestionRaceLanes" };
inline constexpr QLatin1StringView back { "QuestionBack" };
} // namespace question

// The box a window's question is asked in (it belongs to no window).
namespace questionBox {
inline constexpr QLatin1StringView box { "QuestionBox" };
inline constexpr QLatin1StringView yes { "QuestionBoxYes" };
inline constexpr QLatin1StringView no { "QuestionBoxNo" };
inline constexpr std::array<QLatin1StringView, 3> choice { QLatin1StringView("QuestionBoxChoice1"),
    QLatin1StringView("QuestionBoxChoice2"), QLatin1StringView("QuestionBoxChoice3") };
} // namespace questionBox

// The dialog that asks where to save a PDF or export the tables (it belongs to no window).
namespace fileChoice {
inline constexpr QLatin1StringView dialog { "FileChoiceDialog" };
} // namespace fileChoice

// The "Sound Control" frame of the race console.
namespace soundFrame {
inline constexpr QLatin1StringView frame { "SoundControl" };
inline constexpr QLatin1StringView crash { "CMDCrash" };
inline constexpr QLatin1StringView intro { "CMDIntro" };
inline constexpr QLatin1StringView clap { "CMDClap" };
inline constexpr QLatin1StringView horns { "CMDHorns" };
inline constexpr QLatin1StringView siren { "CMDSiren" };
inline constexpr QLatin1StringView dog { "CMDPB1" };
inline constexpr QLatin1StringView ha { "CMDPB3" };
inline constexpr QLatin1StringView carStart { "CMDcarstart" };
inline constexpr QLatin1StringView impossible { "CMDimpossible" };
inline constexpr QLatin1StringView woo { "CMDiseepc" };
inline constexpr QLatin1StringView oldHorn { "CMDOldHorn" };
inline constexpr QLatin1StringView reverse { "CMDreverse" };
inline constexpr QLatin1StringView speed { "CMDspeedracer" };
inline constexpr QLatin1StringView zell { "CMDsplishsplash" };
inline constexpr QLatin1StringView steel { "CMDsteel" };
inline constexpr QLatin1StringView duke { "CMDtelecheck" };
inline constexpr QLatin1StringView tovo { "CMDtelenum" };
inline constexpr QLatin1StringView smile { "CMDthatsall" };
inline constexpr QLatin1StringView yea { "CMDyea" };
inline constexpr QLatin1StringView moveIt { "CMDMove" };
inline constexpr QLatin1StringView soundOff { "CMDSound" }; // "Sound OFF"
inline constexpr QLatin1StringView message { "SoundMessage" }; // why the last clip did not play
inline constexpr QLatin1StringView player { "MMControl1" }; // the object that plays the clips
} // namespace soundFrame

// The audience display: the lanes and on-deck slots are numbered left to right
// as the display shows them (with the default lane order Lane 3 is slot 1).
namespace audience {
inline constexpr QLatin1StringView window { "AudienceDisplay" };
inline constexpr QLatin1StringView site { "AudienceSite" }; // the site texts
inline constexpr QLatin1StringView siteSub { "AudienceSiteSub" };
inline constexpr QLatin1StringView programme { "AudienceProgramme" }; // "Groups 1-4", ...
inline constexpr QLatin1StringView group { "AudienceGroup" }; // the group of the heat's racers
inline constexpr QLatin1StringView heat { "AudienceHeat" }; // "Heat 3 of 12"
inline constexpr QLatin1StringView red { "AudienceRed" };
inline constexpr QLatin1StringView yellow { "AudienceYellow" };
inline constexpr QLatin1StringView green { "AudienceGreen" };
inline constexpr std::array<QLatin1StringView, 3> laneCaption { QLatin1StringView("AudienceLaneCaption1"),
    QLatin1StringView("AudienceLaneCaption2"), QLatin1StringView("AudienceLaneCaption3") };
inline constexpr std::array<QLatin1StringView, 3> laneName { QLatin1StringView("AudienceLaneName1"),
    QLatin1StringView("AudienceLaneName2"), QLatin1StringView("AudienceLaneName3") };
inline constexpr std::array<QLatin1StringView, 3> laneCar { QLatin1StringView("AudienceLaneCar1"),
    QLatin1StringView("AudienceLaneCar2"), QLatin1StringView("AudienceLaneCar3") };
inline constexpr std::array<QLatin1StringView, 3> laneTime { QLatin1StringView("AudienceLaneTime1"),
    QLatin1StringView("AudienceLaneTime2"), QLatin1StringView("AudienceLaneTime3") };
inline constexpr std::array<QLatin1StringView, 3> lanePlace { QLatin1StringView("AudienceLanePlace1"),
    QLatin1StringView("AudienceLanePlace2"), QLatin1StringView("AudienceLanePlace3") };
inline constexpr std::array<QLatin1StringView, 3> laneSpeed { QLatin1StringView("AudienceLaneSpeed1"),
    QLatin1StringView("AudienceLaneSpeed2"), QLatin1StringView("AudienceLaneSpeed3") };
inline constexpr std::array<QLatin1StringView, 3> laneWinner { QLatin1StringView("AudienceLaneWinner1"),
    QLatin1StringView("AudienceLaneWinner2"), QLatin1StringView("AudienceLaneWinner3") };
inline constexpr std::array<QLatin1StringView, 2> deckCaption { QLatin1StringView("AudienceDeckCaption1"),
    QLatin1StringView("AudienceDeckCaption2") };
// The on-deck heats' lanes: heat 1's slots 1-3, then heat 2's.
inline constexpr std::array<QLatin1StringView, 6> deckLane { QLatin1StringView("AudienceDeckLane1"),
    QLatin1StringView("AudienceDeckLane2"), QLatin1StringView("AudienceDeckLane3"),
    QLatin1StringView("AudienceDeckLane4"), QLatin1StringView("AudienceDeckLane5"),
    QLatin1StringView("AudienceDeckLane6") };
inline constexpr QLatin1StringView corner { "AudienceCorner" }; // the standings corner's title
inline constexpr std::array<QLatin1StringView, 3> cornerRow { QLatin1StringView("AudienceCornerRow1"),
    QLatin1StringView("AudienceCornerRow2"), QLatin1StringView("AudienceCornerRow3") };
inline constexpr std::array<QLatin1StringView, 3> cornerScore { QLatin1StringView("AudienceCornerScore1"),
    QLatin1StringView("AudienceCornerScore2"), QLatin1StringView("AudienceCornerScore3") };
inline constexpr QLatin1StringView pageTitle { "AudiencePageTitle" }; // a standings page
inline constexpr QLatin1StringView pageCaption { "AudiencePageCaption" }; // "Standings 1 of 3"
inline constexpr std::array<QLatin1StringView, 5> rowPlace { QLatin1StringView("AudienceRowPlace1"),
    QLatin1StringView("AudienceRowPlace2"), QLatin1StringView("AudienceRowPlace3"),
    QLatin1StringView("AudienceRowPlace4"), QLatin1StringView("AudienceRowPlace5") };
inline constexpr std::array<QLatin1StringView, 5> rowName { QLatin1StringView("AudienceRowName1"),
    QLatin1StringView("AudienceRowName2"), QLatin1StringView("AudienceRowName3"),
    QLatin1StringView("AudienceRowName4"), QLatin1StringView("AudienceRowName5") };
inline constexpr std::array<QLatin1StringView, 5> rowCar { QLatin1StringView("AudienceRowCar1"),
    QLatin1StringView("AudienceRowCar2"), QLatin1StringView("AudienceRowCar3"),
    QLatin1StringView("AudienceRowCar4"), QLatin1StringView("AudienceRowCar5") };
inline constexpr std::array<QLatin1StringView, 5> rowScore { QLatin1StringView("AudienceRowScore1"),
    QLatin1StringView("AudienceRowScore2"), QLatin1StringView("AudienceRowScore3"),
    QLatin1StringView("AudienceRowScore4"), QLatin1StringView("AudienceRowScore5") };
inline constexpr QLatin1StringView hiddenNote { "AudienceHiddenNote" }; // "Results at the awards"
inline constexpr QLatin1StringView waiting { "AudienceWaiting" };
} // namespace audience

// The window where the official puts the audience display on a screen.
namespace audienceControl {
inline constexpr QLatin1StringView window { "AudienceControl" };
inline constexpr QLatin1StringView screenList { "AudienceScreenList" };
inline constexpr QLatin1StringView resultsHidden { "AudienceResultsHidden" };
inline constexpr QLatin1StringView lane1Left { "AudienceLane1Left" };
inline constexpr QLatin1StringView show { "AudienceShow" }; // "Show on this screen"
inline constexpr QLatin1StringView hide { "AudienceHide" }; // "Close the display"
inline constexpr QLatin1StringView note { "AudienceNote" }; // where the display is, or why not
inline constexpr QLatin1StringView showStandings { "AudienceShowStandings" }; // "Show standings"
inline constexpr QLatin1StringView closeButton { "AudienceControlClose" };
} // namespace audienceControl

// Results on phones, in the audience display's placing window and on the display.
namespace phones {
inline constexpr QLatin1StringView box { "PhoneResults" };
inline constexpr QLatin1StringView on { "PhoneResultsOn" }; // "Results on phones"
inline constexpr QLatin1StringView address { "PhoneResultsAddress" };
inline constexpr QLatin1StringView port { "PhoneResultsPort" };
inline constexpr QLatin1StringView names { "PhoneResultsNames" };
inline constexpr QLatin1StringView qrOnDisplay { "PhoneResultsQrPage" };
inline constexpr QLatin1StringView poster { "PhoneResultsPoster" }; // "Print Poster..."
inline constexpr QLatin1StringView note { "PhoneResultsNote" }; // the address served, or why not
inline constexpr QLatin1StringView qrPage { "PhoneQrPage" }; // the display's page with the QR code
// The poster's row in the Print and Export window.
inline constexpr QLatin1StringView posterCaption { "PhonePosterCaption" };
inline constexpr QLatin1StringView posterPrint { "PhonePosterPrint" };
inline constexpr QLatin1StringView posterPdf { "PhonePosterPdf" };
} // namespace phones

// The standings on screen.
namespace standings {
inline constexpr QLatin1StringView window { "StandingsWindow" };
inline constexpr QLatin1StringView provisional { "StandingsProvisional" }; // "Provisional standings ..."
inline constexpr QLatin1StringView tabs { "StandingsTabs" }; // a table per group, final, Open Class, awards
inline constexpr QLatin1StringView table { "StandingsTable" }; // the table of each tab
// The tab bar's own scroll buttons, when the tabs are wider than the window (named by Qt).
inline constexpr QLatin1StringView tabsLeft { "ScrollLeftButton" };
inline constexpr QLatin1StringView tabsRight { "ScrollRightButton" };
inline constexpr QLatin1StringView notes { "StandingsNotes" }; // tie-breakers, hand entries, problems
inline constexpr QLatin1StringView print { "StandingsPrint" }; // "Print..."
inline constexpr QLatin1StringView closeButton { "StandingsClose" };
} // namespace standings

// A racer's sheet, opened from his row of the standings.
namespace racerSheet {
inline constexpr QLatin1StringView window { "RacerSheet" };
inline constexpr QLatin1StringView summary { "RacerSheetSummary" }; // group, score, place, awards
inline constexpr QLatin1StringView table { "RacerSheetTable" };
inline constexpr QLatin1StringView closeButton { "RacerSheetClose" };
} // namespace racerSheet

// The scroll area every window lays its controls out in.
namespace screenFit {
inline constexpr QLatin1StringView scroll { "WindowScroll" };
inline constexpr QLatin1StringView content { "WindowContent" };
inline constexpr QLatin1StringView fitter { "ScreenFitter" }; // sizes the window to its screen
inline constexpr QLatin1StringView fontFitter { "FontFitter" }; // fits a box's font to its size
} // namespace screenFit

} // namespace hb::names
