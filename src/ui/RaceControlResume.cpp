// After a restart or a crash the console offers to go on where the day
// stopped, in the question panel; No opens it as it always opens.

#include "ui/RaceControlWindow.h"

#include "event/DayResume.h"
#include "ui/ConsolePresenter.h"
#include "ui/QuestionPanel.h"

#include <QLabel>
#include <QLineEdit>

namespace hb {

void RaceControlWindow::offerToGoOn()
{
    const ResumeOffer offer = m_day->resumeOffer();
    if (!offer.offered) {
        // Nothing to go on with, or the state file could not be read: said in the problems line.
        if (!offer.notes.isEmpty())
            showProblem(QStringLiteral("state"), offer.notes.join(QLatin1Char('\n')));
        return;
    }
    m_askingGoOn = true;
    m_goOnStand = offer.stand;
    // What was mended from the results files is said with the question it changes.
    m_question->ask(
        QStringList { QStringLiteral("Race Control was closed in the middle of the day.") } + offer.notes,
        offer.question);
    placeQuestionPanel();
}

void RaceControlWindow::answerGoOn(bool yes)
{
    m_askingGoOn = false;
    if (!yes)
        return;
    const bool final = listPhase(m_goOnStand.mode) == DayPhase::OverallFinal;
    setProgrammeTitle(standListName(m_goOnStand), final ? QColor(0, 192, 0) : QColor(Qt::white));
    const QStringList problems = m_day->goOn(m_goOnStand);
    if (!problems.isEmpty())
        showProblem(QStringLiteral("heats"), problems.join(QLatin1Char('\n')));
    showLanes();
    showNextToRace();
    if (!m_goOnStand.standingsPassDue)
        showNotice(ConsoleNotice::ReadyToRace);
}

void RaceControlWindow::showStandSaved(const QString &problem)
{
    if (problem.isEmpty())
        clearProblem(QStringLiteral("state"));
    else
        showProblem(QStringLiteral("state"), problem);
}

} // namespace hb
