#include "ui/GoOnWords.h"

#include <QStringList>

namespace hb {

namespace {

QString heatsRecorded(const DayStand &stand)
{
    const int n = stand.recordedCount();
    if (n <= 0)
        return QStringLiteral("no heat is recorded yet");
    const int gap = stand.firstUnrecorded();
    if (gap != 0 && gap <= n) // not heats 1 to n: one before the last is missing
        return QStringLiteral("%1 heats are recorded, heat %2 is not").arg(n).arg(gap);
    if (n == 1)
        return QStringLiteral("heat 1 is recorded");
    return QStringLiteral("heats 1-%1 are recorded").arg(n);
}

} // namespace

QString GoOnWords::listName(const DayStand &stand)
{
    switch (listPhase(stand.stage, stand.archivePending)) {
    case DayPhase::RegularHeats:
        return programmeOf(stand.stage) == Programme::OpenClass ? QStringLiteral("Open Class")
                                                                : QStringLiteral("Groups 1-4");
    case DayPhase::TieBreakers: {
        const int group = stand.tieBreaker.TieCheckGroup;
        if (const std::optional<Tie> &tie = stand.tieBreaker.tie)
            return QStringLiteral("Grp%1").arg(group) + labelOf(tie->pattern);
        return QStringLiteral("Grp%1 tie-breaker").arg(group);
    }
    case DayPhase::OverallFinal: return QStringLiteral("OVERALL RACING");
    }
    return QString();
}

QString GoOnWords::question(const DayStand &stand)
{
    const QString next = stand.standingsPassDue ? QStringLiteral("the standings pass")
                                                : QStringLiteral("heat %1").arg(stand.currentHeat);
    return QStringLiteral("%1: %2. Go on with %3?").arg(listName(stand), heatsRecorded(stand), next);
}

QString GoOnWords::reason()
{
    return QStringLiteral("Race Control was closed in the middle of the day.");
}

QString GoOnWords::problem(const ResumeOffer::Problem &problem)
{
    switch (problem.what) {
    case ResumeOffer::Unreadable::StateFile:
        return problem.error.text()
            + QStringLiteral(". Race Control opens at the start; load the programme to go on.");
    case ResumeOffer::Unreadable::RecordDiffers:
        return QStringLiteral(
                   "The results files do not hold the heats the day's state file says are recorded: ")
            + problem.differences.join(QStringLiteral("; "))
            + QStringLiteral(". Nothing was guessed: check the results file against the heats raced, then "
                             "load the programme to go on.");
    case ResumeOffer::Unreadable::AnotherDay:
        return QStringLiteral(
                   "The day's state file is of another day, not of this registry and these heats (")
            + problem.differences.join(QStringLiteral("; "))
            + QStringLiteral("). Nothing of it is raced: load the programme to race this day.");
    case ResumeOffer::Unreadable::ResultsFiles:
        return problem.error.text()
            + QStringLiteral(". How far the day stands cannot be told, so Race Control opens at the start.");
    }
    return problem.error.text();
}

QString GoOnWords::notSaved(const Error &error)
{
    return error.text()
        + QStringLiteral(
            ". Racing goes on, but after a restart Race Control cannot offer to go on at this heat.");
}

} // namespace hb
