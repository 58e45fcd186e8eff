#include "track/protocol/LineProtocol.h"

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

std::optional<bool> LineProtocol::gateOpen(const QByteArray &reply) const
{
    const QByteArray r = reply.trimmed();
    if (m_commands.gate.isEmpty() || r.size() != 1 || (r != "0" && r != "1"))
        return std::nullopt;
    return r == m_commands.gateOpenReply;
}

std::optional<HeatResult> LineProtocol::partialResult() const
{
    if (m_heatEntries.isEmpty())
        return std::nullopt;
    return m_form.heatFrom(m_heatEntries);
}

void LineProtocol::clearInput()
{
    m_line.clear();
    m_heatEntries.clear();
}

QList<TimerEvent> LineProtocol::received(const QByteArray &bytes, std::int64_t monotonicNs)
{
    QList<TimerEvent> events;
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            const QByteArray line = m_line;
            m_line.clear();
            if (!line.trimmed().isEmpty())
                lineComplete(line, monotonicNs, events);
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

QList<TimerEvent> LineProtocol::quiet(std::int64_t monotonicNs)
{
    QList<TimerEvent> events;
    if (m_line.trimmed().isEmpty() || monotonicNs - m_lastByteNs < std::int64_t(SilenceMs) * 1000000)
        return events;
    const QByteArray line = m_line;
    m_line.clear();
    lineComplete(line, monotonicNs, events);
    return events;
}

bool LineProtocol::allLanesIn() const
{
    if (lanesInUse().isEmpty())
        return false;
    for (int lane : lanesInUse()) {
        bool in = false;
        for (const ResultLineForm::Entry &e : m_heatEntries)
            in = in || e.lane == lane;
        if (!in)
            return false;
    }
    return true;
}

void LineProtocol::emitHeat(const QByteArray &line, std::int64_t ns, QList<TimerEvent> &events)
{
    TimerEvent e;
    e.kind = TimerEvent::Kind::Result;
    e.result = m_form.heatFrom(m_heatEntries);
    e.text = line;
    e.monotonicNs = ns;
    m_heatEntries.clear();
    events.append(e);
}

void LineProtocol::lineComplete(const QByteArray &line, std::int64_t ns, QList<TimerEvent> &events)
{
    if (!m_form.oneLinePerHeat && m_form.isEndOfHeat(line)) {
        if (!m_heatEntries.isEmpty())
            emitHeat(line, ns, events);
        return;
    }
    if (const auto entries = m_form.parseLine(line)) {
        if (m_form.oneLinePerHeat) {
            m_heatEntries = *entries;
            emitHeat(line, ns, events);
        } else {
            m_heatEntries += *entries;
            if (allLanesIn())
                emitHeat(line, ns, events);
        }
        return;
    }
    TimerEvent e;
    e.kind = TimerEvent::Kind::Reply;
    e.text = line.trimmed();
    e.monotonicNs = ns;
    events.append(e);
}

} // namespace hb
