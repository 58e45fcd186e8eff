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
    if (!offer.notes.isEmpty())
        showProblem(QStringLiteral("state"), offer.notes.join(QLatin1Char('\n')));
    if (!offer.offered)
        return;
    m_askingGoOn = true;
    m_goOnStand = offer.stand;
    m_question->ask({ QStringLiteral("Race Control was closed in the middle of the day.") }, offer.question);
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
