#include "track/protocol/LineProtocol.h"

#include <algorithm>
#include <cctype>

namespace hb {

namespace {
// A line longer than this is noise (a timer line has a few dozen bytes).
constexpr qsizetype MaxLine = 512;
} // namespace

LineProtocol::LineProtocol(QString family, QString variant, QString title, PortSettings settings,
    TimerCommands commands, ResultLineForm form)
    : m_family(std::move(family))
    , m_variant(std::move(variant))
    , m_title(std::move(title))
    , m_settings(settings)
    , m_commands(std::move(commands))
    , m_form(std::move(form))
{
}

QByteArray LineProtocol::message(const QByteArray &command) const
{
    if (command.isEmpty())
        return {};
    return command + m_commands.terminator;
}

QList<QByteArray> LineProtocol::arm(const QList<int> &maskedTimerLanes) const
{
    QList<QByteArray> out;
    if (!m_commands.reset.isEmpty())
        out << message(m_commands.reset);
    if (canMask()) {
        if (!m_commands.clearMasks.isEmpty())
            out << message(m_commands.clearMasks);
        for (int lane : maskedTimerLanes) {
            const QString name = m_commands.maskByLetter ? timerLaneName(lane) : QString::number(lane);
            out << message(QByteArray(m_commands.mask).replace("%1", name.toLatin1()));
        }
    }
    if (!m_commands.resultRequest.isEmpty())
        out << message(m_commands.resultRequest);
    return out;
}

std::optional<TrackProtocol::Gate> LineProtocol::gateReading(const QByteArray &reply) const
{
    if (m_commands.gate.isEmpty())
        return std::nullopt;
    QByteArray r = reply.trimmed();
    // "RG1": the query echoed in front; a Q1 puts "*" after its answers.
    if (r.startsWith(m_commands.gate))
        r = r.mid(m_commands.gate.size());
    while (r.endsWith('*'))
        r.chop(1);
    r = r.trimmed();
    if (r == m_commands.gateOpenReply)
        return Gate::Open;
    if (r == m_commands.gateClosedReply)
        return Gate::Closed;
    if (r == "X" || r == "?")
        return Gate::CannotTell;
    return std::nullopt;
}

QByteArray LineProtocol::afterIdentity(const QByteArray &identity) const
{
    if (m_commands.formatCommand.isEmpty())
        return {};
    const QByteArray upper = identity.toUpper();
    for (const QByteArray &model : m_commands.modelsTakingFormat) {
        // "K3", "Q1" standing as a word of the identity.
        for (qsizetype at = upper.indexOf(model); at >= 0; at = upper.indexOf(model, at + 1)) {
            const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(upper.at(at - 1)));
            const qsizetype after = at + model.size();
            if (startsWord && after < upper.size()
                && std::isdigit(static_cast<unsigned char>(upper.at(after))))
                return message(m_commands.formatCommand);
        }
    }
    return {};
}

namespace {
// "@" (the reset switch) or ">" may stand before a line.
QByteArray withoutPrefix(const QByteArray &line, bool *reset)
{
    QByteArray l = line.trimmed();
    while (!l.isEmpty() && (l.front() == '@' || l.front() == '>')) {
        if (l.front() == '@' && reset)
            *reset = true;
        l = l.mid(1).trimmed();
    }
    return l;
}

QString laneList(const QList<int> &lanes, bool letters)
{
    QStringList names;
    for (int lane : lanes)
        names << (letters ? timerLaneName(lane) : QString::number(lane));
    return names.join(QStringLiteral(", "));
}
} // namespace

bool LineProtocol::resultBegun() const
{
    return !m_heatEntries.isEmpty() || !m_heldLane.isEmpty()
        || m_form.beginsResult(withoutPrefix(m_line, nullptr));
}

std::optional<HeatResult> LineProtocol::partialResult() const
{
    if (m_heatEntries.isEmpty())
        return std::nullopt;
    HeatResult heat = m_form.heatFrom(m_heatEntries);
    heat.doubts = m_heatDoubts + heat.doubts;
    return heat;
}

void LineProtocol::clearInput()
{
    m_line.clear();
    m_heatEntries.clear();
    m_heatLines.clear();
    m_heatDoubts.clear();
    m_heldLane.clear();
}

QList<TimerEvent> LineProtocol::received(const QByteArray &bytes, std::int64_t monotonicNs)
{
    QList<TimerEvent> events;
    for (char c : bytes) {
        // CR LF, LF CR, CR alone (also before each line): each ends a line.
        if (c == '\r' || c == '\n') {
            const QByteArray line = m_line;
            m_line.clear();
            if (!line.trimmed().isEmpty())
                lineComplete(line, monotonicNs, false, events);
            continue;
        }
        m_line.append(c);
        if (m_line.size() > MaxLine)
            m_line = m_line.right(MaxLine / 2);
    }
    if (!bytes.isEmpty())
        m_lastByteNs = monotonicNs;
    return events;
}

bool LineProtocol::lanesMissing(const QList<ResultLineForm::Entry> &entries) const
{
    for (int lane : lanesInUse()) {
        if (std::none_of(entries.begin(), entries.end(), [lane](const auto &e) { return e.lane == lane; }))
            return true;
    }
    return false;
}

