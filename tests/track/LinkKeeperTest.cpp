/*
 * Lends one serial link on a pseudo-terminal to two windows and checks which of them may use it.
 * Each loan is itself a ControllerLink; the latest one sends and hears until it is destroyed, and
 * then the one before it is live again. The test plays the controller at the far end of the
 * pseudo-terminal, and what it writes arrives through the event loop, which is why the tests wait
 * for it.
 */
#include "track/LinkKeeper.h"
#include "track/SerialControllerLink.h"

#include "files/Clock.h"

#include "support/Pty.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace hb;
using hb::test::Pty;
using Borrower = LinkKeeper::Borrower;

namespace {

// What one window's loan hears, in order.
struct Heard {
    // The connections hold a pointer to this object, so it must stay where it is for as long as
    // the loan can emit.
    explicit Heard(ControllerLink &link)
    {
        QObject::connect(
            &link, &ControllerLink::characterReceived, &link, [this](char c, std::int64_t) { text += c; });
        QObject::connect(&link, &ControllerLink::problem, &link, [this](const QString &t) { problems << t; });
    }
    QByteArray text;
    QStringList problems;
};

// The program's one link on a pseudo-terminal, counting the links it makes.
struct KeeperOnPty {
    KeeperOnPty()
        : keeper([this] {
            ++made;
            return std::make_unique<SerialControllerLink>(pty.slavePath(), SystemClock::instance());
        })
    {
    }
    // Declared before the keeper, whose function reads the path and the count each time it makes a
    // link.
    Pty pty;
    int made = 0;
    LinkKeeper keeper;
};

TEST(LinkKeeper, TheLinkIsLentToOneWindowAtATimeAndComesBackToTheOneWhoLentItOn)
{
    KeeperOnPty k;
    ASSERT_TRUE(k.pty.isValid());
    EXPECT_EQ(k.keeper.holder(), std::nullopt);
    std::unique_ptr<LinkLoan> race = k.keeper.lend(Borrower::RaceControl);
    Heard raceHeard(*race);
    EXPECT_EQ(k.keeper.holder(), Borrower::RaceControl);
    EXPECT_EQ(race->deviceName(), k.pty.slavePath());
    ASSERT_TRUE(race->send("SR"));
    EXPECT_EQ(k.pty.read(2), QByteArray("SR"));
    ASSERT_TRUE(k.pty.write("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return raceHeard.text == "1"; }));

    // The Control Panel borrows it: Race Control's loan hears and sends nothing.
    EXPECT_EQ(k.keeper.refusal(Borrower::ControlPanel), QString());
    std::unique_ptr<LinkLoan> panel = k.keeper.lend(Borrower::ControlPanel);
    Heard panelHeard(*panel);
    EXPECT_EQ(k.keeper.holder(), Borrower::ControlPanel);
    EXPECT_TRUE(panel->isLive());
    EXPECT_FALSE(race->isLive());
    EXPECT_FALSE(race->send("SR"));
    EXPECT_FALSE(race->isOpen());
    race->close(); // does not close the panel's port
    ASSERT_TRUE(panel->send("T1"));
    // Had the refused "SR" gone out after all, it would be read here ahead of "T1".
    EXPECT_EQ(k.pty.read(2), QByteArray("T1"));
    ASSERT_TRUE(k.pty.write("2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panelHeard.text == "2"; }));

    // The panel closes: Race Control has the link again, as it left it.
    panel.reset();
    EXPECT_EQ(k.keeper.holder(), Borrower::RaceControl);
    EXPECT_TRUE(race->isLive());
    ASSERT_TRUE(race->send("SR"));
    EXPECT_EQ(k.pty.read(2), QByteArray("SR"));
    ASSERT_TRUE(k.pty.write("3"));
    // The "2" went to the panel's loan alone, so Race Control has only its own "1" and "3".
    ASSERT_TRUE(QTest::qWaitFor([&] { return raceHeard.text == "13"; }));
    EXPECT_EQ(raceHeard.text, QByteArray("13"));
    EXPECT_EQ(k.made, 1); // one link, one port, all along
    race.reset();
    EXPECT_EQ(k.keeper.holder(), std::nullopt);
}

TEST(LinkKeeper, AHeatOnTheTrackIsNeverCutOffAndTheRefusalSaysSoInWords)
{
    KeeperOnPty k;
    bool racing = true;
    std::unique_ptr<LinkLoan> race = k.keeper.lend(Borrower::RaceControl);
    // The keeper is given a question to ask, not a state: it is asked again at each refusal, so
    // changing the variable is enough.
    race->setBusy([&] { return racing; });
    EXPECT_EQ(k.keeper.refusal(Borrower::ControlPanel),
        QStringLiteral("Race Control is racing a heat on the track controller's port. Open the Control Panel "
                       "once the heat is over."));
    // The holder itself is never refused.
    EXPECT_EQ(k.keeper.refusal(Borrower::RaceControl), QString());
    racing = false;
    EXPECT_EQ(k.keeper.refusal(Borrower::ControlPanel), QString());
}

TEST(LinkKeeper, ALoanThatIsNotLiveKeepsItsSettingsForWhenItIsLiveAgain)
{
    KeeperOnPty k;
    std::unique_ptr<LinkLoan> race = k.keeper.lend(Borrower::RaceControl);
    std::unique_ptr<LinkLoan> panel = k.keeper.lend(Borrower::ControlPanel);
    PortSettings slow;
    slow.baudRate = 1200; // the timer Race Control reads, set while the panel has the link
    // Must not reach the port yet: the panel opens it at the default 9600 baud, and 1200 applies
    // only once Race Control's loan is live and opened.
    race->setLineSettings(slow);
    ASSERT_TRUE(panel->ensureOpen());
    termios t = k.pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));

    panel.reset();
    ASSERT_TRUE(race->ensureOpen());
    t = k.pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B1200));
}

TEST(LinkKeeper, ALoanOutlivingItsKeeperIsQuietForGood)
{
    Pty pty;
    auto keeper = std::make_unique<LinkKeeper>(
        [&] { return std::make_unique<SerialControllerLink>(pty.slavePath(), SystemClock::instance()); });
    std::unique_ptr<LinkLoan> orphan = keeper->lend(Borrower::ControlPanel);
    // The loan is still held here, so it must notice that its keeper is gone: sending fails and
    // the device name is empty.
    keeper.reset();
    EXPECT_FALSE(orphan->isLive());
    EXPECT_FALSE(orphan->send("SR"));
    EXPECT_EQ(orphan->deviceName(), QString());
}

} // namespace
