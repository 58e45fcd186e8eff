// The club logo, chosen on Set-Up's Event page: a picture taken in, scaled to
// at most 1000 pixels a side and kept as data/system/logo.png, heading the
// printed pages; one that is not a picture is refused in words and the logo
// kept stays; an unreadable logo.png is named and the pages print without it.

#include "files/DataFiles.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"
#include "ui/ResultsWindow.h"
#include "ui/Windows.h"

#include "../DayFixture.h"
#include "PdfBoxes.h"
#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

namespace su = names::setup;

int imagesIn(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf });
    EXPECT_TRUE(p.waitForFinished(30000));
    // Two heading lines, then one line per image.
    return int(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

class ClubLogo : public ::testing::Test {
protected:
    void SetUp() override
    {
        copyRacedDay(root);
        takeRacedDay(context, root);
        context.clock = &clock;
        context.serialPort = root.root().path(QStringLiteral("no-such-port"));
        context.loadRegistry(); // as every start does, before any window
        menu = std::make_unique<MainMenu>(context, standardWindows());
        child<QPushButton>(menu.get(), names::mainMenu::openSetup)->click();
        setup = menu->setupWindow();
        ASSERT_NE(setup, nullptr);
        setup->show();
        click(setup, su::eventPage);
    }

    void choose(const QString &path)
    {
        FileDialogAnswer answer(path);
        click(setup, su::logoChoose);
    }

    // The standings saved as a PDF from the Print and Export window; what it said.
    QString standingsPdf(const QString &pdf)
    {
        ResultsWindow w(context);
        w.show();
        {
            FileDialogAnswer answer(pdf);
            click(&w, names::results::standingsPdf);
        }
        EXPECT_TRUE(QFile::exists(pdf)) << w.message().toStdString();
        return w.message();
    }

    TestRoot root;
    FakeClock clock;
    TrackDay context;
    std::unique_ptr<MainMenu> menu;
    QWidget *setup = nullptr;
    QTemporaryDir out;
};

TEST_F(ClubLogo, APictureIsTakenInScaledAndHeadsThePages)
{
    EXPECT_TRUE(textOf(setup, su::logoStatus).startsWith(QStringLiteral("No club logo")));
    QImage big(3000, 1500, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    const QString jpeg = out.filePath(QStringLiteral("club.jpg"));
    ASSERT_TRUE(big.save(jpeg, "JPEG"));
    choose(jpeg);
    EXPECT_EQ(QImage(root.root().data(files::clubLogo)).size(), QSize(1000, 500));
    EXPECT_TRUE(textOf(setup, su::logoStatus).contains(QStringLiteral("1000 x 500")))
        << textOf(setup, su::logoStatus).toStdString();
    standingsPdf(out.filePath(QStringLiteral("with-logo.pdf")));
    EXPECT_GE(imagesIn(out.filePath(QStringLiteral("with-logo.pdf"))), 1);

    // An SVG is drawn at the largest size allowed.
    const QString svg = out.filePath(QStringLiteral("club.svg"));
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20' "
            "fill='navy'/></svg>");
    f.close();
    choose(svg);
    EXPECT_EQ(QImage(root.root().data(files::clubLogo)).size(), QSize(1000, 500));

    // Not a picture: refused in words, the logo taken before stays.
    const QString notes = out.filePath(QStringLiteral("notes.png"));
    QFile n(notes);
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    n.write("just some words");
    n.close();
    choose(notes);
    EXPECT_TRUE(textOf(setup, su::logoStatus).startsWith(QStringLiteral("The logo was not taken.")))
        << textOf(setup, su::logoStatus).toStdString();
    EXPECT_EQ(QImage(root.root().data(files::clubLogo)).size(), QSize(1000, 500));

    click(setup, su::logoRemove);
    EXPECT_FALSE(QFile::exists(root.root().data(files::clubLogo)));
    EXPECT_TRUE(textOf(setup, su::logoStatus).startsWith(QStringLiteral("No club logo")));
}

TEST_F(ClubLogo, AnUnreadableLogoIsNamedAndThePagesPrintWithoutIt)
{
    root.write(QString(files::clubLogo), "\x89PNG damaged");
    menu = std::make_unique<MainMenu>(context, standardWindows());
    child<QPushButton>(menu.get(), names::mainMenu::openSetup)->click();
    setup = menu->setupWindow();
    setup->show();
    click(setup, su::eventPage);
    EXPECT_TRUE(textOf(setup, su::logoStatus).contains(QStringLiteral("could not be read")));
    const QString said = standingsPdf(out.filePath(QStringLiteral("standings.pdf")));
    EXPECT_EQ(imagesIn(out.filePath(QStringLiteral("standings.pdf"))), 0);
    EXPECT_TRUE(said.contains(QStringLiteral("logo.png could not be read"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("the pages print without it")));
    EXPECT_FALSE(pdfPages(out.filePath(QStringLiteral("standings.pdf"))).isEmpty());
}

} // namespace
