#pragma once

#include "track/protocol/ResultLineForm.h"
#include "track/protocol/TrackProtocol.h"

namespace hb {

// The messages of a timer that reads lines: each is sent with the terminator;
// an empty one is a message the timer does not have.
struct TimerCommands {
    QByteArray terminator; // "\r" for timers whose commands end with CR
    QByteArray identify;
    QByteArray reset;
    QByteArray start;
    QByteArray force;
    QByteArray resultRequest; // asks for the result at the race's end ("rg")
    QByteArray gate;
    // The answers to gate (an echo of the query may stand in front, a "*"
    // behind); "X" or "?" is a unit that cannot tell.
    QByteArray gateOpenReply = "1";
    QByteArray gateClosedReply = "0";
    QByteArray laneCount; // asks how many lanes the unit has ("on")
    // Sent once when the identity names one of modelsTakingFormat ("N1" to a K or a Q).
    QByteArray formatCommand;
    QList<QByteArray> modelsTakingFormat;
    QByteArray clearMasks;
    // "%1" is replaced by the lane: a letter ("M%1" gives "MA") or a digit ("om%1" gives "om2").
    QByteArray mask;
    bool maskByLetter = true;
    int lanes = 8; // the most lanes the timer reports
    // Between two commands: units are known to be overwhelmed by more than
    // about one per 100 ms; the margin keeps the line's own jitter above it.
    int gapMs = 110;
    int resultWaitMs = 1000; // for the rest of a result that lacks lanes or ends inside a time
};

// A timer that writes its results as lines of text (ending CR, LF or both, or
// complete after a silence), read by a ResultLineForm. The families differ
// only in their commands, line settings and line form.
class LineProtocol : public TrackProtocol {
public:
    LineProtocol(QString family, QString variant, QString title, PortSettings settings,
        TimerCommands commands, ResultLineForm form);

    QString family() const override { return m_family; }
    QString variant() const override { return m_variant; }
    QString title() const override { return m_title; }
    PortSettings lineSettings() const override { return m_settings; }
    bool pcStartsHeat() const override { return !m_commands.start.isEmpty(); }
    QByteArray identify() const override { return message(m_commands.identify); }
    QList<QByteArray> arm(const QList<int> &maskedTimerLanes) const override;
    QByteArray start() const override { return message(m_commands.start); }
    QByteArray force() const override { return message(m_commands.force); }
    QByteArray reset() const override { return message(m_commands.reset); }
    std::optional<HeatResult> partialResult() const override;
    QByteArray gateQuery() const override { return message(m_commands.gate); }
    std::optional<Gate> gateReading(const QByteArray &reply) const override;
    bool canMask() const override { return !m_commands.mask.isEmpty(); }
    int timerLanes() const override { return m_commands.lanes; }
    QByteArray laneCountQuery() const override { return message(m_commands.laneCount); }
    QByteArray afterIdentity(const QByteArray &identity) const override;
    bool wantsIdentity() const override { return !m_commands.formatCommand.isEmpty(); }
    QByteArray resultRequest() const override { return message(m_commands.resultRequest); }
    int commandGapMs() const override { return m_commands.gapMs; }
    int resultWaitMs() const override { return m_commands.resultWaitMs; }
    bool resultBegun() const override;

    QList<TimerEvent> received(const QByteArray &bytes, std::int64_t monotonicNs) override;
    QList<TimerEvent> quiet(std::int64_t monotonicNs) override;
    void clearInput() override;
    QByteArray pendingInput() const override { return m_line; }

    const TimerCommands &commands() const { return m_commands; }
    const ResultLineForm &form() const { return m_form; }

private:
    QByteArray message(const QByteArray &command) const;
    // waitedOut: the line ended by a wait that ran out, not by its line end.
    void lineComplete(const QByteArray &line, std::int64_t ns, bool waitedOut, QList<TimerEvent> &events);
    void takeEntries(const QByteArray &line, const ResultLineForm::ParsedLine &parsed, bool waitedOut);
    bool allLanesIn() const;
    bool lanesMissing(const QList<ResultLineForm::Entry> &entries) const;
    void emitHeat(std::int64_t ns, QList<TimerEvent> &events);

    QString m_family;
    QString m_variant;
    QString m_title;
    PortSettings m_settings;
    TimerCommands m_commands;
    ResultLineForm m_form;

    QByteArray m_line; // bytes since the last line end
    std::int64_t m_lastByteNs = 0;
    QList<ResultLineForm::Entry> m_heatEntries; // one line per lane: the lanes so far
    QList<QByteArray> m_heatLines; // the lines they came from
    QStringList m_heatDoubts;
    QByteArray m_heldLane; // the lane's line of a lane and time on lines of their own
};

} // namespace hb
