// A tab or a line break in a racer's name (pasted from a spreadsheet, or put
// in the registry by hand): Set-Up refuses it, a registry that holds one holds
// up racing until it is mended, and the day's own files never take it apart.

#include "event/core/GroupFiles.h"
#include "event/record/DayStand.h"
#include "event/record/ProgrammeProgress.h"
#include "event/registry/EntryChecks.h"
#include "event/registry/LateChanges.h"
#include "event/registry/NameCharacters.h"
#include "event/registry/RegistryEditor.h"
#include "event/scoring/HeatRecording.h"
#include "files/DataFiles.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

// The programme's name as the late changes file writes it at the start of a line, and as
// withdrawnEntrants looks it up.
const QString Groups = QStringLiteral("Groups 1-4");
const QString Late = QStringLiteral("system/latechanges.txt");

// Eight Groups 1-4 racers and seven of the Open Class, in the registry's own
// form; `bob` is written for BOB's name as it stands.
QByteArray registryWith(const QByteArray &bob)
{
    // Only the second row takes the given name, still as car 2 in group 1. The other rows stay
    // fixed, so a test can compare the whole file with registryWith of the mended name and catch a
    // change to anybody else.
    QByteArray r;
    const char *groups[] = { "ANN", "BOB", "CY", "DEE", "ED", "FAY", "GUS", "HAL" };
    for (int i = 0; i < 8; ++i)
        r += "\"" + (i == 1 ? bob : QByteArray(groups[i])) + "\",\"" + QByteArray::number(i + 1) + "\",1\r\n";
    for (int i = 0; i < 7; ++i)
        r += "\"OPEN " + QByteArray(1, char('A' + i)) + "\",\"" + QByteArray::number(20 + i) + "\",5\r\n";
    return r;
}

} // namespace

TEST(ControlCharacterNames, SetUpTrimsATypedNameAndRefusesOneHoldingATabOrALineBreak)
{
    // The literals with \x01 and \x7f are written in two pieces because a hex escape takes in as
    // many hex digits as follow it: joined, the B and E of BELL would become part of the escape.
    const struct {
        const char *typed;
        const char *stored; // nullptr: refused
        const char *words; // in the refusal
    } cases[] = {
        { "ANN\tBELL", nullptr, "a tab" },
        { "ANN\rBELL", nullptr, "a line break" },
        { "ANN\nBELL", nullptr, "a line break" },
        { "ANN\r\n\tBELL", nullptr, "a tab and a line break" },
        { "ANN\x01"
          "BELL",
            nullptr, "a control character" },
        { "ANN\x7f"
          "BELL",
            nullptr, "a control character" },
        { "  ann bell ", "ANN BELL", "" },
        { "CY BELL\t", "CY BELL", "" }, // a spreadsheet's cell brings its tab along
        { "\r\nDEE BELL\r\n", "DEE BELL", "" },
        { "MARY - ANN", "MARY - ANN", "" },
    };
    // One root and one editor serve the whole table, so the registry grows by a row with each
    // accepted name. That is why the bytes to compare with are read afresh for each case.
    test::TestRoot root;
    root.write(QString(files::registry), registryWith("BOB"));
    RegistryEditor editor(root.root());
    ASSERT_TRUE(editor.load().done());
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
        const QByteArray before = root.read(QString(files::registry));
        // Car 30 is entered for four different racers in turn and accepted each time, so a shared
        // car number does not refuse an entry here. The second try below, with car 31, can thus
        // only fail on the name.
        const EditOutcome entered = editor.enter(QString::fromLatin1(c.typed), QStringLiteral("30"));
        if (!c.stored) {
            EXPECT_EQ(entered.status, EditOutcome::Status::Refused);
            EXPECT_EQ(entered.refusedBox, EntryBox::Name);
            EXPECT_TRUE(entered.note.contains(QString::fromLatin1(c.words))) << entered.note.toStdString();
            EXPECT_TRUE(entered.note.contains(QStringLiteral("spreadsheet"))) << entered.note.toStdString();
            EXPECT_EQ(root.read(QString(files::registry)), before);
            // Replace says the same.
            ASSERT_TRUE(editor.pick(QStringLiteral("CY")).found);
            const EditOutcome replaced = editor.replace(QString::fromLatin1(c.typed), QStringLiteral("3"));
            EXPECT_EQ(replaced.status, EditOutcome::Status::Refused);
            // The two notes may differ from " Nothing" on, where each tells what was left undone.
            // Were that word missing, indexOf would give -1 and left(-1) the whole note, so the
            // check would grow stricter and not pass by accident.
            EXPECT_TRUE(
                replaced.note.startsWith(entered.note.left(entered.note.indexOf(QStringLiteral(" Nothing")))))
                << replaced.note.toStdString();
            EXPECT_EQ(root.read(QString(files::registry)), before);
            continue;
        }
        ASSERT_TRUE(entered.done()) << entered.note.toStdString();
        EXPECT_EQ(
            root.read(QString(files::registry)), before + "\"" + QByteArray(c.stored) + "\",\"30\",1\r\n");
        // The trimmed name is the one another entry is compared with.
        EXPECT_EQ(editor.enter(QString::fromLatin1(c.typed), QStringLiteral("31")).status,
            EditOutcome::Status::Refused);
    }
}

