#include "support/ManualTimerSource.h"
#include "track/QtTimerSource.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace hb;
using hb::test::ManualTimerSource;

namespace {

using MakeSource = std::function<std::unique_ptr<TimerSource>()>;

class TimerSourceTest : public ::testing::TestWithParam<MakeSource> {
protected:
    void SetUp() override
    {
        source = GetParam()();
        source->add({ QStringLiteral("Tick"), 10, true, false });
        source->add({ QStringLiteral("Once"), 500, false, true });
        QObject::connect(
            source.get(), &TimerSource::timedOut, [this](const QString &name) { fired << name; });
    }
    std::unique_ptr<TimerSource> source;
    QStringList fired;
};

TEST_P(TimerSourceTest, StartsStoppedAndRunsOnlyWhenStarted)
{
    EXPECT_FALSE(source->isRunning("Tick"));
    EXPECT_FALSE(source->fire("Tick"));
    source->start("Tick");
    EXPECT_TRUE(source->isRunning("Tick"));
    source->stop("Tick");
    EXPECT_FALSE(source->isRunning("Tick"));
    EXPECT_TRUE(fired.isEmpty());
}

TEST_P(TimerSourceTest, AFiredPeriodicTimerKeepsRunningAndAOneShotStops)
{
    source->start("Tick");
    source->start("Once");
    EXPECT_TRUE(source->fire("Tick"));
    EXPECT_TRUE(source->fire("Once"));
    EXPECT_TRUE(source->isRunning("Tick"));
    EXPECT_FALSE(source->isRunning("Once"));
    EXPECT_FALSE(source->fire("Once"));
    EXPECT_EQ(fired, QStringList({ "Tick", "Once" }));
}

TEST_P(TimerSourceTest, KeepsIntervalsAndIgnoresUnknownNames)
{
    EXPECT_EQ(source->interval("Once"), 500);
    source->setInterval("Once", 300);
    EXPECT_EQ(source->interval("Once"), 300);
    EXPECT_TRUE(source->isSingleShot("Once"));
    EXPECT_FALSE(source->isSingleShot("Tick"));
    source->start("Nobody");
    EXPECT_FALSE(source->isRunning("Nobody"));
    EXPECT_FALSE(source->fire("Nobody"));
    EXPECT_EQ(source->interval("Nobody"), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, TimerSourceTest,
    ::testing::Values(MakeSource([] { return std::make_unique<QtTimerSource>(); }),
        MakeSource([] { return std::make_unique<ManualTimerSource>(); })),
    [](const auto &info) { return info.index == 0 ? std::string("Qt") : std::string("Manual"); });

TEST(QtTimerSource, EachTimerIsANamedQTimerChild)
{
    QtTimerSource source;
    source.add({ QStringLiteral("Timer2"), 10, true, false });
    source.add({ QStringLiteral("Timer3"), 400, false, false });
    auto *precise = source.findChild<QTimer *>(QStringLiteral("Timer2"));
    auto *coarse = source.findChild<QTimer *>(QStringLiteral("Timer3"));
    ASSERT_NE(precise, nullptr);
    ASSERT_NE(coarse, nullptr);
    EXPECT_EQ(precise->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(coarse->timerType(), Qt::CoarseTimer);
    EXPECT_EQ(coarse->interval(), 400);
    // Its own timeout comes out under its name.
    QStringList fired;
    QObject::connect(&source, &TimerSource::timedOut, [&](const QString &name) { fired << name; });
    source.start(QStringLiteral("Timer3"));
    QMetaObject::invokeMethod(coarse, "timeout");
    EXPECT_EQ(fired, QStringList { QStringLiteral("Timer3") });
}

TEST(ManualTimerSource, ListsTheRunningTimersInTheOrderTheyWereAdded)
{
    ManualTimerSource source;
    for (const char *name : { "A", "B", "C" })
        source.add({ QString::fromLatin1(name), 10, false, false });
    source.start("C");
    source.start("A");
    EXPECT_EQ(source.running(), QStringList({ "A", "C" }));
}

} // namespace
