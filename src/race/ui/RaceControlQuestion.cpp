// A finished heat with doubts (the link dropped while it ran, ...) is recorded
// only on the official's word, asked in a panel over the console's status line.

#include "race/ui/RaceControlWindow.h"

#include "common/ui/Lamp.h"
#include "race/ui/QuestionPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace hb {

void RaceControlWindow::buildQuestionPanel()
{
    // Not in the layout: it lies over the status line while a question is open,
    // so the console never grows to make room for it.
    m_question = new QuestionPanel(this);
    connect(m_question, &QuestionPanel::answered, this, &RaceControlWindow::onQuestionAnswered);
}

void RaceControlWindow::askBeforeRecording(RecordingStep step)
{
    m_pendingStep = step;
    m_cmdCancel->setEnabled(false);
    setStatus(QStringLiteral("Race Over... This heat is recorded only if you say so."), Qt::yellow);
    m_question->ask(m_doubts.reasons(), HeatDoubts::question());
    placeQuestionPanel();
}

void RaceControlWindow::onQuestionAnswered(bool record)
{
    m_doubts.clear();
    if (record) {
        startRecording(m_pendingStep);
        return;
    }
    // Not recorded: the same heat is on the console, ready to be raced again.
    if (m_prevWasEnabled == 1)
        m_cmdPrev->setEnabled(true);
    if (m_nextWasEnabled == 1)
        m_cmdNext->setEnabled(true);
    m_prevWasEnabled = m_nextWasEnabled = 0;
    stopHeatTimers();
    setLamp(m_shape3, QColor(128, 128, 128));
    setLamp(m_shape6, QColor(128, 128, 128));
    giveStartRaceBack();
    setStatus(QStringLiteral("This heat was not recorded. Click on START RACE to race it again."));
}

void RaceControlWindow::placeQuestionPanel()
{
    if (!m_question->isOpen())
        return;
    const QPoint at = m_label6->mapTo(this, QPoint(0, 0));
    const int width = std::min(std::max(m_label6->width(), 480), this->width() - at.x());
    const int height = m_question->hasHeightForWidth() ? m_question->heightForWidth(width)
                                                       : m_question->sizeHint().height();
    m_question->setGeometry(at.x(), at.y(), width, std::max(height, m_question->minimumSizeHint().height()));
    m_question->raise();
}

void RaceControlWindow::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    placeQuestionPanel();
}

} // namespace hb
