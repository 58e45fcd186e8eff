#include "TimerEmulation.h"

#include "track/protocol/CustomProfileProtocol.h"
#include "track/protocol/DecimalTime.h"
#include "track/protocol/LineProtocol.h"
#include "track/protocol/TrackProtocols.h"

#include <algorithm>
#include <cmath>

namespace hb {

namespace {
constexpr int Lanes = 3;
const QByteArray PlaceMarks = QByteArrayLiteral("!\"#$%&'(");

std::int64_t msToNs(double ms)
{
    return std::llround(ms * 1'000'000.0);
}
} // namespace

TimerEmulation::TimerEmulation(const TrackSimulatorOptions &options)
    : m_options(options)
    , m_protocol(options.protocol == QLatin1String("custom")
              ? std::unique_ptr<TrackProtocol>(CustomProfileProtocol::fromFile(options.profileFile, nullptr))
              : makeProtocol(options.protocol))
{
    // The track controller is played by the engine itself.
    if (m_protocol && !dynamic_cast<LineProtocol *>(m_protocol.get()))
        m_protocol.reset();
    if (!m_protocol)
        return;
    QList<QByteArray> all { m_protocol->identify(), m_protocol->force(), m_protocol->gateQuery(),
        m_protocol->laneCountQuery(), m_protocol->resultRequest(), m_protocol->afterIdentity("K1") };
    all += m_protocol->arm({});
    for (int lane = 1; lane <= 8; ++lane)
        all += m_protocol->arm({ lane });
    for (const QByteArray &c : std::as_const(all)) {
        if (!c.isEmpty() && !m_commands.contains(c))
            m_commands.append(c);
    }
    std::sort(m_commands.begin(), m_commands.end(),
        [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
}

TimerEmulation::~TimerEmulation() = default;

QString TimerEmulation::timeText(double seconds) const
{
    const QString v = m_protocol->variant();
    int decimals = (v == QLatin1String("champ") || m_protocol->family() == QLatin1String("pairs")) ? 4 : 3;
    if (v == QLatin1String("custom")) {
        // A profile's whole-number times are written at their scale.
        const int scale = static_cast<const LineProtocol &>(*m_protocol).form().timeScale;
        for (int s = scale, d = 0; s > 1; s /= 10)
            decimals = ++d;
    }
    return QString::number(seconds, 'f', decimals);
}

LaneTimes TimerEmulation::finishedBy(std::int64_t nowNs) const
{
    LaneTimes t;
    for (size_t i = 0; i < Lanes; ++i) {
        if (m_heat[i] && m_releaseNs + msToNs(*m_heat[i] * 1000.0 * m_options.timeScale) <= nowNs)
            t[i] = m_heat[i];
    }
    return t;
}

QByteArray TimerEmulation::resultBytes(const LaneTimes &times) const
{
    // Places as the timer calls them: equal times written alike share a place.
    std::array<QString, Lanes> text;
    std::array<int, Lanes> place {};
    for (size_t i = 0; i < Lanes; ++i) {
        if (times[i] && !m_masked.contains(int(i) + 1))
            text[i] = timeText(*times[i]);
    }
    for (size_t i = 0; i < Lanes; ++i) {
        if (text[i].isEmpty())
            continue;
        const auto mine = DecimalTime::parse(text[i])->microseconds;
        int ahead = 0;
        for (size_t j = 0; j < Lanes; ++j)
            ahead += !text[j].isEmpty() && DecimalTime::parse(text[j])->microseconds < mine ? 1 : 0;
        place[i] = ahead + 1;
    }
    const QString family = m_protocol->family();
    const QString variant = m_protocol->variant();
    const QString zero = timeText(0.0);
    QByteArray out;
    if (family == QLatin1String("letters")) {
        // The P series and a K left in its older format mark only the winner.
        const bool winnerOnly = m_options.winnerMarkOnly || variant == QLatin1String("fasttrackp")
            || (variant == QLatin1String("fasttrack") && !m_formatChosen);
        QStringList parts;
        for (size_t i = 0; i < Lanes; ++i) {
            if (m_masked.contains(int(i) + 1))
                continue;
            const QString lane = m_options.otherFirmware ? QString::number(i + 1) : timerLaneName(int(i) + 1);
            QString p = lane + u'=' + (text[i].isEmpty() ? zero : text[i]);
            if (place[i] > 0 && (!winnerOnly || place[i] == 1))
                p += variant == QLatin1String("champ") && !m_options.otherFirmware
                    ? QChar(u'a' + (place[i] - 1))
                    : QChar::fromLatin1(PlaceMarks.at(place[i] - 1));
            else if (winnerOnly)
                p += QStringLiteral(" ");
            parts << p;
        }
        out = parts.join(u' ').toLatin1() + (winnerOnly ? "\n\r" : "\r\n");
    } else if (family == QLatin1String("pairs")) {
        QList<size_t> order;
        for (size_t i = 0; i < Lanes; ++i) {
            if (place[i] > 0)
                order << i;
        }
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return place[a] < place[b]; });
        QStringList parts;
        for (size_t i : order)
            parts << QStringLiteral("%1 %2").arg(i + 1).arg(text[i]);
        if (m_options.linePerFinisher)
            out = "RACE\r\n" + parts.join(QStringLiteral("\r\n")).toLatin1() + "\r\nFINISH\r\n";
        else
            out = parts.join(u' ').toLatin1() + "\r\n";
    } else if (family == QLatin1String("lanetext")) {
        const bool judge = variant == QLatin1String("judge");
        const QByteArray end = judge ? "\r" : "\r\n";
        for (size_t i = 0; i < Lanes; ++i) {
            if (m_masked.contains(int(i) + 1))
                continue;
            QString line = QStringLiteral("Lane %1  ").arg(i + 1);
            if (text[i].isEmpty())
                line += judge ? QStringLiteral("9.999  DNF") : zero + QStringLiteral("  Failed to finish");
            else
                line += text[i] + (!judge && place[i] == 1 ? QStringLiteral("  Winner") : QString());
            out += line.toLatin1() + end;
        }
        if (judge)
            out += "Race Over\r";
    } else if (family == QLatin1String("custom")) {
        out = customResult(text, place);
    }
    return out;
}

QByteArray TimerEmulation::customResult(
    const std::array<QString, 3> &text, const std::array<int, 3> &place) const
{
    // The profile's own line form, field by field.
    using F = ResultLineForm::Field;
    const ResultLineForm &form = static_cast<const LineProtocol &>(*m_protocol).form();
    QList<size_t> order;
    for (size_t i = 0; i < Lanes; ++i) {
        if (!m_masked.contains(int(i) + 1) && (!form.placesByOrder || place[i] > 0))
            order << i;
    }
    if (form.placesByOrder)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return place[a] < place[b]; });
    QList<QByteArray> entries;
    for (size_t i : order) {
        QByteArray e;
        for (const ResultLineForm::Item &item : form.entry) {
            switch (item.field) {
            case F::Lane:
                e += form.laneForm == ResultLineForm::LaneForm::Letter ? char('A' + i) : char('1' + i);
                if (form.lines == ResultLineForm::Lines::LaneThenTime)
                    e += "\r\n"; // the time on a line of its own
                break;
            case F::Time: {
                const QString t = text[i].isEmpty() ? timeText(0.0) : text[i];
                if (form.timeScale > 0) // a whole number of 1/timeScale s: "20948"
                    e += QByteArray::number(DecimalTime::parse(t)->microseconds * form.timeScale / 1000000);
                else
                    e += t.toLatin1();
                break;
            }
            case F::Place:
                if (place[i] > 0 && form.placeForm != ResultLineForm::PlaceForm::None) {
                    if (form.placeForm == ResultLineForm::PlaceForm::LowerLetters)
                        e += char('a' + place[i] - 1);
                    else if (form.placeForm == ResultLineForm::PlaceForm::Digits)
                        e += char('0' + place[i]);
                    else
                        e += PlaceMarks.at(place[i] - 1);
                }
                break;
            case F::Literal:
            case F::OptionalLiteral: e += item.literal; break;
            case F::Remark:
                if (text[i].isEmpty() && !form.noFinishWords.isEmpty())
                    e += ' ' + form.noFinishWords.first();
                break;
            }
            if (!e.endsWith('\n'))
                e += ' ';
        }
        entries << e.trimmed();
    }
    if (form.lines == ResultLineForm::Lines::Heat || form.lines == ResultLineForm::Lines::Either)
        return entries.join(' ') + "\r\n";
    QByteArray out;
    for (const QByteArray &e : entries)
        out += e + "\r\n";
    if (!form.endWords.isEmpty())
        out += form.endWords.first() + "\r\n";
    return out;
}