TEST(ControlCharacterNames, AHandEditedNameIsNamedWithTheMendAndHoldsUpItsProgrammeOnly)
{
    test::TestRoot root;
    // The racer with the tab is in group 1, so he holds up Groups 1-4. The Open Class racers in
    // the same file have plain names, and their programme must stay free to race.
    root.write(QString(files::registry), registryWith("BOB\tBY"));
    const QByteArray asEdited = root.read(QString(files::registry));

    const QStringList named = registryNameProblems(root.root());
    ASSERT_EQ(named.size(), 1);
    EXPECT_TRUE(named[0].startsWith(QStringLiteral("Racer BOB[tab]BY (car 2) has a tab in the name")))
        << named[0].toStdString();
    EXPECT_TRUE(named[0].contains(QStringLiteral("Groups 1-4 are not raced until it is mended")));
    EXPECT_TRUE(named[0].contains(QStringLiteral("In Set-Up pick the racer")));
    EXPECT_TRUE(named[0].contains(QStringLiteral("press Replace")));
    EXPECT_TRUE(namesHoldingUpRacing(root.root(), Programme::Groups14)
                    .startsWith(QStringLiteral("Groups 1-4 cannot be raced yet: the name of racer BOB[tab]BY "
                                               "holds a tab")));
    EXPECT_TRUE(namesHoldingUpRacing(root.root(), Programme::OpenClass).isEmpty());

    // Set-Up reads the name as it stands, names it, and offers it with a blank for the mend.
    RegistryEditor editor(root.root());
    // Loading writes the Set-Up list with the tab still in the name but leaves the registry's
    // bytes alone. The mend comes from the user's Replace, not from opening Set-Up.
    const EditOutcome loaded = editor.load();
    EXPECT_TRUE(loaded.notice.join(u'\n').contains(named[0])) << loaded.notice.join(u'\n').toStdString();
    EXPECT_EQ(root.read(QString(files::registry)), asEdited);
    EXPECT_TRUE(root.read(QStringLiteral("SetUp/Group11.dat")).contains("\"BOB\tBY - 2\""));
    const PickedRacer picked = editor.pick(QStringLiteral("BOB\tBY"));
    ASSERT_TRUE(picked.found);
    // The name comes back with the tab already turned into a blank, so pressing Replace on what is
    // offered, with nothing retyped, is enough to mend the registry.
    EXPECT_EQ(picked.name, QStringLiteral("BOB BY"));
    EXPECT_TRUE(picked.note.contains(QStringLiteral("holds a tab"))) << picked.note.toStdString();
    ASSERT_TRUE(editor.replace(picked.name, picked.carNumber).done());
    EXPECT_EQ(root.read(QString(files::registry)), registryWith("BOB BY"));
    EXPECT_TRUE(registryNameProblems(root.root()).isEmpty());
    EXPECT_TRUE(namesHoldingUpRacing(root.root(), Programme::Groups14).isEmpty());

    // Many such names: five are named, the rest counted.
    QByteArray many;
    // Eight names, "R", a tab and a digit from 0 to 7, all in group 5. Five get a line of their
    // own and the sixth line counts the remaining 8 - 5 = 3.
    for (int i = 0; i < 8; ++i)
        many += "\"R\t" + QByteArray::number(i) + "\",\"" + QByteArray::number(i + 1) + "\",5\r\n";
    root.write(QString(files::registry), many);
    const QStringList lines = registryNameProblems(root.root());
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("the Open Class heats are not raced")));
    EXPECT_EQ(lines[5].left(19), QStringLiteral("3 more racers have "));
    EXPECT_TRUE(namesHoldingUpRacing(root.root(), Programme::OpenClass)
                    .contains(QStringLiteral("the names of racers R[tab]0, R[tab]1")));
}

