#include "ui/LaneTimeBox.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstdlib>

using hb::LaneTimeBox;

namespace {

// The box as the console makes it: centred, read-only, black on yellow.
template <typename Box> QImage painted(const QString &text, int pixelSize, const QSize &size)
{
    Box box;
    box.setReadOnly(true);
    box.setAlignment(Qt::AlignCenter);
    QPalette p = box.palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::yellow);
    box.setPalette(p);
    QFont f = box.font();
    f.setBold(true);
    f.setPixelSize(pixelSize);
    box.setFont(f);
    box.resize(size);
    box.setText(text);
    QImage first = box.grab().toImage();
    QImage again = box.grab().toImage(); // a second paint, from what the first kept
    EXPECT_EQ(first, again);
    return again;
}

// Pixels that differ clearly between the two, and the text's pixels in a.
std::pair<int, int> difference(const QImage &a, const QImage &b)
{
    int differ = 0, ink = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            ink += qBlue(pa) > 128 ? 0 : 1; // black text on yellow: yellow has no blue
            if (std::abs(qRed(pa) - qRed(pb)) > 96 || std::abs(qGreen(pa) - qGreen(pb)) > 96
                || std::abs(qBlue(pa) - qBlue(pb)) > 96)
                ++differ;
        }
    }
    return { differ, ink };
}

} // namespace

TEST(LaneTimeBox, PaintsATimeAsALineEditDoesAtEverySize)
{
    struct Case {
        const char *text;
        int pixelSize;
        QSize size;
    };
    for (const Case &c : { Case { "2.84", 24, { 120, 40 } }, Case { "10.05", 89, { 294, 240 } },
             Case { "9.99", 181, { 585, 403 } }, Case { "0.00", 60, { 585, 120 } } }) {
        const QImage mine = painted<LaneTimeBox>(QString::fromLatin1(c.text), c.pixelSize, c.size);
        const QImage plain = painted<QLineEdit>(QString::fromLatin1(c.text), c.pixelSize, c.size);
        ASSERT_EQ(mine.size(), plain.size());
        const auto [differ, ink] = difference(mine, plain);
        EXPECT_GT(ink, 0) << c.text;
        // The same glyphs at the same places, give or take a pixel's rounding at an edge.
        EXPECT_LE(differ, ink / 50) << c.text << " at " << c.pixelSize << " px: " << differ << " of " << ink;
    }
}
