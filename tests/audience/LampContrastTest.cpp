// The start lamps as painted: an unlit lamp and each lit colour differ by a
// contrast ratio of at least 3:1, on the audience display and on the race
// console, measured from the pixels at each lamp's centre.

#include "ui/AudienceControl.h"
#include "ui/ControlNames.h"
#include "ui/Lamp.h"

#include "AudienceDay.h"
#include "support/GuiHelpers.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace hb;
using namespace hb::test;

namespace {

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
double luminance(QColor c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour painted at the lamp's centre.
QColor painted(QWidget *window, QLatin1StringView name)
{
    Lamp *lamp = child<Lamp>(window, name);
    const QImage image = lamp->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

struct Column {
    QWidget *window;
    std::array<QLatin1StringView, 3> lamps; // red, yellow, green
    const char *where;
};

} // namespace

TEST(LampContrast, EachLitColourStandsOutFromAnUnlitLamp)
{
    AudienceDay day(QStringLiteral("hd"));
    day.windows->control().showDisplay();
    click(day.console, names::console::loadGroups);
    namespace A = names::audience;
    namespace C = names::console;
    const Column columns[] = {
        { day.display(), { A::red, A::yellow, A::green }, "display" },
        { day.console, { C::leftRed, C::leftYellow, C::leftGreen }, "console, left" },
        { day.console, { C::rightRed, C::rightYellow, C::rightGreen }, "console, right" },
    };
    std::array<std::array<QColor, 3>, 3> unlit;
    for (size_t c = 0; c < 3; ++c) {
        for (size_t k = 0; k < 3; ++k)
            unlit[c][k] = painted(columns[c].window, columns[c].lamps[k]);
    }
    // Red at START RACE, yellow, then green: each lit lamp against the same lamp unlit.
    click(day.console, C::startRace);
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0) {
            day.f.clock.advanceMs(500);
            day.f.fire(C::startLights);
        }
        for (size_t c = 0; c < 3; ++c) {
            SCOPED_TRACE(columns[c].where);
            const QColor lit = painted(columns[c].window, columns[c].lamps[k]);
            EXPECT_GE(contrast(lit, unlit[c][k]), 3.0) << "lamp " << k << ": " << lit.name().toStdString()
                                                       << " on " << unlit[c][k].name().toStdString();
            std::printf("%-15s lamp %zu lit %s, unlit %s: %.2f:1\n", columns[c].where, k,
                qPrintable(lit.name()), qPrintable(unlit[c][k].name()), contrast(lit, unlit[c][k]));
        }
    }
}
