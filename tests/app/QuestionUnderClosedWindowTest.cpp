// Every question a window asks, with the window closed under it: a second press
// of Exit (as a screen reader's Press action or a quick keyboard user sends it)
// or the close box arrives while the box is showing. The window must still be
// there when its question returns, so the code after the question has it, and
// be gone (or hidden) once that code has run.

#include "files/DataFiles.h"
#include "files/SiteConfig.h"
#include "ui/ChildWindow.h"
#include "ui/ControlNames.h"
#include "ui/DocumentIcon.h"
#include "ui/FileViewer.h"
#include "ui/MainMenu.h"
#include "ui/Windows.h"

#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/ModalAnswer.h"
#include "support/TestRoot.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

namespace su = names::setup;
namespace rc = names::console;
namespace ht = names::handTimes;

// The racing day's files after its regular heats, raced and scored.
struct RacedDay {
    TestRoot root;
    FakeClock clock;
    TrackDay context;
    std::unique_ptr<MainMenu> menu;

    RacedDay()
    {
        const QString from = fixturePath(QStringLiteral("day/end"));
        for (QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile file(it.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            root.write(QDir(from).relativeFilePath(file.fileName()), file.readAll());
        }
        // Before the tie-breaker and final heats were counted.
        root.write(QStringLiteral("Groups1-4/GrpTiesResults.dat"), QByteArray());
        root.write(QStringLiteral("OverAll/Grp_Overall_Results.dat"), QByteArray());
        QFile::remove(root.root().data(files::raceDayState));
        context.root = root.root();
        context.clock = &clock;
        context.site = readSiteConfig(root.root().data(files::siteSettings));
        context.serialPort = root.root().path(QStringLiteral("no-such-port"));
        menu = std::make_unique<MainMenu>(context, standardWindows());
        menu->show();
    }
};

// The press reaches the button though the question is modal: a screen reader's
// Press action clicks it directly.
void pressAsAScreenReaderDoes(QWidget *window, QLatin1StringView buttonName)
{
    auto *button = child<QAbstractButton>(window, buttonName);
    ASSERT_NE(button, nullptr);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(a && a->actionInterface());
    bool pressed = false;
    const QMetaObject::Connection c
        = QObject::connect(button, &QAbstractButton::clicked, [&pressed] { pressed = true; });
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press is animated: it lands a moment later, still under the question.
    EXPECT_TRUE(waitUntil([&pressed] { return pressed; }));
    QObject::disconnect(c);
}

struct Question {
    const char *name;
    QLatin1StringView openButton; // on the main menu
    std::function<void(QWidget *)> prepare;
    std::function<void(QWidget *)> ask; // the press that asks
    QString answer;
    QLatin1StringView exitButton; // empty: the close box
    bool gone; // the window is deleted when it closes (else hidden)
};

void PrintTo(const Question &q, std::ostream *os)
{
    *os << q.name;
}

void pickInSetUp(QWidget *w, const QString &name)
{
    auto *combo = child<QComboBox>(w, su::racerSelector);
    combo->setEditText(name);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return);
}

void enterTimesOfHeatOne(QWidget *w)
{
    click(w, rc::enterTimes);
    child<QCheckBox>(w, ht::noFinish[0])->setChecked(true);
    child<QLineEdit>(w, ht::time[1])->setText(QStringLiteral("2.65"));
    child<QLineEdit>(w, ht::time[2])->setText(QStringLiteral("3.10"));
    click(w, ht::ok);
}

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

