#pragma once

#include "files/DataRoot.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

// Every folder and file Heatboard reads or writes, named once. The names are
// fixed: officials and their other tools know the files by them, so a name here
// changes only with everything that reads the file.
//
// Files are relative to the data folder (DataRoot::data), except the few marked
// "under the root" (DataRoot::path).
namespace hb::files {

// ---- Folders -------------------------------------------------------------

// Under the root.
inline constexpr QLatin1StringView dataFolder { "data" };
inline constexpr QLatin1StringView soundsFolder { "WavFiles" };
inline constexpr QLatin1StringView docsFolder { "Docs" };

// Under the data folder.
inline constexpr QLatin1StringView systemFolder { "system" };
inline constexpr QLatin1StringView setUpFolder { "SetUp" };
inline constexpr QLatin1StringView groupsFolder { "Groups1-4" };
inline constexpr QLatin1StringView openClassFolder { "OpenClass" };
inline constexpr QLatin1StringView overallFolder { "OverAll" };
inline constexpr QLatin1StringView raceResultsFolder { "RaceResults" };

// The files an editor may have saved in another encoding, in each data folder.
inline QStringList textFilePatterns()
{
    return { QStringLiteral("*.dat"), QStringLiteral("*.ini") };
}

// ---- system --------------------------------------------------------------

inline constexpr QLatin1StringView siteSettings { "system/setup.ini" };
inline constexpr QLatin1StringView raceControlSettings { "system/RaceControlSetup.ini" };
inline constexpr QLatin1StringView registry { "system/patrol_info.dat" };
inline constexpr QLatin1StringView raceDayLog { "system/raceday.log" };
inline constexpr QLatin1StringView rootLock { "system/heatboard.lock" };
// The audience display: its screen, lane order and whether results wait for the awards.
inline constexpr QLatin1StringView audienceSettings { "system/audience.ini" };
// The checks a heat passes before it counts (the shortest plausible lane time).
inline constexpr QLatin1StringView heatCheckSettings { "system/heatchecks.ini" };
// The folder the official last saved a PDF or exported the tables to (QSettings INI).
inline constexpr QLatin1StringView fileDialogSettings { "system/filedialogs.ini" };
// The programmes frozen by a recorded heat: their late entries and withdrawals.
inline constexpr QLatin1StringView lateChanges { "system/latechanges.txt" };
// The finish-line timer: its family, device and lane map (QSettings INI).
inline constexpr QLatin1StringView timerSettings { "system/timer.ini" };
// A custom timer's description (QSettings INI), written by the club.
inline constexpr QLatin1StringView timerProfile { "system/timerprofile.ini" };
// The day's serial traffic when the official records it (stamped lines, never rotated).
inline constexpr QLatin1StringView timerTraffic { "system/timertraffic.log" };
// Where the racing day stands (programme, heat, tie-breaker pass, final), so
// that Race Control can go on there after a restart.
inline constexpr QLatin1StringView raceDayState { "system/raceday.state" };
// The lanes kept from a heat's first run while its other lanes are raced again,
// so a restart in the middle goes on with the same re-run.
inline constexpr QLatin1StringView laneRerunState { "system/rerun.state" };
// The club's logo on printed pages and certificates, as imported (PNG, at most 1000 px a side).
inline constexpr QLatin1StringView clubLogo { "system/logo.png" };
// The certificates' style and, for pre-printed paper, where each text goes (QSettings INI).
inline constexpr QLatin1StringView certificateSettings { "system/certificates.ini" };

// ---- SetUp: the rosters built from the registry --------------------------

// The names of group 1-4, one a line.
inline QString groupNameList(int group)
{
    return QStringLiteral("SetUp/Group%1.dat").arg(group);
}
// The roster of group code 1-5 (5: the Open Class): Group11.dat ... Group55.dat.
inline QString groupRoster(int groupCode)
{
    return QStringLiteral("SetUp/Group%1%1.dat").arg(groupCode);
}
// Every racer whose code is not 5.
inline constexpr QLatin1StringView groupRacers { "SetUp/Group_Racers.dat" };
// Which of groups 2-5 have no racer.
inline constexpr QLatin1StringView noGroupFlags { "SetUp/NoGroup25.dat" };

// ---- Groups1-4 -----------------------------------------------------------

inline constexpr QLatin1StringView groupsHeats { "Groups1-4/Grp_RaceEvent.dat" };
inline constexpr QLatin1StringView groupsLaneSheet { "Groups1-4/Grp_EventPrint.dat" };
inline constexpr QLatin1StringView groupsLastHeat { "Groups1-4/Grp14Race.dat" };
inline constexpr QLatin1StringView groupsResults { "Groups1-4/Grp14Results.dat" };
inline constexpr QLatin1StringView groupsInfo { "Groups1-4/Grp14Info.dat" };
inline constexpr QLatin1StringView groupsRaceTimes { "Groups1-4/GrpRaceTime.dat" };
inline constexpr QLatin1StringView groupsStandings { "Groups1-4/Grp14Stand.dat" };
inline constexpr QLatin1StringView groupsStandingsTie { "Groups1-4/Grp14StandTie.dat" };
// The raced tie-breaker heats.
inline constexpr QLatin1StringView tiesResults { "Groups1-4/GrpTiesResults.dat" };
// The tied racers of group 1-4.
inline QString tieList(int group)
{
    return QStringLiteral("Groups1-4/Grp%1Tie.dat").arg(group);
}
// The tie-breaker heats of group 1-4 for the first, second or third place (round 1-3).
inline QString tieRaces(int group, int round)
{
    // Joined, not arg(): "%12nd" would read as the twelfth placeholder.
    const QString base = QStringLiteral("Groups1-4/Grp") + QString::number(group);
    switch (round) {
    case 1: return base + QStringLiteral("TieRaces.dat");
    case 2: return base + QStringLiteral("2ndTieRaces.dat");
    default: return base + QStringLiteral("3rdTieRaces.dat");
    }
}

// ---- OpenClass -----------------------------------------------------------

inline constexpr QLatin1StringView openClassNameList { "OpenClass/OC_Group.dat" };
inline constexpr QLatin1StringView openClassRacers { "OpenClass/OC_Racers.dat" };
inline constexpr QLatin1StringView openClassHeats { "OpenClass/OC_RaceEvent.dat" };
inline constexpr QLatin1StringView openClassLaneSheet { "OpenClass/OC_EventPrint.dat" };
inline constexpr QLatin1StringView openClassResults { "OpenClass/OC_Results.dat" };
inline constexpr QLatin1StringView openClassInfo { "OpenClass/OC_Info.dat" };
inline constexpr QLatin1StringView openClassRaceTimes { "OpenClass/OC_RaceTime.dat" };
inline constexpr QLatin1StringView openClassStandings { "OpenClass/OC_Stand.dat" };

// ---- OverAll: the overall final of Groups 1-4 ----------------------------

inline constexpr QLatin1StringView overallEntrants { "OverAll/Grp_Overall.dat" };
inline constexpr QLatin1StringView overallRaces { "OverAll/Grp_Overall_Races.dat" };
inline constexpr QLatin1StringView overallResults { "OverAll/Grp_Overall_Results.dat" };
inline constexpr QLatin1StringView overallTimes { "OverAll/OverallTimes.dat" };
inline constexpr QLatin1StringView overallStandings { "OverAll/Grp_Overall_Standings.dat" };

// ---- RaceResults ---------------------------------------------------------

inline constexpr QLatin1StringView resultsLog { "RaceResults/raceresults.dat" };
// Heatboard's own journal of recorded heats: where each time came from, at full
// resolution, with notes such as a heat entered by hand. UTF-8, tab-separated.
inline constexpr QLatin1StringView heatJournal { "RaceResults/heatjournal.txt" };

// What archived copies in RaceResults are called before their stamp.
inline constexpr QLatin1StringView resultsLogArchive { "raceresults" };
inline constexpr QLatin1StringView groupsStandingsArchive { "Grp14Standings" };
inline constexpr QLatin1StringView groupsResultsArchive { "Grp14Results" };
inline constexpr QLatin1StringView tiesResultsArchive { "GrpTiesResults" };
inline constexpr QLatin1StringView overallResultsArchive { "Grp_Overall_Results" };
inline constexpr QLatin1StringView openClassResultsArchive { "OC_Results" };
inline constexpr QLatin1StringView heatJournalArchive { "heatjournal" };
inline constexpr QLatin1StringView lateChangesArchive { "latechanges" };
inline constexpr QLatin1StringView groupsHeatsArchive { "Grp_RaceEvent" };
inline constexpr QLatin1StringView groupsLaneSheetArchive { "Grp_EventPrint" };
inline constexpr QLatin1StringView openClassHeatsArchive { "OC_RaceEvent" };
inline constexpr QLatin1StringView openClassLaneSheetArchive { "OC_EventPrint" };

// ---- Spreadsheet export: the tables, in the folder the official picks ---

inline constexpr QLatin1StringView registryTable { "registry.csv" };
inline constexpr QLatin1StringView heatScheduleTable { "heat_schedule.csv" };
inline constexpr QLatin1StringView heatTimesTable { "heat_times.csv" };
inline constexpr QLatin1StringView standingsTable { "standings.csv" };
// The same tables as one workbook, a sheet each.
inline constexpr QLatin1StringView dayWorkbook { "heatboard.xlsx" };

// ---- Under the root ------------------------------------------------------

inline QString soundClip(const QString &name)
{
    return QStringLiteral("WavFiles/") + name + QStringLiteral(".wav");
}
inline constexpr QLatin1StringView manualPdf { "Docs/Heatboard_Manual.pdf" };
// The manual in the user's cache folder when the root cannot be written; %1 is the version.
inline constexpr QLatin1StringView cachedManualPdf { "heatboard/Heatboard_Manual-%1.pdf" };
// Marks a folder the sample event may empty.
inline constexpr QLatin1StringView demoMarker { ".heatboard-demo" };

} // namespace hb::files

namespace hb {
inline QString heatJournalPath(const DataRoot &root)
{
    return root.data(files::heatJournal);
}
} // namespace hb
