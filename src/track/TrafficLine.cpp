#include "track/TrafficLine.h"

#include <QString>

namespace hb {

namespace {

const char *const WallFormat = "yyyy-MM-ddTHH:mm:ss.zzz";

QByteArray quoted(const QByteArray &bytes)
{
    QByteArray out = "\"";
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c >= 0x20 && c < 0x7f)
                out += ch;
            else
                out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
        }
    }
    return out + '"';
}

std::optional<QByteArray> unquoted(const QByteArray &text)
{
    if (text.size() < 2 || !text.startsWith('"') || !text.endsWith('"'))
        return std::nullopt;
    QByteArray out;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const char c = text[i];
        if (c == '"')
            return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size() - 1)
            return std::nullopt;
        switch (text[i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            if (i + 2 > text.size() - 2)
                return std::nullopt;
            bool ok = false;
            const int value = text.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            out += static_cast<char>(value);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

} // namespace

QByteArray trafficLine(const TrafficRecord &record)
{
    const std::int64_t micros = record.monotonicNs / 1000;
    const QByteArray mono = QByteArray::number(micros / 1000000) + '.'
        + QByteArray::number(micros % 1000000).rightJustified(6, '0');
    return record.wall.toString(QString::fromLatin1(WallFormat)).toLatin1() + ' ' + mono + ' '
        + (record.direction == TrafficRecord::Direction::ToTrack ? "->" : "<-") + ' ' + quoted(record.bytes);
}

std::optional<TrafficRecord> parseTrafficLine(const QByteArray &line)
{
    const qsizetype first = line.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    const qsizetype third = second < 0 ? -1 : line.indexOf(' ', second + 1);
    if (third < 0)
        return std::nullopt;
    TrafficRecord r;
    r.wall = QDateTime::fromString(QString::fromLatin1(line.left(first)), QString::fromLatin1(WallFormat));
    if (!r.wall.isValid())
        return std::nullopt;
    const QByteArray mono = line.mid(first + 1, second - first - 1);
    const qsizetype dot = mono.indexOf('.');
    bool secondsOk = false, microsOk = false;
    const qint64 seconds = mono.left(dot).toLongLong(&secondsOk);
    const QByteArray fraction = mono.mid(dot + 1);
    const qint64 micros = fraction.toLongLong(&microsOk);
    if (dot < 1 || fraction.size() != 6 || !secondsOk || !microsOk || seconds < 0)
        return std::nullopt;
    r.monotonicNs = (seconds * 1000000 + micros) * 1000;
    const QByteArray direction = line.mid(second + 1, third - second - 1);
    if (direction == "->")
        r.direction = TrafficRecord::Direction::ToTrack;
    else if (direction == "<-")
        r.direction = TrafficRecord::Direction::FromTrack;
    else
        return std::nullopt;
    const auto bytes = unquoted(line.mid(third + 1));
    if (!bytes)
        return std::nullopt;
    r.bytes = *bytes;
    return r;
}

QByteArray problemLine(const QDateTime &wall, const QString &text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return wall.toString(QString::fromLatin1(WallFormat)).toLatin1() + " !! " + flat.toUtf8();
}

} // namespace hb
