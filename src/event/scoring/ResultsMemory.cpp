/*
 * Keeps the day's heat results and journal in memory and hands them out after checking them
 * against the disk. Each access refreshes the held file first, and any words about a hand edit are
 * both stored for takeHandEdits and sent through the handEdited signal. Views enter through
 * heldHeatResults, which finds the shared memory by way of the context and falls back to reading
 * the file for other paths.
 */
#include "event/scoring/ResultsMemory.h"

#include "event/core/DayWork.h"
#include "event/core/GroupFiles.h"
#include "event/core/OpenClassFiles.h"
#include "event/core/OverallFiles.h"
#include "event/core/TieFiles.h"
#include "files/DataFiles.h"

#include <QDir>

namespace hb {

// The journal path is taken from m_root, as root has been moved from; this needs m_root declared
// before m_journal.
ResultsMemory::ResultsMemory(DataRoot root)
    : m_root(std::move(root))
    , m_journal(heatJournalPath(m_root))
{
    // The order must match the enum ResultsFile, whose values held() uses as indexes.
    m_files[0] = std::make_unique<HeldResults>(grp14ResultsPath(m_root));
    m_files[1] = std::make_unique<HeldResults>(ocResultsPath(m_root));
    m_files[2] = std::make_unique<HeldResults>(tiesResultsPath(m_root));
    m_files[3] = std::make_unique<HeldResults>(overallResultsPath(m_root));
}

HeldResults &ResultsMemory::held(ResultsFile file)
{
    return *m_files[static_cast<size_t>(file)];
}

HeldResults *ResultsMemory::heldAt(const QString &path)
{
    // Compares cleaned path texts only, so "a/./b" matches "a/b", but a relative path does not
    // match an absolute one.
    const QString clean = QDir::cleanPath(path);
    for (const std::unique_ptr<HeldResults> &f : m_files) {
        if (QDir::cleanPath(f->path()) == clean)
            return f.get();
    }
    return nullptr;
}

void ResultsMemory::told(const std::optional<QString> &words)
{
    if (!words)
        return;
    // Stored before the signal, so a slot that calls takeHandEdits already finds the words.
    m_untold.append(*words);
    emit handEdited(*words);
}

Result<const HeatResults *> ResultsMemory::heats(ResultsFile file)
{
    HeldResults &f = held(file);
    told(f.refresh());
    return f.heats();
}

QStringList ResultsMemory::refreshAll()
{
    QStringList said;
    for (const std::unique_ptr<HeldResults> &f : m_files) {
        const std::optional<QString> words = f->refresh();
        if (words)
            said.append(*words);
        told(words);
    }
    const std::optional<QString> words = m_journal.refresh();
    if (words)
        said.append(*words);
    told(words);
    return said;
}

Result<const JournalEntries *> ResultsMemory::journal()
{
    told(m_journal.refresh());
    return m_journal.entries();
}

Status ResultsMemory::appendJournal(const JournalEntry &entry)
{
    // Refreshed first, so that a hand edit made before this heat is noticed and told before the
    // new line is added.
    told(m_journal.refresh());
    return m_journal.append(entry);
}

QStringList ResultsMemory::takeHandEdits()
{
    return std::exchange(m_untold, {});
}

Result<HeatResults> heldHeatResults(const DayWork &context, const QString &path)
{
    ResultsMemory &memory = resultsMemory(context);
    HeldResults *held = memory.heldAt(path);
    if (!held)
        return readHeatResults(path);
    if (const std::optional<QString> words = held->refresh()) {
        memory.takeHandEdits(); // told through the signal, once
        emit memory.handEdited(*words);
    }
    const Result<const HeatResults *> heats = held->heats();
    if (!heats)
        return heats.error();
    // A copy, so that the hand edit put among the problems below does not pile up in the held
    // heats with each call.
    HeatResults out = **heats;
    // Every view names a hand edit until Heatboard records in the file again.
    if (held->handEdit())
        out.problems.prepend(*held->handEdit());
    return out;
}

ResultsMemory &resultsMemory(const DayWork &context)
{
    // Memory made for another root is replaced. The old one lives on while another context shares
    // it, but a reference from an earlier call may end here.
    if (!context.results || context.results->root().root() != context.root.root())
        context.results = std::make_shared<ResultsMemory>(context.root);
    return *context.results;
}

} // namespace hb
