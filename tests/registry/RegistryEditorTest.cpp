#include "event/registry/RegistryEditor.h"
#include "support/TestRoot.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace hb;
using Outcome = EditOutcome::Status;

namespace {

const QByteArray Seven = "\"ANN\",\"1\",1\r\n\"OLA\",\"0\",5\r\n\"BOB\",\"07\",1\r\n\"CY\",\"3\",1\r\n"
                         "\"DEE\",\"4\",2\r\n\"PIP\",\"9\",5\r\n\"ED\",\"5\",2\r\n\"FAY\",\"6\",2\r\n"
                         "\"GUS\",\"012\",1\r\n";
const QString Stamp = QStringLiteral("1/21/07   1:45:02 PM");

class RegistryEditorTest : public ::testing::Test {
protected:
    RegistryEditor &open(const QByteArray &registry = Seven)
    {
        m_root.write(QStringLiteral("system/patrol_info.dat"), registry);
        m_editor.setStamp(Stamp);
        m_loaded = m_editor.load();
        return m_editor;
    }
    QByteArray registryFile() const { return m_root.read(QStringLiteral("system/patrol_info.dat")); }

    test::TestRoot m_root;
    RegistryEditor m_editor { m_root.root() };
    EditOutcome m_loaded;
};

} // namespace

TEST_F(RegistryEditorTest, LoadGivesTheRacersCountsHeatsAndProblems)
{
    open();
    EXPECT_EQ(m_loaded.status, Outcome::Done);
    EXPECT_TRUE(m_loaded.listChanged);
    EXPECT_TRUE(m_loaded.rebuilt);
    ASSERT_EQ(m_loaded.notice.size(), 3) << m_loaded.notice.join(u'\n').toStdString();
    EXPECT_TRUE(m_loaded.notice[1].startsWith(QStringLiteral("Racer BOB has car number \"07\"")));
    EXPECT_EQ(m_editor.names(), QStringList({ "ANN", "OLA", "BOB", "CY", "DEE", "PIP", "ED", "FAY", "GUS" }));
    const RosterSummary &r = m_editor.rosters();
    EXPECT_EQ(std::vector<int>(r.groupCount, r.groupCount + ClassCount), std::vector<int>({ 4, 3, 0, 0, 2 }));
    EXPECT_EQ(r.boxLines[1], QStringList({ "DEE - 4", "ED - 5", "FAY - 6" }));
    EXPECT_TRUE(r.checkPasses);
    EXPECT_FALSE(m_editor.tooFewForGroupHeats());
    EXPECT_TRUE(m_editor.tooFewForOpenHeats());
    EXPECT_EQ(m_editor.groupHeats(), 14);
    EXPECT_EQ(m_editor.openHeats(), 0);
    EXPECT_EQ(m_editor.group(), 1);
    EXPECT_TRUE(m_editor.isWritable());
}

struct Entry {
    const char16_t *name;
    const char *car;
    int group;
    EntryBox refused; // None: stored
    const char16_t *note; // exactly what the note beside the boxes says
    const char *stored; // the record the file ends with after the entry
};

