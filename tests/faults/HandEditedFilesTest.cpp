// Files an official opened and saved in a text editor: a byte-order mark, UTF-8,
// a character the files cannot hold, LF line ends, no line end after the last
// line. Through the program's real start and readers: nobody's heat goes
// missing, a UTF-8 file is converted once with a word, and a character outside
// the files' set is named, never changed.

#include "FaultFixtures.h"

#include "app/Startup.h"
#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "event/scoring/GroupResults.h"
#include "files/TextFile.h"

#include "support/GuiHelpers.h"
#include "support/StartedWork.h"
#include "support/TestRoot.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

const QByteArray Mark("\xEF\xBB\xBF");

// faultRegistry() with its first racer called ZOË (Latin-1, as the files hold it).
QByteArray registryWithZoe()
{
    return faultRegistry().replace("\"ANN\"", "\"ZO\xCB\"");
}

// The registry's first lines as an editor may save them; `e` is the E with
// diaeresis in the editor's encoding.
QByteArray editedRegistry(const QByteArray &e, const QByteArray &lineEnd)
{
    return "\"ZO" + e + "\",\"1\",1" + lineEnd + "\"BOB\",\"2\",1" + lineEnd + "\"CAL\",\"3\",1";
}

// Two heats of Groups 1-4; the first racer is ZOË - 1.
QByteArray editedResults(const QByteArray &e, const QByteArray &lineEnd)
{
    return "\"ZO" + e + " - 1\",\"DEB - 4\",\"GUS - 7\",\"3.00\",\"3.10\",\"3.20\"" + lineEnd
        + "\"BOB - 2\",\"EVE - 5\",\"HAL - 8\",\"3.01\",\"3.11\",\"3.21\"";
}

struct HandEdit {
    const char *what;
    const char *file; // under data/
    QByteArray content;
    // What the start tells the official of the file: "" nothing, else words it contains.
    const char *told;
    bool usable; // read as the official meant it, rather than refused in words
};

void PrintTo(const HandEdit &e, std::ostream *os)
{
    *os << e.file << ", " << e.what;
}

const QByteArray Latin1E("\xCB"), Utf8E("\xC3\x8B"), NotLatin1("\xC5\x81"); // Ë, Ë, Ł

const HandEdit edits[] = {
    { "as Heatboard writes it", "system/patrol_info.dat", editedRegistry(Latin1E, "\r\n") + "\r\n", "",
        true },
    { "a byte-order mark", "system/patrol_info.dat", Mark + editedRegistry(Latin1E, "\r\n") + "\r\n", "",
        true },
    { "UTF-8", "system/patrol_info.dat", editedRegistry(Utf8E, "\r\n") + "\r\n", "UTF-8", true },
    { "UTF-8 with a mark, LF, no last line end", "system/patrol_info.dat", Mark + editedRegistry(Utf8E, "\n"),
        "UTF-8", true },
    { "a character outside Latin-1", "system/patrol_info.dat", editedRegistry(NotLatin1, "\r\n"), "\xC5\x81",
        false },
    { "as Heatboard writes it", "Groups1-4/Grp14Results.dat", editedResults(Latin1E, "\r\n") + "\r\n", "",
        true },
    { "a byte-order mark", "Groups1-4/Grp14Results.dat", Mark + editedResults(Latin1E, "\r\n") + "\r\n", "",
        true },
    { "LF line ends", "Groups1-4/Grp14Results.dat", editedResults(Latin1E, "\n") + "\n", "", true },
    { "no line end after the last line", "Groups1-4/Grp14Results.dat", editedResults(Latin1E, "\r\n"), "",
        true },
    { "UTF-8 with a mark", "Groups1-4/Grp14Results.dat", Mark + editedResults(Utf8E, "\r\n") + "\r\n",
        "UTF-8", true },
    { "a character outside Latin-1", "Groups1-4/Grp14Results.dat", editedResults(NotLatin1, "\r\n"),
        "\xC5\x81", false },
};

// The GrpRaceTime.dat line of a racer, or empty.
QByteArray raceTimeLine(const TestRoot &t, const QByteArray &entrant)
{
    for (const QByteArray &line : t.read(QStringLiteral("Groups1-4/GrpRaceTime.dat")).split('\n')) {
        if (line.startsWith('"' + entrant + ' '))
            return line;
    }
    return {};
}

} // namespace

class HandEditedFiles : public ::testing::TestWithParam<HandEdit> { };

