#include "event/registry/Entrant.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/Rosters.h"

#include <gtest/gtest.h>

using namespace hb;

// Each stored form of a car number (as typed into an older registry or by
// hand) in both forms: the heats write it as a whole number, the rosters as
// it stands. The names include one holding " - " and one empty.
TEST(Entrant, TheHeatsWriteTheCarAsANumberAndTheRostersAsStored)
{
    const struct {
        const char *name;
        const char *car;
        const char *heatText;
        const char *rosterText;
    } cases[] = {
        { "JANE ROE", "12", "JANE ROE - 12", "JANE ROE - 12" },
        { "JANE ROE", "012", "JANE ROE - 12", "JANE ROE - 012" },
        { "JANE ROE", "07", "JANE ROE - 7", "JANE ROE - 07" },
        { "JANE ROE", "0", "JANE ROE - ", "JANE ROE - 0" },
        { "JANE ROE", "", "JANE ROE - ", "JANE ROE - " },
        { "JANE ROE", " 7", "JANE ROE - 7", "JANE ROE -  7" },
        { "JANE ROE", "+7", "JANE ROE - 7", "JANE ROE - +7" },
        { "JANE ROE", "-3", "JANE ROE - -3", "JANE ROE - -3" },
        { "JANE ROE", "2.5", "JANE ROE - 3", "JANE ROE - 2.5" },
        { "JANE ROE", "12A", "JANE ROE - 12", "JANE ROE - 12A" },
        { "JANE ROE", "A12", "JANE ROE - ", "JANE ROE - A12" },
        { "JANE ROE", "99999", "JANE ROE - 99999", "JANE ROE - 99999" },
        { "MARY - ANN", "4", "MARY - ANN - 4", "MARY - ANN - 4" },
        { "MARY - ANN", "04", "MARY - ANN - 4", "MARY - ANN - 04" },
        { "", "5", " - 5", " - 5" },
    };
    for (const auto &c : cases) {
        const Entrant e { QString::fromLatin1(c.name), QString::fromLatin1(c.car) };
        SCOPED_TRACE(std::string(c.name) + " / \"" + c.car + "\"");
        EXPECT_EQ(e.heatText(), QString::fromLatin1(c.heatText));
        EXPECT_EQ(e.rosterText(), QString::fromLatin1(c.rosterText));
        // Either form splits back into the racer's whole name.
        EXPECT_EQ(Entrant::parse(e.rosterText()), e);
        EXPECT_EQ(Entrant::parse(e.heatText()).name, e.name);
    }
}

TEST(Entrant, ATextIsSplitAtItsLastDash)
{
    const struct {
        const char *text;
        const char *name;
        const char *car;
    } cases[] = {
        { "JANE ROE - 12", "JANE ROE", "12" },
        { "JANE ROE - 012", "JANE ROE", "012" },
        { "MARY - ANN - 4", "MARY - ANN", "4" },
        { "A - B - C - 9", "A - B - C", "9" },
        { "JANE ROE - ", "JANE ROE", "" },
        { "MARY - ANN - ", "MARY - ANN", "" },
        { "JANE ROE", "JANE ROE", "" }, // no " - " at all: all name
        { "JANE ROE -12", "JANE ROE -12", "" },
        { "JANE-ROE-12", "JANE-ROE-12", "" },
        { " - 5", "", "5" },
        { "", "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Entrant e = Entrant::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(e.name, QString::fromLatin1(c.name));
        EXPECT_EQ(e.car, QString::fromLatin1(c.car));
    }
}

// A hand-edited registry keeps its car numbers' forms: the heat file names the
// racer with the car as a number, the roster files as the registry holds it.
TEST(Entrant, AHandEditedCarNumberIsWrittenInEachFileInItsOwnForm)
{
    Registry r;
    const char *cars[] = { "012", " 7", "+8", "2.5", "10", "11", "12A" };
    for (int i = 0; i < 7; ++i)
        r.push_back({ QStringLiteral("R%1").arg(i), QString::fromLatin1(cars[i]), 1 });
    r[4].name = QStringLiteral("MARY - ANN");

    const ScheduleFiles schedule = composeSchedule(r, QStringLiteral("T"), QStringLiteral("S"));
    EXPECT_TRUE(schedule.heatFile.startsWith("\"R0 - 12\",\"R2 - 8\",\"R6 - 12\",0,2,6\r\n"
                                             "\"R1 - 7\",\"R3 - 3\",\"R0 - 12\",1,3,0\r\n"
                                             "\"R2 - 8\",\"MARY - ANN - 10\",\"R1 - 7\",2,4,1\r\n"))
        << schedule.heatFile.left(200).toStdString();

    const RosterFiles rosters = composeRosterFiles(r, summarizeRosters(r));
    EXPECT_EQ(rosters.rosterText[0],
        QByteArray("\"R0 - 012\"\r\n\"R1 -  7\"\r\n\"R2 - +8\"\r\n\"R3 - 2.5\"\r\n\"MARY - ANN - 10\"\r\n"
                   "\"R5 - 11\"\r\n\"R6 - 12A\"\r\n"));
    EXPECT_EQ(summarizeRosters(r).boxLines[0].first(), QStringLiteral("R0 - 012"));
}