QList<TimerEvent> LineProtocol::quiet(std::int64_t monotonicNs)
{
    QList<TimerEvent> events;
    const QByteArray pending = withoutPrefix(m_line, nullptr);
    if (pending.isEmpty())
        return events;
    // An unended line is complete after a short silence, unless it ends inside
    // a time or lacks lanes that raced: then the rest is waited for.
    bool short_ = m_form.endsCut(pending);
    if (!short_ && m_form.lines != ResultLineForm::Lines::Lane
        && m_form.lines != ResultLineForm::Lines::LaneThenTime) {
        if (const auto parsed = m_form.parseLine(pending))
            short_ = lanesMissing(parsed->entries);
    }
    const std::int64_t waitNs = std::int64_t(short_ ? resultWaitMs() : SilenceMs) * 1000000;
    if (monotonicNs - m_lastByteNs < waitNs)
        return events;
    const QByteArray line = m_line;
    m_line.clear();
    // Stamped with its last byte: the silence after it only told that it was whole.
    lineComplete(line, m_lastByteNs, short_, events);
    return events;
}

bool LineProtocol::allLanesIn() const
{
    return !lanesInUse().isEmpty() && !lanesMissing(m_heatEntries);
}

void LineProtocol::takeEntries(
    const QByteArray &line, const ResultLineForm::ParsedLine &parsed, bool waitedOut)
{
    const QString said = QStringLiteral("The timer sent \"%1\"").arg(QString::fromLatin1(line));
    if (!parsed.whole)
        m_heatDoubts << said + QStringLiteral(": only part of it could be read as this timer's result");
    else if (parsed.skippedDigits)
        m_heatDoubts << said + QStringLiteral(": its beginning could not be read as this timer's result");
    if (waitedOut) {
        m_heatDoubts << said
                + QStringLiteral(" and nothing more within %1 s: the line may have been cut short")
                      .arg(resultWaitMs() / 1000.0);
    }
    m_heatEntries += parsed.entries;
    m_heatLines << line;
}

void LineProtocol::emitHeat(std::int64_t ns, QList<TimerEvent> &events)
{
    TimerEvent e;
    e.kind = TimerEvent::Kind::Result;
    e.result = m_form.heatFrom(m_heatEntries);
    const QByteArray text = m_heatLines.join(" | ");
    const QString said = QStringLiteral("The timer sent \"%1\"").arg(QString::fromLatin1(text));
    QStringList doubts = m_heatDoubts;
    for (const QString &why : std::as_const(e.result.doubts))
        doubts << said + QStringLiteral(": ") + why;
    if (!lanesInUse().isEmpty()) {
        QList<int> strays;
        for (auto it = e.result.lanes.cbegin(); it != e.result.lanes.cend(); ++it) {
            if (it.value().finished && !lanesInUse().contains(it.key()) && !lanesIgnored().contains(it.key()))
                strays << it.key();
        }
        if (!strays.isEmpty()) {
            const bool letters = m_form.laneForm == ResultLineForm::LaneForm::Letter;
            doubts << said
                    + QStringLiteral(": a time for lane %1, where no car of this heat raced")
                          .arg(laneList(strays, letters));
        }
    }
    e.result.doubts = doubts;
    e.text = text;
    e.monotonicNs = ns;
    m_heatEntries.clear();
    m_heatLines.clear();
    m_heatDoubts.clear();
    events.append(e);
}

void LineProtocol::lineComplete(
    const QByteArray &rawLine, std::int64_t ns, bool waitedOut, QList<TimerEvent> &events)
{
    using Lines = ResultLineForm::Lines;
    bool reset = false;
    const QByteArray line = withoutPrefix(rawLine, &reset);
    if (reset) {
        clearInput();
        TimerEvent e;
        e.kind = TimerEvent::Kind::TimerReset;
        e.text = "@";
        e.monotonicNs = ns;
        events.append(e);
    }
    if (line.isEmpty())
        return;
    if (m_form.isStart(line)) {
        m_heatEntries.clear();
        m_heatLines.clear();
        m_heatDoubts.clear();
        TimerEvent e;
        e.kind = TimerEvent::Kind::Started;
        e.text = line;
        e.monotonicNs = ns;
        events.append(e);
        return;
    }
    if (m_form.lines != Lines::Heat && m_form.isEndOfHeat(line)) {
        m_heldLane.clear();
        if (!m_heatEntries.isEmpty())
            emitHeat(ns, events);
        return;
    }
    if (m_form.lines == Lines::LaneThenTime) {
        if (!m_heldLane.isEmpty()) {
            const QByteArray both = m_heldLane + ' ' + line;
            m_heldLane.clear();
            if (const auto parsed = m_form.parseLine(both); parsed && parsed->whole) {
                takeEntries(both, *parsed, waitedOut);
                if (allLanesIn())
                    emitHeat(ns, events);
                return;
            }
        }
        if (!m_form.parseLine(line) && m_form.endsCut(line)) {
            m_heldLane = line; // "#3": its time comes on the next line
            return;
        }
    }
    const std::optional<ResultLineForm::ParsedLine> parsed = m_form.parseLine(line);
    if (!parsed) {
        TimerEvent e;
        e.kind = TimerEvent::Kind::Reply;
        e.text = line;
        e.monotonicNs = ns;
        events.append(e);
        return;
    }
    const bool wholeHeat = m_form.lines == Lines::Heat
        || (m_form.lines == Lines::Either && m_heatEntries.isEmpty() && parsed->entries.size() > 1);
    takeEntries(line, *parsed, waitedOut);
    if (wholeHeat || allLanesIn())
        emitHeat(ns, events);
}

} // namespace hb