const Question Questions[] = {
    { "ClearRaceResults", names::mainMenu::openSetup, {}, [](QWidget *w) { click(w, su::clearResults); }, Yes,
        su::exitButton, true },
    { "DeleteAllEntries", names::mainMenu::openSetup, {}, [](QWidget *w) { click(w, su::deleteAll); }, No,
        su::exitButton, true },
    { "DeleteRacer", names::mainMenu::openSetup,
        [](QWidget *w) { child<QComboBox>(w, su::racerSelector)->setEditText(QStringLiteral("PAT")); },
        [](QWidget *w) { click(w, su::deleteRacer); }, Yes, {}, true },
    { "RedrawHeats", names::mainMenu::openSetup, {},
        [](QWidget *w) {
            BoxAnswer alsoNo(No); // asked for Groups 1-4 and for the Open Class
            click(w, su::redrawHeats);
        },
        No, su::exitButton, true },
    { "RenameAfterRacing", names::mainMenu::openSetup,
        [](QWidget *w) {
            pickInSetUp(w, QStringLiteral("AMY"));
            type(w, su::nameBox, QStringLiteral("AMIE"));
        },
        [](QWidget *w) { click(w, su::replace); }, QStringLiteral("Rename in his raced heats"),
        su::exitButton, true },
    { "CorrectHeat", names::mainMenu::openRaceControl, [](QWidget *w) { click(w, rc::loadGroups); },
        enterTimesOfHeatOne, No, rc::exitButton, true },
    { "CorrectHeatCloseBox", names::mainMenu::openRaceControl, [](QWidget *w) { click(w, rc::loadGroups); },
        enterTimesOfHeatOne, Yes, {}, true },
};

class QuestionUnderClosedWindow : public ::testing::TestWithParam<Question> { };

} // namespace

TEST_P(QuestionUnderClosedWindow, TheWindowClosesOnceItsQuestionIsAnswered)
{
    const Question &q = GetParam();
    RacedDay day;
    click(day.menu.get(), q.openButton);
    QPointer<QWidget> window = QApplication::activeWindow();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != day.menu.get() && w->isVisible() && qobject_cast<ChildWindow *>(w))
            window = w;
    ASSERT_TRUE(window);
    if (q.prepare)
        q.prepare(window);

    bool closedMeanwhile = false;
    {
        BoxAnswer answer(q.answer, [&] {
            if (q.exitButton.isEmpty())
                window->close();
            else
                pressAsAScreenReaderDoes(window, q.exitButton);
            closedMeanwhile = true;
        });
        q.ask(window);
        ASSERT_TRUE(answer.shown());
    }
    ASSERT_TRUE(closedMeanwhile);
    // The question has returned and the code after it has run: its window is still there.
    ASSERT_TRUE(window) << "the window was deleted inside its own question";
    // Then the close that came meanwhile is carried out, and the main menu comes back.
    if (q.gone)
        ASSERT_TRUE(waitUntil([&] { return window.isNull(); }));
    else
        ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(day.menu->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, QuestionUnderClosedWindow, ::testing::ValuesIn(Questions),
    [](const ::testing::TestParamInfo<Question> &info) { return std::string(info.param.name); });

// A file dialog is a question too: Print and Export stays until it is answered.
TEST(FileDialogUnderClosedWindow, ExportFinishesThenTheWindowCloses)
{
    RacedDay day;
    click(day.menu.get(), names::mainMenu::openResults);
    QPointer<QWidget> window = day.menu->resultsWindow();
    ASSERT_TRUE(window && window->isVisible());
    QTemporaryDir out;
    {
        FileDialogAnswer answer(out.path());
        QTimer::singleShot(0, window.data(), [&] { window->close(); }); // while the dialog shows
        click(window, names::results::exportTables);
    }
    ASSERT_TRUE(window);
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(files::registryTable)));
    ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(day.menu->isVisible());
}

// The print preview's Print button runs the print dialog in a loop of its own:
// a viewer closed under its preview closes once the preview has.
TEST(PrintPreviewUnderClosedWindow, TheViewerClosesOnceThePreviewIs)
{
    RacedDay day;
    QPointer<FileViewer> viewer = new FileViewer(day.root.root().data(files::groupsResults), {});
    viewer->show();
    click(viewer, names::fileViewer::print);
    QPointer<QPrintPreviewDialog> preview = viewer->findChild<QPrintPreviewDialog *>();
    ASSERT_TRUE(preview && preview->isVisible());
    viewer->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    preview->close();
    ASSERT_TRUE(waitUntil([&] { return viewer.isNull(); }));
}