TEST_F(RegistryEditorTest, EntriesAreStoredOrRefusedInWords)
{
    const Entry entries[] = {
        { u"jane roe", "55", 3, EntryBox::None, u"", "\"JANE ROE\",\"55\",3\r\n" },
        { u"kit", "017", 5, EntryBox::None,
            u"Car number \"017\" was stored as 17, the form in which the heats show it.",
            "\"KIT\",\"17\",5\r\n" },
        { u"Jane Roe", "6", 1, EntryBox::Name,
            u"A racer named JANE ROE is already entered; give this racer another name. Nothing was entered.",
            nullptr },
        { u"", "6", 1, EntryBox::Name,
            u"Type the racer's name: the Racer Name box is empty. Nothing was entered.", nullptr },
        { u"   ", "6", 1, EntryBox::Name,
            u"Type the racer's name: the Racer Name box is empty. Nothing was entered.", nullptr },
        { u"delete", "6", 1, EntryBox::Name,
            u"A racer cannot be named \"DELETE\": the registry leaves out every entry named DELETE or NO "
            u"CAR, "
            u"so this one would not be kept. Nothing was entered.",
            nullptr },
        { u"no car", "6", 1, EntryBox::Name,
            u"A racer cannot be named \"NO CAR\": the registry leaves out every entry named DELETE or NO "
            u"CAR, "
            u"so this one would not be kept. Nothing was entered.",
            nullptr },
        { u"BIG \"AL\"", "6", 1, EntryBox::Name,
            u"A racer's name cannot hold a double quote (\"); the registry file has no way to store one. "
            u"Nothing was entered.",
            nullptr },
        { u"\u0141UKASZ", "6", 1, EntryBox::Name,
            u"\"\u0141UKASZ\" cannot be stored: the character \"\u0141\" is not in the files' character set "
            u"(Latin-1). Please type the name with plain letters. Nothing was entered.",
            nullptr },
        { u"NEW ONE", "", 1, EntryBox::CarNumber,
            u"Type the car number: the Car Number box is empty. Nothing was entered.", nullptr },
        { u"NEW ONE", "1x", 1, EntryBox::CarNumber,
            u"\"1x\" is not a car number: type it in digits, such as 7. Nothing was entered.", nullptr },
        { u"NEW ONE", "7.5", 1, EntryBox::CarNumber,
            u"\"7.5\" cannot be a car number: car numbers are whole numbers from 1 to 99999. Nothing was "
            u"entered.",
            nullptr },
        { u"NEW ONE", "0", 1, EntryBox::CarNumber,
            u"\"0\" cannot be a car number: car numbers are whole numbers from 1 to 99999. Nothing was "
            u"entered.",
            nullptr },
        // A name is checked before its car number.
        { u"kit", "x", 1, EntryBox::Name,
            u"A racer named KIT is already entered; give this racer another name. Nothing was entered.",
            nullptr },
    };
    open();
    QByteArray expected = Seven;
    for (const Entry &e : entries) {
        const QString name = QString::fromUtf16(e.name);
        SCOPED_TRACE(name.toStdString() + " / " + e.car);
        m_editor.chooseGroup(e.group);
        const EditOutcome out = m_editor.enter(name, QString::fromLatin1(e.car));
        EXPECT_EQ(out.refusedBox, e.refused);
        EXPECT_EQ(out.note, QString::fromUtf16(e.note));
        if (e.stored)
            expected += e.stored;
        EXPECT_EQ(registryFile(), expected);
        EXPECT_EQ(out.status, e.stored ? Outcome::Done : Outcome::Refused);
        // Only a stored racer saves and rebuilds; a refusal leaves the lists as they are.
        EXPECT_EQ(out.listChanged, e.stored != nullptr);
        EXPECT_EQ(out.rebuilt, e.stored != nullptr);
    }
    EXPECT_EQ(m_editor.names().mid(9), QStringList({ "JANE ROE", "KIT" }));
    EXPECT_EQ(m_editor.rosters().groupCount[2], 1);
    EXPECT_EQ(m_editor.rosters().boxLines[4].last(), QStringLiteral("KIT - 17"));
    EXPECT_FALSE(m_editor.rosters().checkPasses); // Group 3 of one racer
}

