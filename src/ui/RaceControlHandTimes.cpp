// "Enter Times...": the heat on the console recorded from times the official
// types, through the same recording step as a raced heat, and noted in the
// heat journal as entered by hand.

#include "ui/RaceControlWindow.h"

#include "event/CorrectionPreview.h"
#include "event/HandEntry.h"
#include "event/ResultsJournal.h"
#include "files/AtomicFile.h"
#include "ui/HandTimesDialog.h"
#include "ui/MessageBox.h"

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
    const QString refusal = handEntryRefusal(m_ctx.root, m_ctx.state);
    if (!refusal.isEmpty()) {
        setStatus(refusal);
        return;
    }
    const RaceState &s = m_ctx.state;
    m_handTimes->setHeat(journalProgramme(s), s.CurrentHeat,
        { s.heatLane(1, s.CurrentHeat), s.heatLane(2, s.CurrentHeat), s.heatLane(3, s.CurrentHeat) });
    m_handTimes->open();
}

void RaceControlWindow::recordHandTimes()
{
    // The console may have moved on while the dialog was open.
    if (heatInProgress() || !handEntryRefusal(m_ctx.root, m_ctx.state).isEmpty())
        return;
    RaceState &s = m_ctx.state;
    const int heatNumber = s.CurrentHeat;
    const std::array<std::optional<int>, 3> times = m_handTimes->times();
    const HeatOutcome heat
        = handHeatOutcome({ s.heatLane(1, heatNumber), s.heatLane(2, heatNumber), s.heatLane(3, heatNumber) },
            times, s.SpeedFactor);
    const JournalEntry entry = handJournalEntry(heat, times, s, heatNumber, m_ctx.clock->now());
    // After the standings were worked out the official sees what the correction moves first.
    const bool previewed = standingsHaveBeenWorkedOut(m_ctx);
    // Tie-breaker heats not yet merged would be left out of a ReCalc now.
    const bool standingsAgain = previewed && !tieBreakerResultsCounted(m_ctx);
    if (previewed) {
        Result<QStringList> changes = previewCorrection(m_ctx, heat);
        if (!changes) {
            showProblem(QStringLiteral("step"),
                QStringLiteral("The corrected heat was not recorded: its effect on the standings could not "
                               "be worked out. ")
                    + changes.error().text());
            return;
        }
        const bool finalMoves = changes->filter(QStringLiteral("Overall final: ")).size() > 0;
        const QString after = !standingsAgain
            ? QStringLiteral(" The standings are worked out again when the tie-breaker results are merged.")
            : finalMoves
            ? QStringLiteral(" The standings are then worked out again; set the overall final up "
                             "again with OverAll.")
            : QStringLiteral(" The standings are then worked out again.");
        const QString question = changes->isEmpty()
            ? QStringLiteral("With these times no place, tie or entrant of the overall final changes. Record "
                             "the corrected heat?")
            : QStringLiteral("With these times the standings change:\n%1\nRecord the corrected heat?%2")
                  .arg(changes->join(u'\n'), after);
        if (!MessageBox::askYesNo(this, QStringLiteral("CORRECT HEAT"), question))
            return;
    }
    // The last-heat record first, as a raced heat's race-over step writes it.
    if (Status last
        = writeFileAtomic(RaceHeat::lastHeatFilePath(m_ctx.root), RaceHeat::composeLastHeatRecord(heat));
        !last)
        showProblem(QStringLiteral("lastHeat"), last.error().text());
    const ConsoleUpdate update = m_day->recordHeat(recordingStepFor(s), heat);
    const bool recorded = !update.outcome || update.outcome->kind != ConsoleOutcome::Kind::HeatNotRecorded;
    if (!recorded)
        return;
    if (standingsAgain)
        m_day->reCalc();
    if (Status journal = appendJournalEntry(m_ctx.root, entry); !journal)
        showProblem(QStringLiteral("journal"),
            QStringLiteral("The heat was recorded, but its note \"entered by hand\" could not be kept: ")
                + journal.error().text());
}

} // namespace hb
