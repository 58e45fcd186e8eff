#include "event/registry/CarNumber.h"
#include "event/registry/Entrant.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

namespace {

struct CarNumberCase {
    const char *typed;
    const char *stored; // nullptr: refused
    bool note; // the stored form differs from what was typed
};

const CarNumberCase CarNumberCases[] = {
    { "7", "7", false }, { "12", "12", false }, { "99999", "99999", false }, { "07", "7", true },
    { "007", "7", true }, { " 7", "7", true }, { "7 ", "7", true }, { "+7", "7", true },
    { "0099999", "99999", true }, { "7.5", nullptr, false }, { "7.0", nullptr, false },
    { "7.", nullptr, false }, { "-1", nullptr, false }, { "-0", nullptr, false },
    { "0", nullptr, false }, // the heats would carry no number at all
    { "00", nullptr, false }, { "100000", nullptr, false },
    { "123456789012345678901234567890", nullptr, false }, { "abc", nullptr, false }, { "1x", nullptr, false },
    { "x1", nullptr, false }, { "1.2.3", nullptr, false }, { "+", nullptr, false }, { "+-7", nullptr, false },
    { "7 5", nullptr, false }, { "", nullptr, false }, { "   ", nullptr, false },
    { "\xd9\xa7", nullptr, false }, // an Arabic-Indic seven is no ASCII digit
};

} // namespace

TEST(CarNumber, EveryEntryIsStoredInThePlainFormOrRefusedInWords)
{
    for (const CarNumberCase &c : CarNumberCases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        const CarNumberEntry e = readCarNumber(typed);
        if (!c.stored) {
            EXPECT_FALSE(e.accepted());
            EXPECT_TRUE(e.stored.isEmpty());
            EXPECT_FALSE(e.refusal.isEmpty());
            continue;
        }
        ASSERT_TRUE(e.accepted()) << e.refusal.toStdString();
        EXPECT_EQ(e.stored, QString::fromLatin1(c.stored));
        EXPECT_EQ(!e.note.isEmpty(), c.note) << e.note.toStdString();
        if (c.note) {
            EXPECT_TRUE(e.note.contains(e.stored));
        }
        // What is stored is what the racer's heats carry, so his times are collected.
        const Entrant ann { QStringLiteral("ANN"), e.stored };
        EXPECT_EQ(ann.heatText(), ann.rosterText());
        EXPECT_TRUE(isPlainCarNumber(e.stored));
    }
    EXPECT_TRUE(readCarNumber(QStringLiteral("7.5"))
                    .refusal.contains(QStringLiteral("whole numbers from 1 to 99999")));
    EXPECT_TRUE(readCarNumber(QStringLiteral("-1"))
                    .refusal.contains(QStringLiteral("whole numbers from 1 to 99999")));
    EXPECT_TRUE(
        readCarNumber(QStringLiteral("abc")).refusal.contains(QStringLiteral("\"abc\" is not a car number")));
    EXPECT_TRUE(readCarNumber(QString()).refusal.contains(QStringLiteral("empty")));
}

TEST(CarNumber, AHandWrittenRegistryNamesEachRacerWhoseNumberTheHeatsWouldChange)
{
    const Registry entries { { QStringLiteral("ANN"), QStringLiteral("1"), 1 },
        { QStringLiteral("BOB"), QStringLiteral("07"), 1 },
        { QStringLiteral("CY"), QStringLiteral("7.5"), 2 }, { QStringLiteral("DEE"), QStringLiteral("0"), 5 },
        { QStringLiteral("ED"), QStringLiteral(" 5"), 1 },
        { QStringLiteral("DELETE"), QStringLiteral("08"), 1 }, // dropped at the next save
        { QStringLiteral("FAY"), QStringLiteral("6"), 2 } };
    const QStringList lines = carNumberProblems(entries);
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Racer BOB has car number \"07\"")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("heats show car 7")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("pick BOB, type 7 and press Replace")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("CY has car number \"7.5\"")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("whole number from 1 to 99999")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("DEE has car number \"0\"")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("no car number")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("ED has car number \" 5\"")));

    EXPECT_TRUE(carNumberProblems({}).isEmpty());
    // Many such racers: a few are named, the rest counted, so the words fit the window.
    Registry many;
    for (int i = 1; i <= 40; ++i)
        many.push_back({ QStringLiteral("R%1").arg(i), QStringLiteral("0%1").arg(i), 1 });
    const QStringList manyLines = carNumberProblems(many);
    ASSERT_EQ(manyLines.size(), 6);
    EXPECT_TRUE(manyLines.back().startsWith(QStringLiteral("35 more racers")))
        << manyLines.back().toStdString();
    many.resize(6);
    EXPECT_TRUE(carNumberProblems(many).back().startsWith(QStringLiteral("1 more racer has")));
}

TEST(CarNumber, TheRegistryUnderARootIsCheckedAsItStands)
{
    test::TestRoot root;
    EXPECT_TRUE(registryCarNumberProblems(root.root()).isEmpty()); // no registry yet
    const QByteArray registry = "\"ANN\",\"1\",1\r\n\"BOB\",\"+7\",1\r\n";
    root.write(QStringLiteral("system/patrol_info.dat"), registry);
    const QStringList lines = registryCarNumberProblems(root.root());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("BOB")));
    // Named, never rewritten.
    EXPECT_EQ(root.read(QStringLiteral("system/patrol_info.dat")), registry);
}
