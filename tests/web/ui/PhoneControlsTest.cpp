// "Results on phones" in the audience display's window, through its widgets,
// and the A4 poster decoded.

#include "event/AudienceView.h"
#include "event/ManualTimerSource.h"
#include "ui/AudienceControl.h"
#include "ui/AudienceDisplay.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/PhonePoster.h"
#include "ui/PhoneQrPage.h"
#include "ui/ResultsWindow.h"
#include "web/PhoneFeed.h"
#include "web/PhoneSettings.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

struct Placing {
    Placing()
    {
        context.root = root.root();
        context.audience = std::make_shared<AudienceView>(context, &timers);
        windows = &DayWindows::of(context);
        windows->showControl();
        window = &windows->control();
    }
    TestRoot root;
    AppContext context;
    ManualTimerSource timers;
    DayWindows *windows = nullptr;
    QWidget *window = nullptr;
};

QString decoded(const QString &png)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
        { QStringLiteral("--raw"), QStringLiteral("-q"), png });
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(PhoneControls, TheSwitchServesOnTheChosenAddressAndKeepsTheChoices)
{
    Placing w;
    auto *on = child<QCheckBox>(w.window, names::phones::on);
    auto *address = child<QComboBox>(w.window, names::phones::address);
    auto *names = child<QComboBox>(w.window, names::phones::names);
    ASSERT_TRUE(on && address && names);
    // Under test only loopback is offered (and served on a free port).
    ASSERT_EQ(address->count(), 1);
    EXPECT_EQ(address->currentData().toString(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(child<QWidget>(w.window, names::phones::poster)->isEnabled());
    on->click();
    PhoneFeed &feed = phoneFeed(w.context);
    ASSERT_TRUE(feed.isOn());
    EXPECT_EQ(
        textOf(w.window, names::phones::note), QStringLiteral("Phones on this network open ") + feed.url());
    EXPECT_FALSE(address->isEnabled());
    EXPECT_TRUE(child<QWidget>(w.window, names::phones::poster)->isEnabled());
    names->setCurrentIndex(names->findData(int(PhoneNames::CarOnly)));
    emit names->activated(names->currentIndex());
    const PhoneSettings kept = readPhoneSettings(w.root.root());
    EXPECT_TRUE(kept.on);
    EXPECT_EQ(kept.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(kept.port, 8080);
    EXPECT_EQ(kept.names, PhoneNames::CarOnly);
    // The QR page's switch.
    w.windows->control().showDisplay();
    auto *page = w.windows->display().findChild<PhoneQrPage *>(names::phones::qrPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    child<QCheckBox>(w.window, names::phones::qrOnDisplay)->click();
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(readPhoneSettings(w.root.root()).qrOnDisplay);
    on->click();
    EXPECT_FALSE(feed.isOn());
    EXPECT_FALSE(readPhoneSettings(w.root.root()).on);
    EXPECT_TRUE(address->isEnabled());
}

TEST(PhoneControls, ThePrintAndExportWindowsPosterAsksForTheServerFirst)
{
    Placing w;
    ResultsWindow results(w.context);
    results.show();
    click(&results, names::phones::posterPdf);
    EXPECT_TRUE(results.message().startsWith(QStringLiteral("Switch results on phones on first")))
        << results.message().toStdString();
}

TEST(PhoneControls, ThePosterIsAnA4PageWhoseCodeDecodesToTheAddress)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("poster.pdf"));
    const QString url = QStringLiteral("http://192.168.1.20:8080/");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(150);
        ASSERT_TRUE(paintPhonePoster(writer, url, QStringLiteral("PACK 12 DERBY")));
    }
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"),
            pdf, dir.filePath(QStringLiteral("poster")) });
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("poster.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(double(page.height()) / page.width(), 297.0 / 210.0, 0.01); // A4 upright
    EXPECT_EQ(decoded(dir.filePath(QStringLiteral("poster.png"))), url);
}

} // namespace
