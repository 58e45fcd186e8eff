#pragma once

#include "track/protocol/HeatResult.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace hb {

// How a timer writes one lane of a result, as a sequence of fields and
// separators, and how a heat's lanes come (all on one line, a line each, or
// the lane and its time on lines of their own). Spaces between fields are
// optional; noise before the first lane is skipped.
struct ResultLineForm {
    enum class Field {
        Lane, // the lane, as laneForm says
        Time, // digits with one decimal point (or a whole number, see timeScale)
        Place, // an optional place mark, as placeForm says
        Literal, // the text in literal, matched ignoring case ("=", "Lane", "-")
        Remark, // the rest of the line: words such as "DNF" or "Winner"
        OptionalLiteral, // literal, when present
    };
    enum class LaneForm { Letter, Digit, LetterOrDigit };
    enum class PlaceForm { None, Marks, LowerLetters, MarksOrLowerLetters, Digits };
    enum class Lines {
        Heat, // a heat is one line
        Lane, // a line per lane, ended by an end word or when every lane in use is in
        Either, // a line of several lanes is a heat; a line of one lane is one lane of it
        LaneThenTime, // the lane on one line, its time on the next
    };

    struct Item {
        Field field;
        QByteArray literal;
    };

    QList<Item> entry; // one lane
    LaneForm laneForm = LaneForm::Letter;
    PlaceForm placeForm = PlaceForm::None;
    Lines lines = Lines::Heat;
    // Lines that end a heat written a line per lane ("Race Over", "FINISH"),
    // and lines by which the timer says its heat has started ("Go", "RACE");
    // both matched whole, ignoring case.
    QList<QByteArray> endWords;
    QList<QByteArray> startWords;
    // The lanes are written in finish order: that order gives the places.
    bool placesByOrder = false;
    QList<QByteArray> noFinishWords { "DNF", "Failed" };
    // A whole-number time in 1/timeScale s (10000: "20948" is 2.0948 s); 0:
    // the time is written with its decimal point.
    int timeScale = 0;
    // The decimals the timer always writes (the NewBold's 4): a line whose last
    // time has fewer was cut inside it. 0: judged from the line's other times.
    int decimals = 0;

    // The lanes of one line with their places as written (0: none written).
    struct Entry {
        int lane = 0;
        char laneChar = '?'; // as written ('A', '3')
        QString time;
        int place = 0;
        bool noFinishWord = false;
        bool signedTime = false; // a sign stood before the time ("-2.3450")
        int decimals = 0; // as written
    };
    struct ParsedLine {
        QList<Entry> entries;
        bool whole = true; // every byte of the line was read as the form
        bool skippedDigits = false; // what was skipped before the first lane had digits
    };
    // Empty when nothing of the line is a result.
    std::optional<ParsedLine> parseLine(const QByteArray &line) const;
    // The line (not yet ended) has begun a result: a lane and the start of its time.
    bool beginsResult(const QByteArray &partialLine) const;
    // The unended line ends inside a time or a lane: more of it is due.
    bool endsCut(const QByteArray &partialLine) const;
    // The heat from its lanes' entries: places from marks (unmarked finishers
    // after the marked ones, by time), else from the finish order or the
    // times (equal times share a place). What cannot be taken as the timer
    // meant it goes into the result's doubts.
    HeatResult heatFrom(const QList<Entry> &entries) const;
    bool isEndOfHeat(const QByteArray &line) const;
    bool isStart(const QByteArray &line) const;
    // 0.000, 9.999 and the like: the time a timer writes for a lane without a finish.
    static bool isNoFinishTime(const QString &time);

private:
    std::optional<ParsedLine> parseFrom(const QByteArray &line, qsizetype start, bool *ranOut) const;
    bool matchEntry(const QByteArray &line, qsizetype &pos, Entry &entry, bool *ranOut) const;
    int placeOf(char c) const;
};

} // namespace hb
