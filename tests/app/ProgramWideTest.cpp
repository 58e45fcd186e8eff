/*
 * Checks that the page heading for printed files is taken from the day's site texts when
 * useProgramWide is called, and is renewed on siteTextsChanged. That link lasts as long as the
 * owner object, so the test ends the owner's scope and then signals once more.
 */
#include "ui/ProgramWide.h"

#include "event/TrackDay.h"
#include "event/day/SiteSignals.h"
#include "ui/FileViewer.h"

#include "support/TestRoot.h"

#include <gtest/gtest.h>

using namespace hb;

TEST(ProgramWide, PrintedFilesCarryTheSiteHeadingSetAtStartAndKeptInStepWithTheEventPage)
{
    test::TestRoot root;
    TrackDay day;
    day.root = root.root();
    day.site.placeLine = QStringLiteral("Riverside Hall");
    day.site.unitNumber = QStringLiteral("42");
    day.site.regionName = QStringLiteral("North Woods");
    {
        QObject owner;
        useProgramWide(day, owner);
        const QString atStart = FileViewer::currentPageHeading();
        EXPECT_TRUE(atStart.contains(QStringLiteral("Riverside Hall"))) << atStart.toStdString();
        day.site.placeLine = QStringLiteral("Hilltop School");
        emit siteSignals(day).siteTextsChanged();
        EXPECT_TRUE(FileViewer::currentPageHeading().contains(QStringLiteral("Hilltop School")));
    }
    // Once its owner is gone nothing follows the settings any more.
    day.site.placeLine = QStringLiteral("Elsewhere");
    emit siteSignals(day).siteTextsChanged();
    EXPECT_FALSE(FileViewer::currentPageHeading().contains(QStringLiteral("Elsewhere")));
    // The heading is static state of FileViewer and outlives this test, so it is cleared for those
    // that follow.
    FileViewer::setPageHeading(QString());
}
