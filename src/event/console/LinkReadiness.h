#pragma once

#include "event/core/ConsoleNotice.h"
#include "event/core/ConsoleUpdate.h"

#include <optional>

namespace hb {

// Whether the console's status line may say a heat is ready to race: never
// while the track controller cannot be reached (its start would not be
// heard), and ready again once it can. Knows what the line says as a notice,
// not as words.
class LinkReadiness {
public:
    // The line is to say notice: what it says (not ready in place of ready
    // while the link is down).
    ConsoleNotice show(ConsoleNotice notice, bool linkDown);
    // The line says a step's or a check's own words.
    void showWords() { m_shown.reset(); }
    // The link failed; linkDown: whether that keeps the heat off the track.
    // The notice the line says from now on, when it has to change.
    std::optional<ConsoleNotice> linkLost(bool linkDown);
    // The link is back: the notice the line says from now on, when it has to change.
    std::optional<ConsoleNotice> linkBack();
    // What the line says now; none for words of a step.
    std::optional<ConsoleNotice> shown() const { return m_shown; }

    // A step's outcome that leaves a heat on the console ready to race.
    static bool leavesHeatReady(const ConsoleOutcome &outcome);

private:
    std::optional<ConsoleNotice> m_shown;
};

} // namespace hb
