// Stamps follow the system's locale. This test runs under en_US (set by CTest),
// so the expected stamps are written out as an official in the US sees them.
#include "files/DataTree.h"
#include "files/Formats.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace hb {
namespace {

const QDateTime Morning(QDate(2026, 12, 8), QTime(9, 5, 7));
const QDateTime Evening(QDate(2027, 1, 31), QTime(21, 45, 0));

TEST(Stamps, FollowTheSystemLocaleWithoutItsTimeZone)
{
    ASSERT_EQ(QLocale::system().name(), QStringLiteral("en_US"));
    EXPECT_EQ(shortDateText(Morning), QStringLiteral("12/8/26"));
    EXPECT_EQ(timeText(Morning), QStringLiteral("9:05:07 AM"));
    EXPECT_EQ(dateTimeText(Evening), QStringLiteral("1/31/27   9:45:00 PM"));
}

TEST(Stamps, ResultsLogTitleCarriesTheStamp)
{
    const QByteArray title = resultsLogTitle(Morning);
    EXPECT_TRUE(title.startsWith("Slopecar Derby Race Results       12/8/26   9:05:07 AM\r\n"))
        << title.constData();
}

} // namespace
} // namespace hb
