// "Enter Times...": the heat on the console recorded from times the official
// types, through the same recording step as a raced heat, and noted in the
// heat journal as entered by hand.

#include "ui/RaceControlWindow.h"

#include "event/day/HandEntry.h"
#include "ui/HandTimesDialog.h"
#include "ui/QuestionBox.h"

#include <QPushButton>

namespace hb {

void RaceControlWindow::buildHandTimes()
{
    m_handTimes = new HandTimesDialog(this);
    connect(m_handTimes, &QDialog::accepted, this, &RaceControlWindow::recordHandTimes);
}

void RaceControlWindow::onEnterTimes()
{
    if (heatInProgress())
        return;
    if (const QString refusal = m_day->handEntryRefusal(); !refusal.isEmpty()) {
        setStatus(refusal);
        return;
    }
    const DayState &s = m_day->state();
    m_handTimes->setHeat(journalProgramme(s), s.CurrentHeat,
        { s.heatLane(1, s.CurrentHeat), s.heatLane(2, s.CurrentHeat), s.heatLane(3, s.CurrentHeat) },
        recordedTimesOfHeat(m_ctx.root, s, m_day->record()));
    m_handTimes->open();
}

void RaceControlWindow::recordHandTimes()
{
    // The console may have moved on while the dialog was open: the typed
    // times are not recorded, and the official is told why.
    if (heatInProgress()) {
        setStatus(QStringLiteral("The times were not recorded: a heat is on the track. Enter them again "
                                 "once it is over."));
        return;
    }
    const Result<HandEntryPlan> plan = m_day->planHandEntry(m_handTimes->times());
    if (!plan) {
        showProblem(ProblemSource::Step,
            QStringLiteral("The corrected heat was not recorded: its effect on the standings could not "
                           "be worked out. ")
                + plan.error().text());
        return;
    }
    if (!plan->refused.isEmpty()) {
        setStatus(plan->refused);
        return;
    }
    // After the standings were worked out the official sees what the correction moves first.
    if (plan->previewed
        && !QuestionBox::askYesNo(this, QStringLiteral("CORRECT HEAT"), correctionQuestion(*plan)))
        return;
    const HandEntryDone done = m_day->recordHandEntry(*plan);
    if (done.lastHeatNotWritten)
        showProblem(ProblemSource::LastHeat, done.lastHeatNotWritten->text());
    if (done.noteNotKept)
        showProblem(ProblemSource::Journal,
            QStringLiteral("The heat was recorded, but its note \"entered by hand\" could not be kept: ")
                + done.noteNotKept->text());
}

QString RaceControlWindow::correctionQuestion(const HandEntryPlan &plan)
{
    if (plan.changes.isEmpty())
        return QStringLiteral(
            "With these times no place, tie or entrant of the overall final changes. Record "
            "the corrected heat?");
    const QString after = !plan.standingsAgain
        ? QStringLiteral(" The standings are worked out again when the tie-breaker results are merged.")
        : plan.finalEntrantsMove ? QStringLiteral(" The standings are then worked out again; set the overall "
                                                  "final up again with OverAll.")
                                 : QStringLiteral(" The standings are then worked out again.");
    return QStringLiteral("With these times the standings change:\n%1\nRecord the corrected heat?%2")
        .arg(plan.changes.join(u'\n'), after);
}

} // namespace hb
