// The certificates of a raced day: one page per award in each style, naming
// the right racer, car, award, event and date; a place nobody takes gets none;
// the fonts go into the PDF; on pre-printed paper each text is centred where
// the official put it, and the calibration page shows where that is.

#include "ui/Certificates.h"
#include "event/report/Awards.h"
#include "event/report/DayResults.h"
#include "ui/Printable.h"

#include "../DayFixture.h"
#include "PdfBoxes.h"
#include "support/TestRoot.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

constexpr double PointsPerMm = 72.0 / 25.4;

CertificateDesign design(CertificateStyle style)
{
    CertificateDesign d;
    d.settings.style = style;
    d.event = QStringLiteral("Riverside Hall");
    d.subtitle = QStringLiteral("OUTPOST# 42  \u00b7  North Woods");
    d.date = QStringLiteral("Saturday 19 December 2026");
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    d.logo = logo;
    return d;
}

std::vector<Award> fixtureAwards()
{
    TestRoot root;
    copyRacedDay(root);
    return dayAwards(readDayResults(racedDayContext(root), true).standings);
}

class CertificateStyles : public ::testing::TestWithParam<CertificateStyle> { };

TEST_P(CertificateStyles, ARacedDayGetsOnePagePerAwardNamingTheRacer)
{
    const std::vector<Award> awards = fixtureAwards();
    ASSERT_EQ(awards.size(), 29u);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("certificates.pdf"));
    const CertificateDesign d = design(GetParam());
    ASSERT_TRUE(writePdf(pdf, printableCertificates(awards, d)).ok());

    const QStringList pages = pdfPages(pdf, {});
    ASSERT_EQ(pages.size(), qsizetype(awards.size()));
    const bool full = GetParam() != CertificateStyle::PrePrinted;
    for (size_t i = 0; i < awards.size(); ++i) {
        // NFKC: the font's ligatures ("ﬁ") read as their letters.
        const QString page = collapsed(
            QString(pages[qsizetype(i)]).replace(u'\n', u' ').normalized(QString::NormalizationForm_KC));
        const Award &a = awards[i];
        QStringList said { a.name, QStringLiteral("Car ") + a.car, d.event, d.date };
        if (full)
            said << a.title << a.of << a.score + QStringLiteral(" seconds") << QStringLiteral("Race official")
                 << QStringLiteral("Certificate of Achievement") << QStringLiteral("OUTPOST# 42");
        else
            said << a.caption();
        for (const QString &s : said)
            EXPECT_TRUE(page.contains(s)) << "page " << i + 1 << " lacks " << s.toStdString() << ":\n"
                                          << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("NoRacer")));
        EXPECT_FALSE(page.contains(QStringLiteral("88.000")));
    }
    EXPECT_EQ(awards.front().caption(), QStringLiteral("1st Place - Cubs"));
    expectEveryWordOnItsPage(pdf);

    // The certificate font is in the file, not left to the printer.
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), { pdf });
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString listed = QString::fromUtf8(fonts.readAllStandardOutput());
    bool caladea = false;
    for (const QString &line : listed.split(u'\n')) {
        if (line.contains(QStringLiteral("Caladea"))) {
            caladea = true;
            EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "not embedded: " << line.toStdString();
        }
    }
    EXPECT_TRUE(caladea) << listed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Styles, CertificateStyles,
    ::testing::Values(CertificateStyle::Classic, CertificateStyle::Plain, CertificateStyle::PrePrinted),
    [](const auto &info) {
        return std::string(styleName(info.param).remove(u'-').remove(u' ').toLatin1().constData());
    });

// On pre-printed paper the name and the award are centred on their points.
TEST(Certificates, PrePrintedTextsSitWhereTheOfficialPutThem)
{
    CertificateDesign d = design(CertificateStyle::PrePrinted);
    d.settings.positionsMm[size_t(CertificateField::Name)] = QPointF(100, 120);
    d.settings.positionsMm[size_t(CertificateField::Award)] = QPointF(200, 40);
    const Award a { QStringLiteral("Rabbit"), QStringLiteral("Open Class"), QStringLiteral("UMA"),
        QStringLiteral("56"), QStringLiteral("2.200"), QStringLiteral("247.9") };
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("one.pdf"));
    ASSERT_TRUE(writePdf(pdf, printableCertificates({ a }, d)).ok());
    const std::vector<PdfWord> words = pdfWords(pdf);
    auto centre = [&](const QString &text) {
        for (const PdfWord &w : words) {
            if (w.text == text)
                return QPointF((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2);
        }
        ADD_FAILURE() << text.toStdString() << " not printed";
        return QPointF();
    };
    const QPointF name = centre(QStringLiteral("UMA"));
    EXPECT_NEAR(name.x(), 100 * PointsPerMm, 2);
    EXPECT_NEAR(name.y(), 120 * PointsPerMm, 4);
    const QPointF dash = centre(QStringLiteral("-")); // the middle of "Rabbit - Open Class"
    EXPECT_NEAR(dash.y(), 40 * PointsPerMm, 4);
    for (const PdfWord &w : words) {
        EXPECT_NE(w.text, QStringLiteral("Certificate")) << "pre-printed paper has its own";
    }

    const QString calibration = out.filePath(QStringLiteral("calibration.pdf"));
    ASSERT_TRUE(writePdf(calibration, printableCalibration(d)).ok());
    const QString text = collapsed(pdfToText(calibration));
    EXPECT_TRUE(text.contains(QStringLiteral("Name (100 mm, 120 mm)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Award (200 mm, 40 mm)")));
    expectEveryWordOnItsPage(calibration);
}

TEST(Certificates, NoAwardsNoPages)
{
    QTemporaryDir out;
    EXPECT_FALSE(writePdf(out.filePath(QStringLiteral("none.pdf")),
        printableCertificates({}, design(CertificateStyle::Classic)))
                     .ok());
}

} // namespace