// Its lanes are split by tabs: a tie-breaker's or a final's heat naming such a
// racer would come back as other lanes.
TEST(ControlCharacterNames, TheStateFileIsLeftAsItWasRatherThanWrittenWithATabInALane)
{
    test::TestRoot root;
    DayStand good;
    good.underWay = true;
    good.stage = DayStage::TieBreakers;
    good.heatCount = 3;
    good.heats = { { QStringLiteral("ANN - 1"), QStringLiteral("CY - 3"), QString() } };
    // This good file is the baseline: each refused write below must leave exactly these bytes, so
    // a day under way can still be taken up from its last sound state.
    ASSERT_TRUE(writeDayStand(root.root(), good));
    const QByteArray written = root.read(QString(files::raceDayState));

    for (const QString &name :
        { QStringLiteral("BOB\tBY - 2"), QStringLiteral("BOB\nBY - 2"), QStringLiteral("BOB\rBY - 2") }) {
        SCOPED_TRACE(name.toStdString());
        // Starts from the good state and adds one heat, so the name in its middle lane is the only
        // reason to refuse. Line breaks are tried as well as the tab.
        DayStand tie = good;
        tie.heats.push_back({ QStringLiteral("ANN - 1"), name, QStringLiteral("CY - 3") });
        const Status s = writeDayStand(root.root(), tie);
        ASSERT_FALSE(s);
        EXPECT_TRUE(s.error().text().contains(QStringLiteral("raceday.state")));
        // The message shows the control character in words within brackets, as in BOB[tab]BY, so
        // only the parts around it are compared. It must also name the file and the place where
        // the name is mended.
        EXPECT_TRUE(s.error().text().contains(QStringLiteral("BOB[")) && s.error().text().contains(u"BY - 2"))
            << s.error().text().toStdString();
        EXPECT_TRUE(s.error().text().contains(QStringLiteral("Set-Up"))) << s.error().text().toStdString();
        EXPECT_EQ(root.read(QString(files::raceDayState)), written);

        // The same name in the second lane of a heat still pending must be refused too: the names
        // checked are not only those in the list of heats.
        DayStand pending = good;
        pending.pendingHeat = PendingHeat {};
        pending.pendingHeat->outcome.lanes[1] = { name, QStringLiteral("2.31"), QStringLiteral("236.1"), 1 };
        EXPECT_FALSE(writeDayStand(root.root(), pending));
        EXPECT_EQ(root.read(QString(files::raceDayState)), written);
    }
}