QList<TimerEmulation::Send> TimerEmulation::resultSends(const LaneTimes &times, std::int64_t atNs) const
{
    const QByteArray bytes = m_options.noiseBeforeResult + resultBytes(times);
    if (m_options.splitResultMs <= 0)
        return { Send { atNs, bytes } };
    const qsizetype half = bytes.size() / 2;
    return { Send { atNs, bytes.left(half) },
        Send { atNs + msToNs(m_options.splitResultMs * m_options.timeScale), bytes.mid(half) } };
}

TimerEmulation::Outcome TimerEmulation::begin(std::int64_t nowNs)
{
    Outcome out;
    if (valid() && m_protocol->arm({}).isEmpty() && m_options.gateAfterArmMs >= 0)
        out.sends << Send { nowNs + msToNs(m_options.gateAfterArmMs * m_options.timeScale), {}, true };
    return out;
}

TimerEmulation::Outcome TimerEmulation::received(const QByteArray &bytes, std::int64_t nowNs)
{
    Outcome out;
    if (!valid())
        return out;
    for (char c : bytes) {
        m_input.append(c);
        for (const QByteArray &command : std::as_const(m_commands)) {
            if (m_input.endsWith(command)) {
                m_input.clear();
                handle(command, nowNs, out);
                break;
            }
        }
        if (m_input.size() > 32)
            m_input = m_input.right(16);
    }
    return out;
}

