#include "track/protocol/ResultLineForm.h"

#include "track/protocol/DecimalTime.h"

#include <algorithm>

namespace hb {

namespace {
constexpr int MaxLanes = 8;
const QByteArray PlaceMarks = QByteArrayLiteral("!\"#$%&'(");

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

void skipSpaces(const QByteArray &line, qsizetype &pos)
{
    while (pos < line.size() && isSpace(line.at(pos)))
        ++pos;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The literal is there (pos moves past it); ranOut when the line ends inside it.
bool matchLiteral(const QByteArray &line, qsizetype &pos, const QByteArray &literal, bool *ranOut)
{
    const QByteArray here = line.mid(pos, literal.size());
    if (here.compare(literal, Qt::CaseInsensitive) == 0) {
        pos += literal.size();
        return true;
    }
    if (ranOut && here.size() < literal.size()
        && literal.left(here.size()).compare(here, Qt::CaseInsensitive) == 0)
        *ranOut = true;
    return false;
}

// A whole number of 1/scale s as decimal text: "20948" at 10000 is "2.0948".
QString scaled(const QString &digits, int scale)
{
    int decimals = 0;
    for (int s = scale; s > 1; s /= 10)
        ++decimals;
    QString d = digits;
    while (d.size() < decimals + 1)
        d.prepend(u'0');
    return decimals == 0 ? d : d.left(d.size() - decimals) + u'.' + d.right(decimals);
}

bool wordIn(const QList<QByteArray> &words, const QByteArray &line)
{
    const QByteArray l = line.trimmed();
    return std::any_of(words.begin(), words.end(), [&l](const QByteArray &w) {
        return !w.isEmpty() && l.compare(w.trimmed(), Qt::CaseInsensitive) == 0;
    });
}
} // namespace

int ResultLineForm::placeOf(char c) const
{
    const bool marks = placeForm == PlaceForm::Marks || placeForm == PlaceForm::MarksOrLowerLetters;
    const bool letters = placeForm == PlaceForm::LowerLetters || placeForm == PlaceForm::MarksOrLowerLetters;
    if (marks && PlaceMarks.contains(c))
        return int(PlaceMarks.indexOf(c)) + 1;
    if (letters && c >= 'a' && c < 'a' + MaxLanes)
        return c - 'a' + 1;
    if (placeForm == PlaceForm::Digits && c >= '1' && c < '1' + MaxLanes)
        return c - '0';
    return 0;
}

bool ResultLineForm::matchEntry(const QByteArray &line, qsizetype &pos, Entry &out, bool *ranOut) const
{
    bool sawLane = false;
    bool sawTime = false;
    for (const Item &item : entry) {
        const qsizetype before = pos;
        skipSpaces(line, pos);
        const bool optional = item.field == Field::Place || item.field == Field::OptionalLiteral
            || item.field == Field::Remark;
        if (pos >= line.size()) {
            if (optional)
                continue;
            *ranOut = true;
            return false;
        }
        const char c = line.at(pos);
        switch (item.field) {
        case Field::Lane: {
            const bool letter = laneForm != LaneForm::Digit && c >= 'A' && c < 'A' + MaxLanes;
            const bool digit = laneForm != LaneForm::Letter && isDigit(c);
            if (!letter && !digit)
                return false;
            // 0 is a lane some timers write for a missing finish; 9 is no lane of
            // a track, and is asked about rather than dropped.
            out.lane = letter ? c - 'A' + 1 : c - '0';
            out.laneChar = c;
            ++pos;
            // "12 3.1" is no lane 1: a lane is one character.
            if (pos < line.size() && (isDigit(line.at(pos)) || isUpper(line.at(pos))))
                return false;
            sawLane = true;
            break;
        }
        case Field::Time: {
            if ((c == '-' || c == '+') && pos + 1 < line.size() && isDigit(line.at(pos + 1))) {
                out.signedTime = true;
                ++pos;
            } else if (pos == before && before > 0
                && (line.at(before - 1) == '-' || line.at(before - 1) == '+')) {
                // A dash touching the digits is a minus sign, not the "n - t" separator.
                out.signedTime = true;
            }
            const qsizetype begin = pos;
            while (pos < line.size() && (isDigit(line.at(pos)) || line.at(pos) == '.'))
                ++pos;
            const QString text = QString::fromLatin1(line.mid(begin, pos - begin));
            if (pos >= line.size() && (text.isEmpty() || text.endsWith(u'.')))
                *ranOut = true;
            if (timeScale > 0) {
                if (text.isEmpty() || text.contains(u'.'))
                    return false;
                out.time = scaled(text, timeScale);
            } else {
                if (!DecimalTime::parse(text))
                    return false;
                out.time = text;
            }
            const qsizetype point = out.time.indexOf(u'.');
            out.decimals = point < 0 ? 0 : int(out.time.size() - point - 1);
            sawTime = true;
            break;
        }
        case Field::Place:
            // Written straight after the time or after a space.
            if (const int p = placeOf(c); p > 0) {
                out.place = p;
                ++pos;
            }
            break;
        case Field::Literal:
            if (!matchLiteral(line, pos, item.literal, ranOut))
                return false;
            break;
        case Field::OptionalLiteral: matchLiteral(line, pos, item.literal, nullptr); break;
        case Field::Remark: {
            const QByteArray rest = line.mid(pos).trimmed();
            for (const QByteArray &word : noFinishWords) {
                if (!word.isEmpty() && rest.toUpper().contains(word.toUpper()))
                    out.noFinishWord = true;
            }
            pos = line.size();
            break;
        }
        }
    }
    return sawLane && sawTime;
}

std::optional<ResultLineForm::ParsedLine> ResultLineForm::parseFrom(
    const QByteArray &line, qsizetype start, bool *ranOut) const
{
    ParsedLine parsed;
    qsizetype pos = start;
    const bool oneEntry = lines == Lines::Lane || lines == Lines::LaneThenTime;
    for (;;) {
        skipSpaces(line, pos);
        if (pos >= line.size())
            break;
        Entry e;
        if (!matchEntry(line, pos, e, ranOut)) {
            parsed.whole = false;
            break;
        }
        parsed.entries.append(e);
        if (oneEntry) {
            skipSpaces(line, pos);
            parsed.whole = pos >= line.size();
            break;
        }
    }
    if (parsed.entries.isEmpty())
        return std::nullopt;
    return parsed;
}

std::optional<ResultLineForm::ParsedLine> ResultLineForm::parseLine(const QByteArray &line) const
{
    // Noise before the line (a byte of a reset, line trouble) is skipped: the
    // first place a whole result line starts counts. Digits skipped on the way
    // may have been a lane's time, so they are said.
    std::optional<ParsedLine> best;
    for (qsizetype start = 0; start < line.size(); ++start) {
        bool ranOut = false;
        std::optional<ParsedLine> p = parseFrom(line, start, &ranOut);
        if (!p)
            continue;
        p->skippedDigits = std::any_of(line.begin(), line.begin() + start, isDigit);
        if (p->whole)
            return p;
        if (!best || p->entries.size() > best->entries.size())
            best = p;
    }
    return best;
}

bool ResultLineForm::beginsResult(const QByteArray &partialLine) const
{
    // A lane and the first digit of its time: a lane letter alone may be a
    // word of a reply ("FA" of "FAST TRACK").
    const auto p = parseLine(partialLine);
    return p && !p->entries.isEmpty();
}

bool ResultLineForm::endsCut(const QByteArray &partialLine) const
{
    if (partialLine.isEmpty() || isSpace(partialLine.back()))
        return false; // a space after the last field: it is complete
    for (qsizetype start = 0; start < partialLine.size(); ++start) {
        if (isSpace(partialLine.at(start)))
            continue;
        bool ranOut = false;
        const std::optional<ParsedLine> p = parseFrom(partialLine, start, &ranOut);
        if (ranOut)
            return true; // "1 3.1984  2", "A=2.832! B="
        if (p && p->whole) {
            int most = decimals;
            for (const Entry &e : p->entries)
                most = std::max(most, e.decimals);
            // "3 3.0" of "3 3.0743": the last time has fewer digits than the timer writes.
            return timeScale == 0 && p->entries.last().decimals < most;
        }
    }
    return false;
}

bool ResultLineForm::isEndOfHeat(const QByteArray &line) const
{
    return wordIn(endWords, line);
}

bool ResultLineForm::isStart(const QByteArray &line) const
{
    return wordIn(startWords, line);
}

bool ResultLineForm::isNoFinishTime(const QString &time)
{
    const std::optional<DecimalTime> t = DecimalTime::parse(time);
    if (!t || t->isZero())
        return true;
    // 9.999 (9.9999 ...): the top of the timer's display, written for a car that never came.
    static const QString nines = QStringLiteral("9.999");
    return time.startsWith(nines)
        && std::all_of(time.begin() + 2, time.end(), [](QChar c) { return c == u'9'; });
}

HeatResult ResultLineForm::heatFrom(const QList<Entry> &entries) const
{
    HeatResult heat;
    QList<int> order; // finishing lanes in the order written
    auto laneName = [](const Entry &e) { return QString(QChar::fromLatin1(e.laneChar)); };
    for (const Entry &e : entries) {
        if (e.lane == 0 && isNoFinishTime(e.time))
            continue; // "0 0.0000": a pairs timer's lane without a finish
        if (e.lane < 1 || e.lane > MaxLanes) {
            heat.doubts << QStringLiteral("lane %1 is no lane of the timer").arg(laneName(e));
            continue;
        }
        if (heat.lanes.contains(e.lane)) {
            heat.doubts << QStringLiteral("lane %1 was reported twice").arg(laneName(e));
            continue;
        }
        if (e.signedTime)
            heat.doubts << QStringLiteral("the time of lane %1 has a sign in front").arg(laneName(e));
        TimerLaneResult lane;
        lane.time = e.time;
        lane.finished = !e.signedTime && !isNoFinishTime(e.time) && !e.noFinishWord;
        lane.place = lane.finished ? e.place : 0;
        heat.lanes.insert(e.lane, lane);
        if (lane.finished)
            order.append(e.lane);
    }
    auto micro = [&heat](int lane) { return DecimalTime::parse(heat.lanes[lane].time)->microseconds; };
    QList<int> marked;
    QList<int> unmarked;
    for (int lane : order)
        (heat.lanes[lane].place > 0 ? marked : unmarked).append(lane);
    if (!marked.isEmpty()) {
        // A timer that marks only its winner (the P series, a K in its older
        // format): an unmarked time is a finish, placed after the marked ones.
        for (int lane : unmarked) {
            int ahead = 0;
            for (int other : unmarked)
                ahead += micro(other) < micro(lane) ? 1 : 0;
            heat.lanes[lane].place = int(marked.size()) + ahead + 1;
        }
        return heat;
    }
    for (qsizetype i = 0; i < order.size(); ++i) {
        TimerLaneResult &lane = heat.lanes[order[i]];
        if (placesByOrder) {
            // Equal times share the place of the first of them.
            lane.place = (i > 0 && micro(order[i]) == micro(order[i - 1])) ? heat.lanes[order[i - 1]].place
                                                                           : int(i) + 1;
        } else {
            int ahead = 0;
            for (int other : order)
                ahead += micro(other) < micro(order[i]) ? 1 : 0;
            lane.place = ahead + 1;
        }
    }
    return heat;
}

} // namespace hb