TEST_F(RegistryEditorTest, ReplaceChangesOnlyThePickedRacerWhileItIsWhereItWasPicked)
{
    open();
    EditOutcome out = m_editor.replace(QStringLiteral("NEW"), QStringLiteral("1"));
    EXPECT_EQ(out.refusedBox, EntryBox::Name);
    EXPECT_EQ(out.note, QStringLiteral("Pick the racer to replace in the name list and press ENTER first."));

    m_editor.chooseGroup(3);
    const PickedRacer cy = m_editor.pick(QStringLiteral("CY"));
    EXPECT_TRUE(cy.found);
    EXPECT_EQ(cy.carNumber, QStringLiteral("3"));
    EXPECT_EQ(cy.group, 1);
    EXPECT_EQ(m_editor.group(), 1); // the picked racer's group is chosen
    EXPECT_FALSE(m_editor.pick(QStringLiteral("cy")).found); // the lookup is exact

    out = m_editor.replace(QStringLiteral("ann"), QStringLiteral("3"));
    EXPECT_EQ(out.refusedBox, EntryBox::Name);
    EXPECT_EQ(out.note, QStringLiteral("Another racer is already named ANN. Nothing was changed."));
    out = m_editor.replace(QStringLiteral("Delete"), QStringLiteral("3"));
    EXPECT_EQ(out.refusedBox, EntryBox::Name);
    EXPECT_TRUE(out.note.endsWith(QStringLiteral("would not be kept. Nothing was changed.")));
    out = m_editor.replace(QStringLiteral("cy"), QStringLiteral("zz"));
    EXPECT_EQ(out.refusedBox, EntryBox::CarNumber);
    EXPECT_TRUE(out.note.endsWith(QStringLiteral("Nothing was changed.")));
    EXPECT_EQ(registryFile(), Seven);

    // Its own name in another case is fine, and a second Replace changes the same racer.
    m_editor.chooseGroup(4);
    out = m_editor.replace(QStringLiteral("cy"), QStringLiteral("033"));
    EXPECT_EQ(out.status, Outcome::Done);
    EXPECT_EQ(out.note,
        QStringLiteral("Car number \"033\" was stored as 33, the form in which the heats show it."));
    EXPECT_TRUE(registryFile().contains(
        "\"ANN\",\"1\",1\r\n\"OLA\",\"0\",5\r\n\"BOB\",\"07\",1\r\n\"CY\",\"33\",4\r\n"));
    out = m_editor.replace(QStringLiteral("Cyd"), QStringLiteral("34"));
    EXPECT_EQ(out.status, Outcome::Done);
    EXPECT_TRUE(out.note.isEmpty());
    EXPECT_TRUE(registryFile().contains("\"BOB\",\"07\",1\r\n\"CYD\",\"34\",4\r\n"));

    // A deletion before the picked racer moves it: the pick no longer holds.
    m_editor.pick(QStringLiteral("CYD"));
    ASSERT_EQ(m_editor.remove(QStringLiteral("ANN")).status, Outcome::Done);
    const QByteArray afterDelete = registryFile();
    out = m_editor.replace(QStringLiteral("ZED"), QStringLiteral("2"));
    EXPECT_EQ(out.refusedBox, EntryBox::Name);
    EXPECT_EQ(registryFile(), afterDelete);
}

TEST_F(RegistryEditorTest, APickTakesTheLastMatchAndKeepsTheGroupForACodeOfNoGroup)
{
    open(Seven + "\"TWIN\",\"21\",2\r\n\"TWIN\",\"22\",8\r\n");
    m_editor.chooseGroup(3);
    const PickedRacer twin = m_editor.pick(QStringLiteral("TWIN"));
    EXPECT_TRUE(twin.found);
    EXPECT_EQ(twin.carNumber, QStringLiteral("22"));
    EXPECT_EQ(twin.group, 2); // the last match with a group code of a group
    EXPECT_EQ(m_editor.group(), 2);
    ASSERT_EQ(m_editor.replace(QStringLiteral("TWIN B"), QStringLiteral("22")).status, Outcome::Done);
    EXPECT_TRUE(registryFile().endsWith("\"TWIN\",\"21\",2\r\n\"TWIN B\",\"22\",2\r\n"));

    const PickedRacer nobody = m_editor.pick(QStringLiteral("NOBODY"));
    EXPECT_FALSE(nobody.found);
    EXPECT_EQ(nobody.group, 0);
}