bool TimerEmulation::running(std::int64_t nowNs) const
{
    return m_running && (m_resultAtNs < 0 || nowNs < m_resultAtNs);
}

void TimerEmulation::handle(const QByteArray &message, std::int64_t nowNs, Outcome &out)
{
    out.messages << message;
    if (m_options.silent)
        return;
    const auto &line = static_cast<const LineProtocol &>(*m_protocol);
    const TimerCommands &c = line.commands();
    auto spelled
        = [&c](const QByteArray &command) { return command.isEmpty() ? command : command + c.terminator; };
    const QString variant = line.variant();
    const QByteArray star = m_options.starAfterAnswers ? QByteArray("*\r\n") : QByteArray();
    auto reply = [&](const QByteArray &text) { out.sends << Send { nowNs, text + star }; };
    if (m_options.echoCommands)
        out.sends << Send { nowNs, message.trimmed() + "\r\n" };
    const bool firmwareTakes = message == line.identify() || message == line.laneCountQuery()
        || message == line.resultRequest() || message == line.force() || message == spelled(c.reset);
    if (m_options.otherFirmware && !firmwareTakes) {
        reply("?\r\n");
        return;
    }
    if (message == line.laneCountQuery()) {
        reply(QByteArray::number(m_options.lanes) + "\r\n");
        return;
    }
    if (!c.formatCommand.isEmpty() && message == spelled(c.formatCommand)) {
        m_formatChosen = true;
        return;
    }

    if (message == line.force()) {
        if (running(nowNs)) {
            const LaneTimes done = finishedBy(nowNs);
            const bool any
                = std::any_of(done.begin(), done.end(), [](const auto &t) { return t.has_value(); });
            // The Fast Track answers a force only once a car is home.
            if (any || variant != QLatin1String("fasttrack")) {
                out.dropScheduled = true;
                out.sends += resultSends(done, nowNs);
                m_running = false;
            }
        } else if (message == line.identify()) {
            reply("3\r"); // the Judge's "*" when idle: its number of lanes
        }
        return;
    }
    if (message == line.identify()) {
        if (m_options.otherFirmware)
            reply("Rev H Copyright SRM Enterprises\r\n");
        else
            reply(variant == QLatin1String("champ") ? "Champ Timer ver 4.0 (heatboard-tracksim)\r\n"
                                                    : "FAST TRACK K3 ver 1.00 (heatboard-tracksim)\r\n");
        return;
    }
    if (message == line.gateQuery()) {
        if (m_options.gateCannotTell)
            reply("X\r\n");
        else
            reply((m_gateOpen ? c.gateOpenReply : c.gateClosedReply) + "\r\n");
        return;
    }
    if (message == line.resultRequest())
        return; // the result goes out when the race ends, as planned
    if (message == spelled(c.reset)) {
        // A reset ends whatever ran.
        if (running(nowNs))
            out.dropScheduled = true;
        m_running = false;
        if (variant == QLatin1String("timestopper"))
            reply("READY\r\n");
    }
    if (message == spelled(c.clearMasks))
        m_masked.clear();
    for (int lane = 1; lane <= 8 && line.canMask(); ++lane) {
        const QList<QByteArray> masked = line.arm({ lane });
        const QList<QByteArray> plain = line.arm({});
        for (const QByteArray &m : masked) {
            if (m == message && !plain.contains(m) && !m_masked.contains(lane))
                m_masked << lane;
        }
    }
    // Any arming command re-arms a timer that is not running: its gate closes,
    // and opens again (where planned) after the last of them.
    const QList<QByteArray> plain = line.arm({});
    if (plain.contains(message) && !running(nowNs)) {
        m_armed = true;
        out.dropScheduled = true;
        m_gateOpen = false;
        if (m_options.gateAfterArmMs >= 0)
            out.sends << Send { nowNs + msToNs(m_options.gateAfterArmMs * m_options.timeScale), {}, true };
    }
}

