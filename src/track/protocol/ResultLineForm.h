#pragma once

#include "track/protocol/HeatResult.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace hb {

// How a timer writes one lane of a result, as a sequence of fields and
// separators, and how a heat's lanes come (all on one line, or a line each).
// Spaces between fields are optional; noise before the first lane is skipped.
struct ResultLineForm {
    enum class Field {
        Lane, // the lane, as laneForm says
        Time, // digits with one decimal point
        Place, // an optional place mark, as placeForm says
        Literal, // the text in literal, matched ignoring case ("=", "Lane", "-")
        Remark, // the rest of the line: words such as "DNF" or "Winner"
        OptionalLiteral, // literal, when present
    };
    enum class LaneForm { Letter, Digit };
    enum class PlaceForm { None, Marks, LowerLetters, MarksOrLowerLetters, Digits };

    struct Item {
        Field field;
        QByteArray literal;
    };

    QList<Item> entry; // one lane
    LaneForm laneForm = LaneForm::Letter;
    PlaceForm placeForm = PlaceForm::None;
    bool oneLinePerHeat = true;
    // One line per lane: the heat ends with this line (or when every lane in use is in).
    QByteArray endOfHeat;
    // The lanes are written in finish order: that order gives the places.
    bool placesByOrder = false;
    QList<QByteArray> noFinishWords { "DNF", "Failed" };

    // The lanes of one line with their places as written (0: none written);
    // empty when the line is no result line.
    struct Entry {
        int lane = 0;
        QString time;
        int place = 0;
        bool noFinishWord = false;
    };
    std::optional<QList<Entry>> parseLine(const QByteArray &line) const;
    // The heat from its lanes' entries: places from marks, else from the
    // finish order or the times (equal times share a place).
    HeatResult heatFrom(const QList<Entry> &entries) const;
    bool isEndOfHeat(const QByteArray &line) const;

private:
    std::optional<QList<Entry>> parseFrom(const QByteArray &line, qsizetype start) const;
    bool matchEntry(const QByteArray &line, qsizetype &pos, Entry &entry) const;
    int placeOf(char c) const;
};

} // namespace hb
