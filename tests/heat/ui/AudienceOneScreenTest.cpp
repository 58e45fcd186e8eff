// With one screen (the plain offscreen platform has one) the audience display
// is a window of its own beside the console, not a full screen over it.

#include "event/TrackDay.h"
#include "ui/AudienceControl.h"
#include "ui/AudienceDisplay.h"
#include "ui/DayWindows.h"

#include "support/TestRoot.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace hb;

TEST(AudienceDisplayOnOneScreen, IsAWindowThatCanBeMoved)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    test::TestRoot root;
    root.seed();
    TrackDay context;
    context.root = root.root();
    DayWindows &windows = DayWindows::of(context);
    windows.control().showDisplay();
    AudienceDisplay &d = windows.display();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.isFullScreen());
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LT(d.width(), room.width());
    EXPECT_LT(d.height(), room.height());
    d.move(d.pos() + QPoint(40, 30));
    windows.control().showDisplay(); // shown again, it stays a window
    EXPECT_FALSE(d.isFullScreen());
}
