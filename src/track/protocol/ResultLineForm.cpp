#include "track/protocol/ResultLineForm.h"

#include "track/protocol/DecimalTime.h"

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

bool matchLiteral(const QByteArray &line, qsizetype &pos, const QByteArray &literal)
{
    if (line.mid(pos, literal.size()).compare(literal, Qt::CaseInsensitive) != 0)
        return false;
    pos += literal.size();
    return true;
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

bool ResultLineForm::matchEntry(const QByteArray &line, qsizetype &pos, Entry &out) const
{
    bool sawLane = false;
    bool sawTime = false;
    for (const Item &item : entry) {
        skipSpaces(line, pos);
        const char c = pos < line.size() ? line.at(pos) : '\0';
        switch (item.field) {
        case Field::Lane:
            if (laneForm == LaneForm::Letter && c >= 'A' && c < 'A' + MaxLanes)
                out.lane = c - 'A' + 1;
            else if (laneForm == LaneForm::Digit && isDigit(c) && c < '1' + MaxLanes)
                out.lane = c - '0'; // 0: a lane some timers write for a missing finish
            else
                return false;
            ++pos;
            // "12 3.1" is no lane 1: a lane is one character.
            if (pos < line.size() && (isDigit(line.at(pos)) || (line.at(pos) >= 'A' && line.at(pos) <= 'Z')))
                return false;
            sawLane = true;
            break;
        case Field::Time: {
            const qsizetype begin = pos;
            while (pos < line.size() && (isDigit(line.at(pos)) || line.at(pos) == '.'))
                ++pos;
            const QString text = QString::fromLatin1(line.mid(begin, pos - begin));
            if (!DecimalTime::parse(text))
                return false;
            out.time = text;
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
            if (!matchLiteral(line, pos, item.literal))
                return false;
            break;
        case Field::OptionalLiteral: matchLiteral(line, pos, item.literal); break;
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

std::optional<QList<ResultLineForm::Entry>> ResultLineForm::parseFrom(
    const QByteArray &line, qsizetype start) const
{
    QList<Entry> entries;
    qsizetype pos = start;
    for (;;) {
        skipSpaces(line, pos);
        if (pos >= line.size())
            break;
        Entry e;
        if (!matchEntry(line, pos, e))
            return std::nullopt;
        entries.append(e);
        if (!oneLinePerHeat) {
            skipSpaces(line, pos);
            if (pos < line.size())
                return std::nullopt;
            break;
        }
    }
    if (entries.isEmpty())
        return std::nullopt;
    return entries;
}

std::optional<QList<ResultLineForm::Entry>> ResultLineForm::parseLine(const QByteArray &line) const
{
    // Noise before the line (a byte of a reset, line trouble) is skipped:
    // the first place a whole result line starts counts.
    for (qsizetype start = 0; start < line.size(); ++start) {
        if (auto entries = parseFrom(line, start))
            return entries;
    }
    return std::nullopt;
}

bool ResultLineForm::isEndOfHeat(const QByteArray &line) const
{
    return !endOfHeat.isEmpty() && line.trimmed().toUpper().endsWith(endOfHeat.trimmed().toUpper());
}

HeatResult ResultLineForm::heatFrom(const QList<Entry> &entries) const
{
    HeatResult heat;
    QList<int> order; // finishing lanes in the order written
    bool anyMark = false;
    for (const Entry &e : entries) {
        if (e.lane < 1 || heat.lanes.contains(e.lane))
            continue;
        const std::optional<DecimalTime> t = DecimalTime::parse(e.time);
        TimerLaneResult lane;
        lane.time = e.time;
        lane.finished = t && !t->isZero() && !e.noFinishWord;
        lane.place = lane.finished ? e.place : 0;
        anyMark = anyMark || lane.place > 0;
        heat.lanes.insert(e.lane, lane);
        if (lane.finished)
            order.append(e.lane);
    }
    if (anyMark) {
        // A timer that marks places marks every finisher: an unmarked time
        // (the Champ's 9.999 of a forced result) is a lane without a finish.
        for (TimerLaneResult &lane : heat.lanes)
            lane.finished = lane.place > 0;
        return heat;
    }
    auto micro = [&heat](int lane) { return DecimalTime::parse(heat.lanes[lane].time)->microseconds; };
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
