// The console's document icons open their files in Heatboard's own viewer: a
// file exactly as written, a missing one said in the viewer, not on the
// console's problem line.

#include "files/ViewedFile.h"
#include "ui/ControlNames.h"
#include "ui/DocumentIcon.h"
#include "ui/FileViewer.h"

#include "support/ConsoleFixture.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

namespace v = names::fileViewer;

class ConsoleDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.writeRegistry(3, 3);
        f.writeGroupHeats({ { "ANN - 1", "BOB - 2", "CY - 3" } });
        w = f.open();
    }
    void TearDown() override { DocumentIcon::setOpener({}); }

    FileViewer *openFrom(QLatin1StringView icon)
    {
        click(w, icon);
        DocumentIcon *d = child<DocumentIcon>(w, icon);
        return d ? d->viewer() : nullptr;
    }

    ConsoleFixture f;
    RaceControlWindow *w = nullptr;
};

TEST_F(ConsoleDocuments, AFileShowsExactlyAsHeatboardWroteIt)
{
    f.root.write(QStringLiteral("Groups1-4/Grp14Stand.dat"),
        "Cubs : Standings\r\n1st Place: ZO\xcb - 11  2.503 seconds    217.9 mph\r\n");
    FileViewer *viewer = openFrom(names::console::groupStandingsIcon);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(child<QPlainTextEdit>(viewer, v::text)->toPlainText(),
        QStringLiteral("Cubs : Standings\n1st Place: ZO\u00cb - 11  2.503 seconds    217.9 mph"));
    EXPECT_TRUE(child<QPlainTextEdit>(viewer, v::text)->isReadOnly());
    EXPECT_EQ(textOf(viewer, v::fileName), QStringLiteral("Grp14Stand.dat"));
    EXPECT_TRUE(textOf(viewer, v::folder)
                    .contains(QDir::toNativeSeparators(f.root.root().data(QStringLiteral("Groups1-4")))));
    EXPECT_TRUE(viewer->message().isEmpty());

    // The desktop's program, asked for and not found: said in the viewer.
    DocumentIcon::setOpener([](const QString &) { return false; });
    click(viewer, v::openElsewhere);
    EXPECT_TRUE(viewer->message().contains(QStringLiteral("No program could be found to open")));
    EXPECT_TRUE(w->problemText().isEmpty()) << w->problemText().toStdString();

    // Saved as a PDF where the official says.
    QTemporaryDir out;
    {
        FileDialogAnswer answer(out.filePath(QStringLiteral("standings")));
        click(viewer, v::savePdf);
    }
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("standings.pdf"))))
        << viewer->message().toStdString();
    EXPECT_TRUE(viewer->message().startsWith(QStringLiteral("Saved as")));
}

TEST_F(ConsoleDocuments, TheHeatJournalOpensFromItsIconInItsOwnUtf8)
{
    f.root.write(QStringLiteral("RaceResults/heatjournal.txt"),
        "01-21-2007 13:45:02  Groups 1-4 heat 3: entered by hand \xe2\x80\x94 ZO\xc3\x8b - 11\n");
    FileViewer *viewer = openFrom(names::console::heatJournalIcon);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(child<QPlainTextEdit>(viewer, v::text)->toPlainText(),
        QStringLiteral("01-21-2007 13:45:02  Groups 1-4 heat 3: entered by hand \u2014 ZO\u00cb - 11"));
    EXPECT_EQ(textOf(viewer, v::fileName), QStringLiteral("heatjournal.txt"));
}

TEST_F(ConsoleDocuments, AMissingFileSaysWhereItWasExpectedInTheViewer)
{
    FileViewer *viewer = openFrom(names::console::overallResultsIcon);
    ASSERT_NE(viewer, nullptr);
    const QString path
        = QDir::toNativeSeparators(f.root.root().data(QStringLiteral("OverAll/Grp_Overall_Results.dat")));
    EXPECT_TRUE(viewer->message().contains(QStringLiteral("\"Grp_Overall_Results.dat\" was not found")));
    EXPECT_TRUE(viewer->message().contains(path)) << viewer->message().toStdString();
    EXPECT_FALSE(child<QWidget>(viewer, v::print)->isEnabled());
    EXPECT_TRUE(w->problemText().isEmpty()) << w->problemText().toStdString();
    EXPECT_FALSE(child<QWidget>(w, names::console::problems)->isVisible());

    // Once the file is there, the icon shows it in the same viewer.
    f.root.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"),
        "\"A - 1\",\"B - 2\",\"C - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n");
    EXPECT_EQ(openFrom(names::console::overallResultsIcon), viewer);
    EXPECT_TRUE(viewer->message().isEmpty());
    EXPECT_TRUE(child<QWidget>(viewer, v::print)->isEnabled());
}

TEST_F(ConsoleDocuments, AnEmptyResultsFileSaysSoInTheViewer)
{
    f.root.write(QStringLiteral("RaceResults/raceresults.dat"), QByteArray());
    FileViewer *viewer = openFrom(names::console::raceResultsIcon);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->message(), QStringLiteral("This file is empty: nothing has been written to it yet."));
    EXPECT_TRUE(child<QWidget>(viewer, v::message)->isVisible());
}

TEST_F(ConsoleDocuments, AHugeResultsLogIsReadOffTheWindowsThreadAndShownInPart)
{
    // One line of 6 MB, as a log a program gone wrong might leave.
    f.root.write(QStringLiteral("RaceResults/raceresults.dat"), QByteArray(6 * 1024 * 1024, 'x'));
    FileViewer *viewer = openFrom(names::console::raceResultsIcon);
    ASSERT_NE(viewer, nullptr);
    // The window is back at once; the viewer says it is reading.
    EXPECT_TRUE(viewer->message().startsWith(QStringLiteral("Reading raceresults.dat")))
        << viewer->message().toStdString();
    EXPECT_FALSE(child<QWidget>(viewer, v::print)->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !child<QPlainTextEdit>(viewer, v::text)->toPlainText().isEmpty(); }));
    const QString shown = child<QPlainTextEdit>(viewer, v::text)->toPlainText();
    EXPECT_EQ(shown.size(), ViewerLineChars + 4); // cut, with " ..."
    EXPECT_TRUE(
        viewer->message().contains(QStringLiteral("This file is 6.0 MB: only its first 4.0 MB are shown")))
        << viewer->message().toStdString();
    EXPECT_TRUE(viewer->message().contains(QStringLiteral("cut short")));
    EXPECT_TRUE(child<QWidget>(viewer, v::print)->isEnabled());
}

} // namespace
