#pragma once

#include "event/scoring/HeldJournal.h"
#include "event/scoring/HeldResults.h"
#include "files/DataRoot.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <memory>

namespace hb {

struct DayWork;

// The four heat results files of a day.
enum class ResultsFile { Groups, OpenClass, TieBreaker, OverallFinal };

// The day's recorded heats in memory, one HeldResults per results file and the
// results journal (the timer's full times of each heat, how a heat came about), made
// once for a data root and shared by the recording steps (which write through
// it) and every view (which read from it, never from the files).
class ResultsMemory : public QObject {
    Q_OBJECT
public:
    explicit ResultsMemory(DataRoot root);

    const DataRoot &root() const { return m_root; }
    HeldResults &held(ResultsFile file);
    // The held file of a results path; nullptr for any other file.
    HeldResults *heldAt(const QString &path);

    // The file's heats, brought up to date first (see HeldResults::refresh;
    // a hand edit is told through handEdited).
    Result<const HeatResults *> heats(ResultsFile file);
    // Brings every file up to date; the words for each one changed by hand.
    QStringList refreshAll();

    HeldJournal &heldJournal() { return m_journal; }
    // The journal's entries, brought up to date first (a hand edit is told
    // through handEdited); the last entry of a recorded heat holds its full times.
    Result<const JournalEntries *> journal();
    // Adds a heat's line to the journal, on disk and in memory.
    Status appendJournal(const JournalEntry &entry);

    // What has been said of hand edits and not yet shown.
    QStringList takeHandEdits();

signals:
    // A results file was changed outside Heatboard and read again: words for the official naming it.
    void handEdited(const QString &words);

private:
    void told(const std::optional<QString> &words);

    DataRoot m_root;
    std::array<std::unique_ptr<HeldResults>, 4> m_files;
    HeldJournal m_journal;
    QStringList m_untold;
};

// A heat results file's heats: from memory for the day's four results files
// (read again only after a change on disk; a hand edit is named first among
// the problems until a heat is recorded there), read from the file for any other.
Result<HeatResults> heldHeatResults(const DayWork &context, const QString &path);

// The day's results in memory for this context's data root (made on first
// use; a context for another root, such as a preview's copy, gets its own).
ResultsMemory &resultsMemory(const DayWork &context);

} // namespace hb