TEST_F(RegistryEditorTest, DeleteTakesTheExactNameAndChoosesGroupOneAgain)
{
    open();
    m_editor.chooseGroup(3);
    EXPECT_EQ(m_editor.remove(QString()).status, Outcome::Ignored);
    EXPECT_EQ(m_editor.group(), 3);

    EditOutcome out = m_editor.remove(QStringLiteral("pip"));
    EXPECT_EQ(out.status, Outcome::Done);
    EXPECT_FALSE(out.listChanged); // nobody matched, nothing saved
    EXPECT_EQ(m_editor.group(), 1);
    EXPECT_EQ(registryFile(), Seven);

    out = m_editor.remove(QStringLiteral("PIP"));
    EXPECT_TRUE(out.rebuilt);
    QByteArray expected = Seven;
    expected.replace("\"PIP\",\"9\",5\r\n", "");
    EXPECT_EQ(registryFile(), expected);
    EXPECT_FALSE(m_editor.names().contains(QStringLiteral("PIP")));
    EXPECT_EQ(m_editor.rosters().boxLines[4], QStringList({ "OLA - 0" }));

    out = m_editor.removeAll();
    EXPECT_TRUE(out.rebuilt);
    EXPECT_EQ(registryFile(), QByteArray());
    EXPECT_TRUE(m_editor.names().isEmpty());
    EXPECT_EQ(m_editor.rosters().groups14Total(), 0);
    EXPECT_TRUE(m_editor.tooFewForGroupHeats());
    EXPECT_EQ(m_editor.groupHeats(), 0);
    EXPECT_FALSE(m_editor.rosters().checkPasses);
}

TEST_F(RegistryEditorTest, AnUnreadableRegistryIsNeverChanged)
{
    QDir().mkpath(registryPath(m_root.root()));
    m_root.write(QStringLiteral("SetUp/Group1.dat"), "KEPT\r\n");
    m_editor.setStamp(Stamp);
    const EditOutcome loaded = m_editor.load();
    EXPECT_EQ(loaded.status, Outcome::Unwritable);
    EXPECT_TRUE(loaded.listChanged);
    EXPECT_FALSE(loaded.rebuilt);
    ASSERT_EQ(loaded.notice.size(), 2);
    EXPECT_TRUE(loaded.notice[0].contains(QStringLiteral("patrol_info.dat")));
    EXPECT_TRUE(loaded.notice[1].startsWith(QStringLiteral("The racers cannot be shown or changed")));
    EXPECT_FALSE(m_editor.isWritable());
    EXPECT_TRUE(m_editor.names().isEmpty());

    m_editor.pick(QStringLiteral("ANN"));
    for (const EditOutcome &out : { m_editor.enter(QStringLiteral("NEW"), QStringLiteral("1")),
             m_editor.replace(QStringLiteral("NEW"), QStringLiteral("1")),
             m_editor.remove(QStringLiteral("ANN")), m_editor.removeAll() }) {
        EXPECT_EQ(out.status, Outcome::Unwritable);
        EXPECT_EQ(out.refusedBox, EntryBox::None);
        EXPECT_FALSE(out.listChanged);
        ASSERT_EQ(out.notice.size(), 1);
        EXPECT_TRUE(out.notice[0].contains(QDir::toNativeSeparators(registryPath(m_root.root()))));
    }
    const RegistryEditor::Leaving leaving = m_editor.leave();
    EXPECT_TRUE(leaving.mayClose);
    EXPECT_EQ(leaving.save.status, Outcome::Ignored);
    EXPECT_TRUE(QFileInfo(registryPath(m_root.root())).isDir());
    EXPECT_EQ(m_root.read(QStringLiteral("SetUp/Group1.dat")), QByteArray("KEPT\r\n"));
}

