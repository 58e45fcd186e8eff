// A finished heat with doubts (the link dropped while it ran, ...) is recorded
// only on the official's word, asked in a panel over the console's status line.

#include "ui/RaceControlWindow.h"

#include "event/RaceConsole.h"
#include "ui/ControlNames.h"
#include "ui/QuestionPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace hb {

void RaceControlWindow::buildQuestionPanel()
{
    // Not in the layout: it lies over the status line while a question is open,
    // so the console never grows to make room for it.
    m_question = new QuestionPanel(this);
    connect(m_question, &QuestionPanel::answered, this, &RaceControlWindow::onQuestionAnswered);
    // The status line moves when the controls are scrolled; the panel follows it.
    if (auto *area = findChild<QScrollArea *>(names::screenFit::scroll)) {
        for (QScrollBar *bar : { area->horizontalScrollBar(), area->verticalScrollBar() })
            connect(bar, &QScrollBar::valueChanged, this, &RaceControlWindow::placeQuestionPanel);
    }
}

void RaceControlWindow::askBeforeRecording(const QStringList &reasons)
{
    showNotice(ConsoleNotice::AskBeforeRecording);
    m_question->ask(reasons, HeatDoubts::question());
    placeQuestionPanel();
}

void RaceControlWindow::onQuestionAnswered(bool record)
{
    if (m_askingGoOn) {
        answerGoOn(record);
        return;
    }
    if (m_askingRaceAgain) {
        m_askingRaceAgain = false;
        if (record) {
            m_raceAgainConfirmed = true;
            onStartRace();
        }
        return;
    }
    if (record) {
        m_console->answer(true);
        return;
    }
    // Not recorded: the same heat is on the console, ready to be raced again.
    m_console->answer(false);
    m_console->startRaceBack();
    showNotice(ConsoleNotice::NotRecorded);
}

void RaceControlWindow::placeQuestionPanel()
{
    if (!m_question->isOpen())
        return;
    // Within what the window shows of its scrolled controls, over the status line.
    QRect room = rect();
    if (auto *area = findChild<QScrollArea *>(names::screenFit::scroll)) {
        QWidget *view = area->viewport();
        room = QRect(view->mapTo(this, QPoint(0, 0)), view->size()) & room;
    }
    const QPoint status = m_status->mapTo(this, QPoint(0, 0));
    const int x = std::clamp(status.x(), room.left(), room.right());
    const int width = std::min(std::max(m_status->width(), 480), room.right() + 1 - x);
    int height = m_question->hasHeightForWidth() ? m_question->heightForWidth(width)
                                                 : m_question->sizeHint().height();
    height = std::max(height, m_question->minimumSizeHint().height());
    const int y = std::clamp(status.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height));
    m_question->setGeometry(x, y, width, height);
    m_question->raise();
}

void RaceControlWindow::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    placeQuestionPanel();
}

} // namespace hb
