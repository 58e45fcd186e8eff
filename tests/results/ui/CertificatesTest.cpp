// The certificates of a raced day: one page per award, naming the right
// racer, car, award and score; a place nobody takes gets none.

#include "ui/Certificates.h"
#include "event/final/StandingsSheets.h"
#include "files/SiteConfig.h"
#include "ui/Printable.h"

#include "../DayFixture.h"
#include "PdfText.h"
#include "support/TestRoot.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

TEST(Certificates, ARacedDayGetsOnePagePerAwardNamingTheRacer)
{
    TestRoot root;
    copyRacedDay(root);
    const SiteConfig site = readSiteConfig(root.root().data(QStringLiteral("system/setup.ini")));
    const std::vector<StandingsEntry> awards = certificateAwards(readStandings(root.root()));
    ASSERT_EQ(awards.size(), 29u);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("certificates.pdf"));
    ASSERT_TRUE(writePdf(pdf, printableCertificates(awards, site)).ok());

    QStringList pages = pdfToText(pdf, {}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_EQ(pages.size(), qsizetype(awards.size()));
    for (size_t i = 0; i < awards.size(); ++i) {
        const QString page = collapsed(pages[qsizetype(i)]);
        const StandingsEntry &a = awards[i];
        for (const QString &said :
            { QStringLiteral("Riverside Hall"), QStringLiteral("OUTPOST# 42 - North Woods"), a.name,
                QStringLiteral("Car ") + a.car, awardTitle(a), a.seconds + QStringLiteral(" seconds") })
            EXPECT_TRUE(page.contains(said)) << "page " << i + 1 << " lacks " << said.toStdString() << ":\n"
                                             << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("NoRacer")));
        EXPECT_FALSE(page.contains(QStringLiteral("88.000")));
    }
    EXPECT_EQ(awardTitle(awards.front()), QStringLiteral("1st Place - Cubs"));
    EXPECT_EQ(awardTitle(awards[15]), QStringLiteral("Turtle - Groups 1-4"));
    expectEveryWordOnItsPage(pdf);
}

TEST(Certificates, NoAwardsNoPages)
{
    QTemporaryDir out;
    EXPECT_FALSE(
        writePdf(out.filePath(QStringLiteral("none.pdf")), printableCertificates({}, SiteConfig())).ok());
}

} // namespace
