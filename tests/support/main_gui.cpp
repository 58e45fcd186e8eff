#include "support/MemoryTemp.h"
#include "support/RunResult.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A question no test answers would hold the suite until CTest's timeout: a box
// still up a whole tick after it was first seen is named and sent away. Tests
// answer theirs within milliseconds (support/ModalAnswer.h).
void watchForUnansweredQuestions()
{
    auto *watch = new QTimer(qApp);
    watch->setInterval(2000);
    QObject::connect(watch, &QTimer::timeout, [] {
        static QPointer<QWidget> seen;
        QWidget *modal = QApplication::activeModalWidget();
        // The program's questions and file dialogs (their names in ui/ControlNames.h).
        auto *box = modal && modal->objectName() == QLatin1String("QuestionBox")
            ? qobject_cast<QMessageBox *>(modal)
            : nullptr;
        auto *dialog = modal && modal->objectName() == QLatin1String("FileChoiceDialog")
            ? qobject_cast<QFileDialog *>(modal)
            : nullptr;
        if (!box && !dialog) {
            seen = nullptr;
            return;
        }
        if (seen != modal) {
            seen = modal;
            return;
        }
        ADD_FAILURE() << "a " << (box ? "question" : "file dialog") << " showed that no test answered: "
                      << (box ? box->text() : modal->windowTitle()).toStdString();
        qobject_cast<QDialog *>(modal)->reject();
        seen = nullptr;
    });
    watch->start();
}

} // namespace

int main(int argc, char **argv)
{
    hb::test::keepTemporaryFilesInMemory();
    // Window tests run headless unless a display is asked for explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    watchForUnansweredQuestions();
    return hb::test::exitCode(RUN_ALL_TESTS());
}