// A day begun before names were checked: BOB's name holds a tab and he has
// raced. Mended by Replace without renaming his raced heats, he is withdrawn
// under the name his heats carry, and every start after knows him so.
TEST(ControlCharacterNames, AWithdrawalUnderANameWithATabIsKnownAtEveryStart)
{
    test::TestRoot root;
    root.write(QString(files::registry), registryWith("BOB\tBY"));
    RegistryEditor editor(root.root());
    ASSERT_TRUE(editor.load().done());
    const Result<std::vector<HeatLanes>> heats = scheduledHeats(root.root(), Programme::Groups14);
    ASSERT_TRUE(heats);
    // Makes sure of the draw the rest depends on: BOB is in heat 2, so recording heats 1 to 3
    // means that he has raced. Without a recorded heat of his there would be nothing to withdraw
    // him from.
    ASSERT_EQ((*heats)[0][1], QStringLiteral("CY - 3"));
    ASSERT_EQ((*heats)[1][0], QStringLiteral("BOB\tBY - 2"));
    for (int k = 0; k < 3; ++k) {
        HeatOutcome h;
        for (size_t l = 0; l < 3; ++l)
            h.lanes[l]
                = { (*heats)[size_t(k)][l], QStringLiteral("2.%1").arg(30 + l), QStringLiteral("100.0") };
        ASSERT_TRUE(recordHeat(root.root(), grp14ResultsPath(root.root()), h));
    }

    ASSERT_TRUE(editor.pick(QStringLiteral("BOB\tBY")).found);
    // No time is passed to replace, so the raced heats are not renamed. The old name, with its
    // tab, counts as withdrawn and the new one as another entrant.
    const EditOutcome mended = editor.replace(QStringLiteral("BOB BY"), QStringLiteral("2"));
    ASSERT_TRUE(mended.done());
    EXPECT_TRUE(mended.notice.join(u' ').contains(QStringLiteral("BOB\tBY - 2 was withdrawn")))
        << mended.notice.join(u'\n').toStdString();
    // The set holds the name with a real tab although the file has %09 in its place. The escape is
    // undone on reading, and without that the name would not match the one in the heats.
    EXPECT_EQ(withdrawnEntrants(root.root(), Groups), QSet<QString> { QStringLiteral("BOB\tBY - 2") });
    const QByteArray late = root.read(Late);
    EXPECT_TRUE(late.contains("\twithdrawn\tBOB%09BY - 2\t")) << late.toStdString();
    const QByteArray heatFile = root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat"));

    // Two starts later nothing is withdrawn or added again.
    for (int start = 0; start < 2; ++start) {
        // A new editor on the same root stands for a new start of the program: what it knows of
        // the withdrawal it can only have from the files.
        RegistryEditor again(root.root());
        const EditOutcome loaded = again.load();
        EXPECT_FALSE(loaded.notice.join(u' ').contains(QStringLiteral("withdrawn")))
            << loaded.notice.join(u'\n').toStdString();
        EXPECT_EQ(root.read(Late), late);
        EXPECT_EQ(root.read(QStringLiteral("Groups1-4/Grp_RaceEvent.dat")), heatFile);
    }

    // Put back as he raced (by hand), he is entered again under that name.
    root.write(QString(files::registry), registryWith("BOB\tBY"));
    RegistryEditor back(root.root());
    const EditOutcome loaded = back.load();
    EXPECT_TRUE(loaded.notice.join(u' ').contains(
        QStringLiteral("BOB\tBY - 2 is entered in Groups 1-4 again after being withdrawn")))
        << loaded.notice.join(u'\n').toStdString();
    EXPECT_FALSE(withdrawnEntrants(root.root(), Groups).contains(QStringLiteral("BOB\tBY - 2")));
}

