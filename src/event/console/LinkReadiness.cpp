/*
 * Swaps the ready notice for its link-down counterpart and back; show() stores what the line
 * really says, and linkLost() and linkBack() act on that, leaving other notices and a step's own
 * words alone.
 */
#include "event/console/LinkReadiness.h"

namespace hb {

ConsoleNotice LinkReadiness::show(ConsoleNotice notice, bool linkDown)
{
    m_shown = notice == ConsoleNotice::ReadyToRace && linkDown ? ConsoleNotice::NotReadyLinkDown : notice;
    return *m_shown;
}

std::optional<ConsoleNotice> LinkReadiness::linkLost(bool linkDown)
{
    // A second loss in a row finds the link-down notice already stored and changes nothing.
    if (!linkDown || m_shown != ConsoleNotice::ReadyToRace)
        return std::nullopt;
    return show(ConsoleNotice::NotReadyLinkDown, linkDown);
}

std::optional<ConsoleNotice> LinkReadiness::linkBack()
{
    if (m_shown != ConsoleNotice::NotReadyLinkDown)
        return std::nullopt;
    return show(ConsoleNotice::ReadyToRace, false);
}

bool LinkReadiness::leavesHeatReady(const ConsoleOutcome &outcome)
{
    using Kind = ConsoleOutcome::Kind;
    // Without a default label a compiler can warn of a kind left out here.
    switch (outcome.kind) {
    case Kind::NextHeatReady:
    case Kind::HeatNotRecorded:
    case Kind::TieBreakerSetUp:
    case Kind::OverallFinalLoaded: return true;
    case Kind::HeatsLeft:
    case Kind::ProgrammeComplete:
    case Kind::TieBreakersComplete:
    case Kind::OverallFinalComplete:
    case Kind::NoOverallFinalForOneGroup: return false;
    }
    return false;
}

} // namespace hb
