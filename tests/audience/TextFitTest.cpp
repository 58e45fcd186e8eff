// Fitting a text to its box on the audience display: its largest size on one
// line, else two lines at that size, else smaller down to the floor, then cut
// short with an ellipsis; whatever comes out lies within the box.

#include "ui/TextFit.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace hb;

namespace {

QFont bold()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    return f;
}

} // namespace

TEST(TextFit, LargestThenTwoLinesThenSmallerThenCutShort)
{
    struct Case {
        const char *what;
        QString text;
        QSize box;
        int lines;
        int px; // 0: smaller than the largest, above the floor
        bool twoLines;
        bool shortened;
    };
    const int largest = 60;
    const int floor = 30;
    const QString longName = QStringLiteral("MARIA-KONSTANZE WOLFESCHLEGELS");
    const Case cases[] = {
        { "fits", QStringLiteral("ANN"), { 400, 150 }, 2, largest, false, false },
        { "two lines before smaller", QStringLiteral("ANNA BELLWETHER"), { 480, 150 }, 2, largest, true,
            false },
        { "one line only: smaller", QStringLiteral("ANNA BELLWETHER"), { 480, 150 }, 1, 0, false, false },
        { "no room for two lines: smaller", QStringLiteral("ANNA BELLWETHER"), { 480, 80 }, 2, 0, false,
            false },
        { "at the floor, two lines cut short", longName, { 250, 150 }, 2, floor, true, true },
        { "at the floor, one line cut short", longName, { 250, 150 }, 1, floor, false, true },
        { "nothing", QString(), { 250, 150 }, 2, largest, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText f = fitText(c.text, bold(), c.box, FitRule { largest, floor, c.lines });
        if (c.px) {
            EXPECT_EQ(f.pixelSize, c.px);
        } else {
            EXPECT_GT(f.pixelSize, floor);
            EXPECT_LT(f.pixelSize, largest);
        }
        EXPECT_EQ(f.text.contains(u'\n'), c.twoLines) << f.text.toStdString();
        EXPECT_EQ(f.shortened, c.shortened);
        EXPECT_EQ(f.text.endsWith(QChar(0x2026)), c.shortened) << f.text.toStdString();
        if (!c.shortened) {
            // Broken at a space, or after a hyphen: every letter kept.
            const QString joined = QString(f.text).replace(u'\n', u' ');
            EXPECT_TRUE(joined == c.text || QString(f.text).remove(u'\n') == c.text) << f.text.toStdString();
        }
        QFont font = bold();
        font.setPixelSize(f.pixelSize);
        const QSize need = textExtent(font, f.text);
        EXPECT_LE(need.width(), c.box.width()) << f.text.toStdString();
        EXPECT_LE(need.height(), c.box.height()) << f.text.toStdString();
    }
}

TEST(TextFit, TheFloorIsTheSmallestSizeWithCapitalsTallEnough)
{
    for (const int height : { 720, 1080, 2160 }) {
        SCOPED_TRACE(height);
        QFont f = bold();
        const int px = pixelSizeForCapHeight(f, height, 0.04);
        f.setPixelSize(px);
        EXPECT_GE(QFontMetrics(f).capHeight(), 0.04 * height);
        f.setPixelSize(px - 1);
        EXPECT_LT(QFontMetrics(f).capHeight(), 0.04 * height);
    }
}
