#pragma once

#include "track/protocol/HeatResult.h"
#include "track/protocol/PortSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

#include <cstdint>
#include <optional>

namespace hb {

// What a timer family sends and accepts: its line settings, the messages that
// identify, arm, start, force and mask, and how its bytes are read. The
// console, the Control Panel and the simulator all speak to a timer through
// this, so no one else knows a message's spelling. An empty message is one
// the timer does not have: it is never sent.
class TrackProtocol {
public:
    virtual ~TrackProtocol() = default;

    // The family's key in the settings ("controller", "letters", "pairs",
    // "lanetext", "custom") and its variant ("fasttrack", "champ" ...).
    virtual QString family() const = 0;
    virtual QString variant() const = 0;
    // What the official reads, e.g. "Fast Track K or Q series".
    virtual QString title() const = 0;
    virtual PortSettings lineSettings() const = 0;

    // The PC starts the heat (the start lights run and start() is sent after
    // them); otherwise the timer starts itself from the start gate.
    virtual bool pcStartsHeat() const { return false; }
    // The timer reports each lane as it finishes and the PC's clock times it.
    virtual bool timedOnPcClock() const { return false; }

    virtual QByteArray identify() const { return {}; }
    // Sent before a heat, in order: reset, masks of the timer lanes not raced
    // (where it can mask), and the request for the result at the race's end.
    virtual QList<QByteArray> arm(const QList<int> &maskedTimerLanes) const;
    virtual QByteArray start() const { return {}; }
    // Ends the race now; the result follows (where the timer can).
    virtual QByteArray force() const { return {}; }
    // Resets the timer (ends what it runs), where it has such a message.
    virtual QByteArray reset() const { return {}; }
    // The default controller's stop ("*"): ends its race or test.
    virtual QByteArray stop() const { return {}; }
    virtual QByteArray gateQuery() const { return {}; }
    enum class Gate { Closed, Open, CannotTell };
    // A reply to gateQuery(); empty when the line is no answer to it (an echo
    // of the query, a "*").
    virtual std::optional<Gate> gateReading(const QByteArray &reply) const;
    virtual bool canMask() const { return false; }
    // Number of lanes the timer can report (A.. or 1..), as the unit said
    // where it was asked (laneCountQuery()).
    virtual int timerLanes() const { return 8; }
    virtual QByteArray laneCountQuery() const { return {}; }
    // The number of lanes in a reply to laneCountQuery(); empty when it is none.
    std::optional<int> laneCount(const QByteArray &reply) const;
    void setTimerLanesReported(int lanes) { m_reportedLanes = lanes; }
    // The lanes masks go up to: what the unit reported, else timerLanes().
    int maskableLanes() const;
    // Sent once after identify() has been answered with identity, before the
    // first heat (the Fast Track's "N1" for a K or a Q); empty: nothing.
    virtual QByteArray afterIdentity(const QByteArray & /*identity*/) const { return {}; }
    // identify() is sent before the first heat (to know what afterIdentity() says).
    virtual bool wantsIdentity() const { return false; }
    // Asks for the result at the race's end ("rg"): sent after the start
    // where the start can be seen, else last when arming.
    virtual QByteArray resultRequest() const { return {}; }
    // The least time between two commands to the unit (units are known to be
    // overwhelmed by faster ones).
    virtual int commandGapMs() const { return 110; }
    // How long after its last byte a result that lacks lanes, or ends inside
    // a time, is waited for before it is taken as it stands.
    virtual int resultWaitMs() const { return 1000; }
    // Bytes waiting for their line end are the start of a result.
    virtual bool resultBegun() const { return false; }

    // The timer lanes raced in the next heat (the lanes with a car): a heat
    // reported a line per lane is complete when all of them are in, a line
    // that lacks one of them is waited for, and a time for another lane is
    // asked about.
    void setLanesInUse(const QList<int> &timerLanes) { m_lanesInUse = timerLanes; }
    const QList<int> &lanesInUse() const { return m_lanesInUse; }
    // Timer lanes whose cars sit out this heat on purpose (kept from a partial
    // re-run's first run) where the unit cannot mask them: a time there is
    // left out without a question.
    void setLanesIgnored(const QList<int> &timerLanes) { m_lanesIgnored = timerLanes; }
    const QList<int> &lanesIgnored() const { return m_lanesIgnored; }

    // Bytes read at monotonicNs: the events they complete.
    virtual QList<TimerEvent> received(const QByteArray &bytes, std::int64_t monotonicNs) = 0;
    // Nothing more came by monotonicNs: an unterminated line is complete after
    // SilenceMs of quiet, or after resultWaitMs() while it ends inside a time
    // or lacks lanes in use.
    virtual QList<TimerEvent> quiet(std::int64_t /*monotonicNs*/) { return {}; }
    // Forgets a partial line and lanes of a heat not yet complete.
    virtual void clearInput() { }
    // The lanes of a heat reported a line per lane so far (empty when none).
    virtual std::optional<HeatResult> partialResult() const { return std::nullopt; }
    // Bytes waiting for the rest of their line.
    virtual QByteArray pendingInput() const { return {}; }

    static constexpr int SilenceMs = 200;

private:
    QList<int> m_lanesInUse;
    QList<int> m_lanesIgnored;
    int m_reportedLanes = 0;
};

// "A".."H" for timer lanes 1..8.
QString timerLaneName(int timerLane);

// The timer's lanes no track lane is mapped to (laneMap: track lanes 1-3 to
// timer lanes): masked where the timer can.
QList<int> unusedTimerLanes(const TrackProtocol &protocol, const std::array<int, 3> &laneMap);

} // namespace hb