TEST(ControlCharacterNames, TheLateChangesKeepAnEntrantAsItStands)
{
    test::TestRoot root;
    // The percent sign is escaped along with the control characters. Otherwise the third entrant,
    // whose name really holds the text %09, would come back with a tab: written as %2509, it reads
    // as %09 again.
    const QList<LateChange> changes {
        { Groups, LateChange::Kind::Withdrawn, QStringLiteral("A\tB\r\nC - 1"), 4, { { 4, 2, 1 } } },
        { Groups, LateChange::Kind::Added, QStringLiteral("100% - 2"), 17, {} },
        { Groups, LateChange::Kind::Added, QStringLiteral("%09 - 3"), 23, {} },
    };
    ASSERT_TRUE(writeLateChanges(root.root(), changes));
    // The last field, here 4:2:1, is written only where the change has such an entry; the two
    // added entrants end after their number.
    EXPECT_EQ(root.read(Late),
        "Groups 1-4\twithdrawn\tA%09B%0D%0AC - 1\t4\t4:2:1\n"
        "Groups 1-4\tadded\t100%25 - 2\t17\n"
        "Groups 1-4\tadded\t%2509 - 3\t23\n");
    const Result<QList<LateChange>> read = readLateChanges(root.root());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3);
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ((*read)[i].entrant, changes[i].entrant) << i;
    // A line of an older file, without escapes, reads as it stands.
    root.write(Late, "Groups 1-4\twithdrawn\tANN - 1\t4\t4:1:0\n");
    EXPECT_EQ(withdrawnEntrants(root.root(), Groups), QSet<QString> { QStringLiteral("ANN - 1") });
}

TEST(ControlCharacterNames, ANameIsShownWithItsControlCharactersInWords)
{
    // A carriage return and line feed are shown one by one as [CR][LF] but named once, as a line
    // break. As blanks, a run shrinks to one and those at the ends go, so the fourth name becomes
    // plain "ANN BELL".
    const struct {
        const char *name;
        const char *shown;
        const char *asBlanks;
        const char *named;
    } cases[] = {
        { "ANN BELL", "ANN BELL", "ANN BELL", "" },
        { "ANN\tBELL", "ANN[tab]BELL", "ANN BELL", "a tab" },
        { "ANN\r\nBELL", "ANN[CR][LF]BELL", "ANN BELL", "a line break" },
        { "\tANN\t\tBELL\x01", "[tab]ANN[tab][tab]BELL[control character]", "ANN BELL",
            "a tab and a control character" },
        { "A\tB\nC\x02", "A[tab]B[LF]C[control character]", "A B C",
            "a tab, a line break and a control character" },
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(testing::PrintToString(std::string(c.name)));
        // An empty "named" text marks the row without control characters. The same column decides
        // the refusal at the end, so detection, wording and refusal cannot drift apart unnoticed.
        EXPECT_EQ(holdsControlCharacter(name), *c.named != '\0');
        EXPECT_EQ(controlCharactersShown(name), QString::fromLatin1(c.shown));
        EXPECT_EQ(controlCharactersAsBlanks(name), QString::fromLatin1(c.asBlanks));
        EXPECT_EQ(controlCharactersNamed(name), QString::fromLatin1(c.named));
        EXPECT_EQ(nameRefusal(name).isEmpty(), *c.named == '\0');
    }
}

// Set-Up's load and its save on leaving keep such a name as the file holds it.
TEST(ControlCharacterNames, ANameInTheRegistryIsReadAsItStandsAndNeverRewritten)
{
    // The last name begins with its tab. Typed into Set-Up it would be trimmed, but in a registry
    // edited by hand it must stay, since heats may already carry it.
    for (const char *bob : { "BOB\tBY",
             "BOB\x01"
             "BY",
             "\tBOB" }) {
        SCOPED_TRACE(testing::PrintToString(std::string(bob)));
        test::TestRoot root;
        const QByteArray edited = registryWith(bob);
        root.write(QString(files::registry), edited);
        RegistryEditor editor(root.root());
        ASSERT_TRUE(editor.load().done());
        // Index 1 is the second row of the registry: the names are offered in file order, with the
        // control character still in place.
        EXPECT_EQ(editor.names()[1], QString::fromLatin1(bob));
        EXPECT_TRUE(editor.leave().mayClose);
        EXPECT_EQ(root.read(QString(files::registry)), edited);
        EXPECT_TRUE(
            root.read(QStringLiteral("SetUp/Group11.dat")).contains("\"" + QByteArray(bob) + " - 2\""));
    }
}
