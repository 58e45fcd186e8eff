// A finished heat with doubts (the link dropped while it ran, ...) is recorded
// only on the official's word, asked in a panel over the console's status line:
// record it, race some of its lanes again, race it again whole, or leave it
// unrecorded.

#include "ui/RaceControlWindow.h"

#include "event/console/RaceConsole.h"
#include "event/day/RacingDay.h"
#include "event/heat/LaneRerun.h"
#include "ui/ControlNames.h"
#include "ui/QuestionBox.h"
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
    connect(m_question, &QuestionPanel::chosen, this, &RaceControlWindow::onHeatChoice);
    connect(m_question, &QuestionPanel::lanesChosen, this, &RaceControlWindow::onRerunLanesChosen);
    connect(m_question, &QuestionPanel::lanesBack, this, &RaceControlWindow::onRerunLanesBack);
    // The status line moves when the controls are scrolled; the panel follows it.
    if (auto *area = findChild<QScrollArea *>(names::screenFit::scroll)) {
        for (QScrollBar *bar : { area->horizontalScrollBar(), area->verticalScrollBar() })
            connect(bar, &QScrollBar::valueChanged, this, &RaceControlWindow::placeQuestionPanel);
    }
}

void RaceControlWindow::askBeforeRecording(const QStringList &reasons)
{
    showNotice(ConsoleNotice::AskBeforeRecording);
    m_heatReasons = reasons;
    m_question->askChoices(reasons, HeatDoubts::question(), RaceConsole::answerChoices());
    placeQuestionPanel();
    showControls();
}

void RaceControlWindow::onHeatChoice(int choice)
{
    switch (choice) {
    case 0: m_console->answer(true); break;
    case 1: {
        m_rerunOfEndedHeat = true;
        const RaceHeat &h = m_console->heat();
        m_question->askLanes(m_heatReasons, { h.lane(1).entrant, h.lane(2).entrant, h.lane(3).entrant });
        placeQuestionPanel();
        break;
    }
    case 2:
        m_console->answer(false);
        m_console->startRaceBack();
        setStatus(QStringLiteral("Heat %1 was not recorded: race it again with START RACE.")
                      .arg(m_day->currentHeat()));
        break;
    default:
        m_console->answer(false);
        m_console->startRaceBack();
        showNotice(ConsoleNotice::NotRecorded);
        break;
    }
    showControls();
}

void RaceControlWindow::onRerunRecordedHeat()
{
    if (heatInProgress() || !m_day->currentHeatRecorded())
        return;
    m_rerunOfEndedHeat = false;
    const DayState &s = m_day->state();
    m_question->askLanes({ QStringLiteral("Heat %1 is recorded.").arg(s.CurrentHeat) },
        { s.heatLane(1, s.CurrentHeat), s.heatLane(2, s.CurrentHeat), s.heatLane(3, s.CurrentHeat) });
    placeQuestionPanel();
    showControls();
}

void RaceControlWindow::onRerunLanesChosen(const std::array<bool, 3> &lanes)
{
    const QString why = m_rerunOfEndedHeat ? m_console->rerunLanes(lanes) : m_day->rerunRecordedHeat(lanes);
    if (!why.isEmpty()) {
        // Said where the lanes are ticked, so the official can tick others.
        const DayState &s = m_day->state();
        const RaceHeat &h = m_console->heat();
        m_question->askLanes({ why },
            m_rerunOfEndedHeat
                ? std::array<QString, 3> { h.lane(1).entrant, h.lane(2).entrant, h.lane(3).entrant }
                : std::array<QString, 3> { s.heatLane(1, s.CurrentHeat), s.heatLane(2, s.CurrentHeat),
                    s.heatLane(3, s.CurrentHeat) });
        placeQuestionPanel();
        return;
    }
    if (m_rerunOfEndedHeat)
        m_console->startRaceBack();
    setStatus(rerunWords(lanes) + QStringLiteral(": START RACE races the re-run lanes only."));
    showControls();
}

void RaceControlWindow::onRerunLanesBack()
{
    // The heat that ended still waits for its answer.
    if (m_rerunOfEndedHeat && m_console->phase() == RaceConsole::Phase::Asking)
        askBeforeRecording(m_heatReasons);
    showControls();
}

void RaceControlWindow::askRerunPreview(const HandEntryPlan &plan)
{
    const QString question = correctionQuestion(plan).replace(
        QStringLiteral("Record the corrected heat?"), QStringLiteral("Record the re-run heat?"));
    const bool yes = QuestionBox::askYesNo(this, QStringLiteral("RE-RUN LANES"), question);
    const HandEntryDone done = m_day->answerRerunPreview(yes);
    if (!yes)
        setStatus(QStringLiteral("The re-run heat was not recorded: its lanes can be raced again."));
    if (done.lastHeatNotWritten)
        showProblem(ProblemSource::LastHeat, done.lastHeatNotWritten->text());
    if (done.noteNotKept)
        showProblem(ProblemSource::Journal,
            QStringLiteral("The heat was recorded, but the note of its re-run could not be kept: ")
                + done.noteNotKept->text());
    showControls();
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
