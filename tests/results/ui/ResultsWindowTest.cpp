// Print and Export, reached from the main menu: the day's tables exported to
// the folder the official picks, PDFs saved where he says, the print preview
// of each document.

#include "ui/ResultsWindow.h"
#include "files/DataFiles.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"
#include "ui/Windows.h"

#include "../DayFixture.h"
#include "PdfText.h"
#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "support/TestRoot.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

namespace r = names::results;

class PrintAndExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        copyRacedDay(root);
        context.root = root.root();
        context.clock = &clock;
        context.site = readSiteConfig(root.root().data(files::siteSettings));
        context.serialPort = root.root().path(QStringLiteral("no-such-port"));
        WindowFactories only;
        only.results = standardWindows().results;
        menu = std::make_unique<MainMenu>(context, only);
        menu->show();
        click(menu.get(), names::mainMenu::openResults);
        w = qobject_cast<ResultsWindow *>(menu->resultsWindow());
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
    }

    TestRoot root;
    FakeClock clock;
    AppContext context;
    std::unique_ptr<MainMenu> menu;
    ResultsWindow *w = nullptr;
    QTemporaryDir out;
};

TEST_F(PrintAndExport, ExportWritesEveryTableToTheFolderPicked)
{
    {
        // The first dialog opens in the documents folder, or the data folder when there is none.
        FileDialogAnswer answer(out.path());
        click(w, r::exportTables);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        EXPECT_TRUE(answer.startFolder() == QDir(documents).absolutePath()
            || answer.startFolder() == QDir(root.root().data(QString())).absolutePath())
            << answer.startFolder().toStdString();
    }
    for (QLatin1StringView table :
        { files::registryTable, files::heatScheduleTable, files::heatTimesTable, files::standingsTable })
        EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(table))) << QString(table).toStdString();
    EXPECT_TRUE(w->message().startsWith(QStringLiteral("4 tables exported to")))
        << w->message().toStdString();

    // The next dialog opens where the last one chose, kept in data/system.
    const QString blocked = QDir(out.path()).filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(QDir(blocked).filePath(files::registryTable)));
    {
        FileDialogAnswer answer(blocked);
        click(w, r::exportTables);
        EXPECT_EQ(answer.startFolder(), QDir(out.path()).absolutePath());
    }
    EXPECT_TRUE(root.read(files::fileDialogSettings).contains("blocked"));
    EXPECT_TRUE(w->message().startsWith(QStringLiteral("The tables were not all exported.")))
        << w->message().toStdString();

    // Cancelled: nothing is said or written.
    {
        FileDialogAnswer cancel { QString() };
        click(w, r::exportTables);
        EXPECT_EQ(cancel.startFolder(), QDir(blocked).absolutePath());
    }
}

TEST_F(PrintAndExport, CertificatesAndStandingsAreSavedAsPdf)
{
    {
        FileDialogAnswer answer(out.filePath(QStringLiteral("awards.pdf")));
        click(w, r::certificatesPdf);
    }
    ASSERT_TRUE(QFile::exists(out.filePath(QStringLiteral("awards.pdf")))) << w->message().toStdString();
    EXPECT_EQ(pdfToText(out.filePath(QStringLiteral("awards.pdf")), {}).count(u'\f'), 29);

    {
        FileDialogAnswer answer(out.filePath(QStringLiteral("standings")));
        click(w, r::standingsPdf);
    }
    const QString standings = collapsed(pdfToText(out.filePath(QStringLiteral("standings.pdf"))));
    EXPECT_TRUE(standings.contains(QStringLiteral("1st Place: AMY - 11 2.503 seconds 217.9 mph")));
    EXPECT_TRUE(standings.contains(QStringLiteral("Groups 1-4 Overall Standings:")));
    EXPECT_TRUE(standings.contains(QStringLiteral("OPEN CLASS: Standings")));
    EXPECT_TRUE(standings.contains(QStringLiteral("Riverside Hall - OUTPOST# 42 - North Woods")));
}

TEST_F(PrintAndExport, PrintOpensThePreviewOfTheDocument)
{
    for (QLatin1StringView print :
        { r::laneSheetsPrint, r::standingsPrint, r::resultsLogPrint, r::certificatesPrint }) {
        click(w, print);
        auto *preview = w->findChild<QPrintPreviewDialog *>();
        ASSERT_NE(preview, nullptr) << QString(print).toStdString();
        EXPECT_TRUE(preview->isVisible());
        // Its print button says so in words, icon or none.
        int printButtons = 0;
        for (const QToolButton *b : preview->findChildren<QToolButton *>()) {
            if (!b->defaultAction()
                || !b->defaultAction()->text().remove(u'&').startsWith(QLatin1String("Print")))
                continue;
            ++printButtons;
            EXPECT_NE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_EQ(b->accessibleName(), QStringLiteral("Print"));
        }
        EXPECT_GE(printButtons, 1);
        preview->close();
        ASSERT_TRUE(waitUntil([this] { return w->findChild<QPrintPreviewDialog *>() == nullptr; }));
    }
}

TEST(PrintAndExportEmpty, NoAwardsYetIsSaid)
{
    TestRoot root;
    AppContext context;
    context.root = root.root();
    ResultsWindow w(context);
    w.show();
    click(&w, r::certificatesPdf);
    EXPECT_EQ(w.message(), QStringLiteral("No awards yet: the standings name nobody."));
}

} // namespace
