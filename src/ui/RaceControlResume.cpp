// After a restart or a crash the console offers to go on where the day
// stopped, in the question panel; No opens it as it always opens.

#include "ui/RaceControlWindow.h"

#include "event/day/DayResume.h"
#include "ui/GoOnWords.h"
#include "ui/QuestionPanel.h"

namespace hb {

void RaceControlWindow::offerToGoOn()
{
    const ResumeOffer offer = m_day->resumeOffer();
    if (offer.problem)
        showProblem(ProblemSource::State, GoOnWords::problem(*offer.problem));
    if (!offer.heldUp.isEmpty())
        setStatus(offer.heldUp);
    if (!offer.offered)
        return;
    m_askingGoOn = true;
    m_goOnStand = offer.stand;
    // What was taken from the results files is said with the question it changes.
    QStringList reasons { GoOnWords::reason() };
    reasons += offer.notes;
    m_question->ask(reasons, GoOnWords::question(offer.stand));
    placeQuestionPanel();
}

void RaceControlWindow::answerGoOn(bool yes)
{
    m_askingGoOn = false;
    if (!yes)
        return;
    const bool final = listPhase(m_goOnStand.stage, m_goOnStand.archivePending) == DayPhase::OverallFinal;
    setProgrammeTitle(GoOnWords::listName(m_goOnStand), final ? QColor(0, 192, 0) : QColor(Qt::white));
    const QStringList problems = m_day->goOn(m_goOnStand);
    if (!problems.isEmpty())
        showProblem(ProblemSource::Heats, problems.join(QLatin1Char('\n')));
    showLanes();
    showNextToRace();
    if (!m_goOnStand.standingsPassDue)
        showReadyNotice();
}

void RaceControlWindow::showStandSaved(const Status &saved)
{
    if (saved)
        clearProblem(ProblemSource::State);
    else
        showProblem(ProblemSource::State, GoOnWords::notSaved(saved.error()));
}

} // namespace hb
