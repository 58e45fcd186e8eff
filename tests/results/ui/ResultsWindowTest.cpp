// Print and Export, reached from the main menu: the day's tables exported to
// the folder the official picks (CSV files and a workbook), the typeset
// documents saved as PDFs where he says, the print preview of each document,
// and the certificates' style kept.

#include "ui/ResultsWindow.h"
#include "event/report/CertificateSettings.h"
#include "files/DataFiles.h"
#include "ui/ControlNames.h"
#include "ui/MainMenu.h"
#include "ui/ProgramWide.h"
#include "ui/Windows.h"

#include "../DayFixture.h"
#include "PdfBoxes.h"
#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "support/TestRoot.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMap>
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
        takeRacedDay(context, root);
        context.clock = &clock;
        context.serialPort = root.root().path(QStringLiteral("no-such-port"));
        open();
    }

    void open()
    {
        WindowFactories only;
        only.results = standardWindows().results;
        useProgramWide(context, *QCoreApplication::instance()); // as every start does
        menu = std::make_unique<MainMenu>(context, only);
        menu->show();
        click(menu.get(), names::mainMenu::openResults);
        w = qobject_cast<ResultsWindow *>(menu->resultsWindow());
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
    }

    // Saves a document as a PDF through its button; its pages' text.
    QStringList savedPages(QLatin1StringView button, const QString &name)
    {
        const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
        {
            FileDialogAnswer answer(out.filePath(name));
            click(w, button);
        }
        EXPECT_TRUE(QFile::exists(pdf)) << w->message().toStdString();
        return pdfPages(pdf);
    }

    TestRoot root;
    FakeClock clock;
    TrackDay context;
    std::unique_ptr<MainMenu> menu;
    ResultsWindow *w = nullptr;
    QTemporaryDir out;
};

TEST_F(PrintAndExport, ExportWritesEveryTableAndTheWorkbookToTheFolderPicked)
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
    for (QLatin1StringView table : { files::registryTable, files::heatScheduleTable, files::heatTimesTable,
             files::standingsTable, files::dayWorkbook })
        EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(table))) << QString(table).toStdString();
    EXPECT_TRUE(
        w->message().startsWith(QStringLiteral("4 tables and the workbook heatboard.xlsx exported to")))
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

TEST_F(PrintAndExport, EveryDocumentIsSavedAsTypesetPages)
{
    EXPECT_EQ(savedPages(r::certificatesPdf, QStringLiteral("awards")).size(), 29);

    const QString standings = collapsed(savedPages(r::standingsPdf, QStringLiteral("standings")).join(u'\n'));
    for (const char *said : { "1st AMY 11 2.503 217.9", "Place Name Car Score mph Note", "Turtle and Rabbit",
             "Turtle Groups 1-4 IDA 13", "Rabbit Open Class UMA 56", "Overall", "Open Class",
             "Riverside Hall", "OUTPOST# 42", "Page 1 of" })
        EXPECT_TRUE(standings.contains(QLatin1String(said))) << said << "\n" << standings.toStdString();

    const QString results = collapsed(savedPages(r::resultsLogPdf, QStringLiteral("results")).join(u'\n'));
    EXPECT_TRUE(results.contains(QStringLiteral("1 1 AMY 11 2.22 245.7 1st WINNER")))
        << results.toStdString();
    EXPECT_TRUE(results.contains(QStringLiteral("Heat Lane Racer Car Time mph Place Note")));

    const QString sheets = collapsed(savedPages(r::racerSheetsPdf, QStringLiteral("racers")).join(u'\n'));
    EXPECT_TRUE(sheets.contains(QStringLiteral("AMY Car 11"))) << sheets.toStdString();
    EXPECT_TRUE(sheets.contains(QStringLiteral("Score 2.503")));

    const QString lanes = collapsed(savedPages(r::laneSheetsPdf, QStringLiteral("lanes")).join(u'\n'));
    EXPECT_TRUE(lanes.contains(QStringLiteral("1 AMY - 11 CARL - 31 OLA - 35"))) << lanes.toStdString();
    EXPECT_TRUE(lanes.contains(QStringLiteral("Heat Lane 1 Lane 2 Lane 3 Raced")));
}

// Printing and exporting read the day; they write nothing into the data
// folder but where the file dialogs were last answered (their own setting).
TEST_F(PrintAndExport, TheDataFilesStayByteForByte)
{
    auto snapshot = [this] {
        QMap<QString, QByteArray> files;
        const QString data = root.root().data(QString());
        for (QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (path == root.root().data(files::fileDialogSettings))
                continue;
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            files.insert(QDir(data).relativeFilePath(path), f.readAll());
        }
        return files;
    };
    const QMap<QString, QByteArray> before = snapshot();
    savedPages(r::standingsPdf, QStringLiteral("standings"));
    savedPages(r::resultsLogPdf, QStringLiteral("results"));
    savedPages(r::racerSheetsPdf, QStringLiteral("racers"));
    savedPages(r::laneSheetsPdf, QStringLiteral("lanes"));
    savedPages(r::certificatesPdf, QStringLiteral("awards"));
    {
        FileDialogAnswer answer(out.path());
        click(w, r::exportTables);
    }
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(PrintAndExport, PrintOpensThePreviewOfTheDocument)
{
    for (QLatin1StringView print : { r::laneSheetsPrint, r::standingsPrint, r::resultsLogPrint,
             r::racerSheetsPrint, r::certificatesPrint }) {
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

TEST_F(PrintAndExport, TheCertificateStyleAndPositionsAreKept)
{
    auto *style = child<QComboBox>(w, r::certificateStyle);
    auto *nameX = child<QDoubleSpinBox>(w, r::positionX[1]);
    EXPECT_EQ(style->currentText(), QStringLiteral("Classic"));
    EXPECT_FALSE(nameX->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, r::calibrationPrint)->isEnabled());
    style->setCurrentIndex(style->findText(QStringLiteral("Pre-printed paper")));
    ASSERT_TRUE(nameX->isEnabled());
    nameX->setValue(123.5);
    const CertificateSettings kept = readCertificateSettings(root.root());
    EXPECT_EQ(kept.style, CertificateStyle::PrePrinted);
    EXPECT_DOUBLE_EQ(kept.position(CertificateField::Name).x(), 123.5);

    click(w, r::calibrationPrint);
    auto *preview = w->findChild<QPrintPreviewDialog *>();
    ASSERT_NE(preview, nullptr);
    preview->close();

    menu.reset();
    open();
    EXPECT_EQ(child<QComboBox>(w, r::certificateStyle)->currentText(), QStringLiteral("Pre-printed paper"));
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(w, r::positionX[1])->value(), 123.5);
}

TEST(PrintAndExportEmpty, NoAwardsYetIsSaid)
{
    TestRoot root;
    TrackDay context;
    context.root = root.root();
    ResultsWindow w(context);
    w.show();
    click(&w, r::certificatesPdf);
    EXPECT_EQ(w.message(), QStringLiteral("No awards yet: the standings name nobody."));
}

} // namespace