TEST_P(HandEditedFiles, AreReadAsMeantOrRefusedInWords)
{
    const HandEdit &e = GetParam();
    const QString file = QString::fromLatin1(e.file);
    const bool registry = file.endsWith(QLatin1String("patrol_info.dat"));
    TestRoot t;
    writeRegistryAndRosters(t.root());
    if (!registry) {
        ASSERT_TRUE(writeFileAtomic(registryPath(t.root()), registryWithZoe()));
    }
    t.write(file, e.content);
    // The manual is there already: its first writing is not what is tested.
    QFile(t.root().path(QStringLiteral("Docs/Heatboard_Manual.pdf"))).open(QIODevice::WriteOnly);

    // The program's start: what it says goes to the main menu.
    FakeClock clock;
    DayWork context;
    context.clock = &clock;
    StartupOptions options;
    options.root = t.root();
    const QString told = startWork(context, options).join(u'\n');
    const QString name = file.section(u'/', -1);
    if (*e.told == '\0') {
        EXPECT_FALSE(told.contains(name)) << told.toStdString();
    } else {
        EXPECT_TRUE(told.contains(name)) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(e.told))) << told.toStdString();
    }
    if (!e.usable) { // left as the official saved it, to be put right by hand
        EXPECT_EQ(t.read(file), e.content);
    }

    // The set-up window's load, and ReCalc's scores.
    const Result<SetupView> view = LoadRegistry(t.root(), registryPath(t.root()), QStringLiteral("now"));
    const AggregateOutcome scores = aggregateGroupResults(context);
    if (registry) {
        ASSERT_EQ(view.ok(), e.usable);
        if (!e.usable) {
            EXPECT_TRUE(view.error().text().contains(name));
            EXPECT_TRUE(view.error().text().contains(QString::fromUtf8(e.told)));
            return;
        }
        ASSERT_GE(view->registry.size(), 3u);
        EXPECT_EQ(view->registry[0].name, QStringLiteral("ZO\u00CB"));
        EXPECT_EQ(view->registry[0].carNumber, QStringLiteral("1"));
        EXPECT_EQ(view->registry[2].name, QStringLiteral("CAL"));
        // Said once: the load finds the file in the files' own form.
        EXPECT_FALSE(view->problems.join(u' ').contains(QStringLiteral("UTF-8")));
        EXPECT_TRUE(t.read(QStringLiteral("SetUp/Group11.dat")).startsWith("\"ZO\xCB - 1\""));
        EXPECT_FALSE(t.read(file).contains(Utf8E)) << "left in UTF-8";
        return;
    }
    ASSERT_TRUE(view.ok());
    if (!e.usable) {
        EXPECT_FALSE(scores.scoresWritten);
        EXPECT_TRUE(scores.problems.join(u' ').contains(name)) << scores.problems.join(u'\n').toStdString();
        EXPECT_TRUE(scores.problems.join(u' ').contains(QString::fromUtf8(e.told)));
        return;
    }
    ASSERT_TRUE(scores.scoresWritten);
    EXPECT_TRUE(raceTimeLine(t, "ZO\xCB - 1").contains("\"3.00\""))
        << t.read("Groups1-4/GrpRaceTime.dat").toStdString();
    EXPECT_TRUE(raceTimeLine(t, "BOB - 2").contains("\"3.01\""));
    EXPECT_TRUE(raceTimeLine(t, "HAL - 8").contains("\"3.21\""));
    EXPECT_FALSE(scores.problems.join(u' ').contains(name)) << scores.problems.join(u'\n').toStdString();
    EXPECT_FALSE(t.read(file).contains(Utf8E)) << "left in UTF-8";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, HandEditedFiles, ::testing::ValuesIn(edits), [](const ::testing::TestParamInfo<HandEdit> &info) {
        std::string n = std::to_string(info.index) + '_' + info.param.file + '_' + info.param.what;
        for (char &c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// An editor saves the results in UTF-8 while the console is open: the next
// heat rewrites the file in the files' own form before its record is added,
// and the console says so.
TEST(HandEditedFilesWhileRacing, AResultsFileSavedAsUtf8IsConvertedBeforeAHeatIsAdded)
{
    TestRoot t;
    t.seed();
    writeRegistryAndRosters(t.root());
    ASSERT_TRUE(writeFileAtomic(registryPath(t.root()), registryWithZoe()));
    ASSERT_TRUE(LoadRegistry(t.root(), registryPath(t.root()), QStringLiteral("now")).ok());
    SimulatedConsole console(t.root());
    click(console.window(), QStringLiteral("CMDgrp14"));
    ASSERT_EQ(console.context.racingDay().state().heatLane(1, 1), QStringLiteral("ZO\u00CB - 1"));
    console.race({ 3000, 3100, 3200 });
    const QByteArray first = t.read(QStringLiteral("Groups1-4/Grp14Results.dat"));
    ASSERT_TRUE(first.startsWith("\"ZO\xCB - 1\""));

    QByteArray utf8 = first;
    t.write(QStringLiteral("Groups1-4/Grp14Results.dat"), Mark + utf8.replace("\xCB", "\xC3\x8B"));
    console.race({ 3300, 3400, 3500 });

    const QString problems = console.window()->problemText();
    EXPECT_TRUE(problems.contains(QStringLiteral("Grp14Results.dat"))) << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("UTF-8")));
    const QByteArray now = t.read(QStringLiteral("Groups1-4/Grp14Results.dat"));
    EXPECT_TRUE(now.startsWith(first)) << now.toStdString();
    EXPECT_EQ(now.count('\n'), 2);
    EXPECT_FALSE(now.contains("\xC3\x8B"));
    EXPECT_FALSE(now.startsWith(Mark));
}
