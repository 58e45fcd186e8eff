#include "files/DataFiles.h"
#include "files/DataRoot.h"

#include <gtest/gtest.h>

#include <string>

using namespace hb;

namespace {

struct Named {
    QString path; // from the catalogue
    const char *expected; // as officials and their tools know it
};

} // namespace

// The names are written out here on purpose: a slip in the catalogue would
// otherwise move a file quietly, with every reader and writer following it.
TEST(DataFiles, EveryFileKeepsItsNameInAFolderOfTheTree)
{
    const Named dataFiles[] = {
        { files::siteSettings, "system/setup.ini" },
        { files::raceControlSettings, "system/RaceControlSetup.ini" },
        { files::registry, "system/patrol_info.dat" },
        { files::raceDayLog, "system/raceday.log" },
        { files::rootLock, "system/heatboard.lock" },
        { files::groupNameList(1), "SetUp/Group1.dat" },
        { files::groupNameList(4), "SetUp/Group4.dat" },
        { files::groupRoster(1), "SetUp/Group11.dat" },
        { files::groupRoster(5), "SetUp/Group55.dat" },
        { files::groupRacers, "SetUp/Group_Racers.dat" },
        { files::noGroupFlags, "SetUp/NoGroup25.dat" },
        { files::groupsHeats, "Groups1-4/Grp_RaceEvent.dat" },
        { files::groupsLaneSheet, "Groups1-4/Grp_EventPrint.dat" },
        { files::groupsLastHeat, "Groups1-4/Grp14Race.dat" },
        { files::groupsResults, "Groups1-4/Grp14Results.dat" },
        { files::groupsInfo, "Groups1-4/Grp14Info.dat" },
        { files::groupsRaceTimes, "Groups1-4/GrpRaceTime.dat" },
        { files::groupsStandings, "Groups1-4/Grp14Stand.dat" },
        { files::groupsStandingsTie, "Groups1-4/Grp14StandTie.dat" },
        { files::tiesResults, "Groups1-4/GrpTiesResults.dat" },
        { files::tieList(3), "Groups1-4/Grp3Tie.dat" },
        { files::tieRaces(1, 1), "Groups1-4/Grp1TieRaces.dat" },
        { files::tieRaces(2, 2), "Groups1-4/Grp22ndTieRaces.dat" },
        { files::tieRaces(4, 3), "Groups1-4/Grp43rdTieRaces.dat" },
        { files::openClassNameList, "OpenClass/OC_Group.dat" },
        { files::openClassRacers, "OpenClass/OC_Racers.dat" },
        { files::openClassHeats, "OpenClass/OC_RaceEvent.dat" },
        { files::openClassLaneSheet, "OpenClass/OC_EventPrint.dat" },
        { files::openClassResults, "OpenClass/OC_Results.dat" },
        { files::openClassInfo, "OpenClass/OC_Info.dat" },
        { files::openClassRaceTimes, "OpenClass/OC_RaceTime.dat" },
        { files::openClassStandings, "OpenClass/OC_Stand.dat" },
        { files::overallEntrants, "OverAll/Grp_Overall.dat" },
        { files::overallRaces, "OverAll/Grp_Overall_Races.dat" },
        { files::overallResults, "OverAll/Grp_Overall_Results.dat" },
        { files::overallTimes, "OverAll/OverallTimes.dat" },
        { files::overallStandings, "OverAll/Grp_Overall_Standings.dat" },
        { files::resultsLog, "RaceResults/raceresults.dat" },
    };
    const Named rootFiles[] = {
        { files::soundClip(QStringLiteral("crash")), "WavFiles/crash.wav" },
        { files::manualPdf, "Docs/Heatboard_Manual.pdf" },
    };
    const DataRoot root(QStringLiteral("/r"));
    auto inTree = [](const QString &relativeToRoot) {
        return DataRoot::folders().contains(relativeToRoot.section(u'/', 0, -2));
    };
    for (const Named &f : dataFiles) {
        EXPECT_EQ(f.path.toStdString(), f.expected);
        EXPECT_EQ(root.data(f.path).toStdString(), std::string("/r/data/") + f.expected);
        EXPECT_TRUE(inTree(QStringLiteral("data/") + f.path)) << f.expected;
    }
    for (const Named &f : rootFiles) {
        EXPECT_EQ(f.path.toStdString(), f.expected);
        EXPECT_TRUE(inTree(f.path)) << f.expected;
    }
    EXPECT_EQ(QString(files::demoMarker).toStdString(), ".heatboard-demo");
    EXPECT_EQ(DataRoot::folders().join(u' ').toStdString(),
        "data/system data/SetUp data/Groups1-4 data/OpenClass data/OverAll data/RaceResults WavFiles Docs");
}