TEST_F(RegistryEditorTest, AFailedSaveKeepsTheRacerAndHoldsTheWindowUntilTheFileHasIt)
{
    open();
    const QString system = m_root.root().data(QStringLiteral("system"));
    QDir(system).removeRecursively();
    const EditOutcome out = m_editor.enter(QStringLiteral("kept racer"), QStringLiteral("4"));
    EXPECT_EQ(out.status, Outcome::Done);
    EXPECT_TRUE(out.listChanged);
    EXPECT_FALSE(out.rebuilt);
    ASSERT_EQ(out.notice.size(), 2);
    EXPECT_TRUE(out.notice[0].contains(QStringLiteral("patrol_info.dat")));
    EXPECT_TRUE(out.notice[1].startsWith(QStringLiteral("The registry was not saved")));
    EXPECT_EQ(m_editor.names().last(), QStringLiteral("KEPT RACER"));
    EXPECT_EQ(m_editor.rosters().groupCount[0], 4); // the rosters were not rebuilt

    RegistryEditor::Leaving leaving = m_editor.leave();
    EXPECT_FALSE(leaving.mayClose);
    ASSERT_EQ(leaving.save.notice.size(), 3);
    EXPECT_EQ(leaving.save.notice[2],
        QStringLiteral("The window stays open so that no racer is lost; close it again once the registry "
                       "can be saved."));

    QDir().mkpath(system);
    leaving = m_editor.leave();
    EXPECT_TRUE(leaving.mayClose);
    EXPECT_TRUE(leaving.save.rebuilt);
    EXPECT_EQ(registryFile(), Seven + "\"KEPT RACER\",\"4\",1\r\n");
    EXPECT_EQ(m_editor.rosters().groupCount[0], 5);
}

TEST_F(RegistryEditorTest, AFullRegistryRefusesTheNextRacer)
{
    QByteArray registry;
    for (int i = 0; i < RegistryCapacity; ++i)
        registry += QStringLiteral("\"R%1\",\"%1\",1\r\n").arg(i).toLatin1();
    open(registry);
    const EditOutcome out = m_editor.enter(QStringLiteral("ONE TOO MANY"), QStringLiteral("502"));
    EXPECT_EQ(out.refusedBox, EntryBox::Name);
    EXPECT_EQ(out.note,
        QStringLiteral("The registry is full: it holds 501 racers, the most it can take. Delete a racer "
                       "before entering another."));
    EXPECT_EQ(registryFile(), registry);
}

TEST_F(RegistryEditorTest, ACarNumberAnotherRacerHasIsStoredWithAWarning)
{
    // The heats, the audience display and the phone page tell racers by their cars.
    const struct {
        const char *name;
        const char *car;
        const char *warning; // the note's words; nullptr for none
    } cases[] = {
        { "HAL", "3", "Car 3 is also CY's" },
        { "IVY", "12", "Car 12 is also GUS's" }, // "012" shows as 12 as well
        { "JO", "7", "Car 7 is also BOB's" },
        { "KIM", "3", "Car 3 is also CY's and HAL's" },
        { "LEE", "88", nullptr },
    };
    open();
    for (const auto &c : cases) {
        const EditOutcome out = m_editor.enter(QString::fromLatin1(c.name), QString::fromLatin1(c.car));
        EXPECT_TRUE(out.done()) << c.name;
        if (c.warning) {
            EXPECT_TRUE(out.note.contains(QString::fromLatin1(c.warning))) << out.note.toStdString();
        } else {
            EXPECT_FALSE(out.note.contains(QStringLiteral("is also"))) << out.note.toStdString();
        }
    }
    EXPECT_TRUE(registryFile().contains("\"KIM\",\"3\",1\r\n")); // warned, not refused

    // A racer replaced with his own number is not warned about himself.
    m_editor.pick(QStringLiteral("LEE"));
    EXPECT_FALSE(m_editor.replace(QStringLiteral("LEE"), QStringLiteral("88"))
                     .note.contains(QStringLiteral("is also")));
    m_editor.pick(QStringLiteral("LEE"));
    EXPECT_TRUE(m_editor.replace(QStringLiteral("LEE"), QStringLiteral("9"))
                    .note.contains(QStringLiteral("Car 9 is also PIP's")));
}