TimerEmulation::Outcome TimerEmulation::releaseGate(std::int64_t nowNs)
{
    Outcome out;
    if (!valid() || running(nowNs))
        return out;
    m_gateOpen = true;
    m_running = true;
    m_armed = false;
    m_releaseNs = nowNs;
    const bool scripted = m_nextHeat < int(m_options.heats.size());
    m_heat = scripted ? m_options.heats[size_t(m_nextHeat)] : defaultLaneTimes(m_options.seed, m_nextHeat);
    ++m_nextHeat;
    ++m_heatsStarted;
    out.dropScheduled = true;
    bool every = true;
    double last = 0;
    for (size_t i = 0; i < Lanes; ++i) {
        if (m_masked.contains(int(i) + 1))
            continue;
        if (!m_heat[i])
            every = false;
        else
            last = std::max(last, *m_heat[i]);
    }
    m_resultAtNs = -1;
    if (every)
        m_resultAtNs = nowNs + msToNs(last * 1000.0 * m_options.timeScale);
    else if (m_options.timerTimeoutMs > 0)
        m_resultAtNs = nowNs + msToNs(m_options.timerTimeoutMs * m_options.timeScale);
    if (m_resultAtNs >= 0 && !m_options.silent)
        out.sends += resultSends(m_heat, m_resultAtNs);
    // A timer that is never armed starts its next heat by itself.
    if (m_protocol->arm({}).isEmpty() && m_options.gateAfterArmMs >= 0 && m_resultAtNs >= 0)
        out.sends << Send { m_resultAtNs + msToNs((m_options.gateAfterArmMs + 1000) * m_options.timeScale),
            {}, true };
    return out;
}

} // namespace hb
