#pragma once

#include "event/core/Programme.h"
#include "files/DataRoot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace hb {

struct DayState; // event/core/DayState.h

QString heatFilePath(const DataRoot &root, Programme programme);

// A heat file longer than this is damage, not a programme: a schedule has
// about two heats per racer, so this is far beyond any pack's registry.
constexpr int MaxHeatsInList = 100000;

struct HeatListLoad {
    int count = 0; // heats read (HeatCount)
    QStringList problems; // what was wrong with the file, in plain words
};

// Reads a heat file (lane 1-3 entrant texts, then the three roster positions,
// per record) into the heat list from heat 1 on: every heat the file holds, up
// to MaxHeatsInList; the list grows as needed. Entries beyond the count keep
// what an earlier list left there. A missing file gives no heats and a problem;
// a malformed or over-long file gives the heats that could be read and a problem.
HeatListLoad loadHeatList(const QString &path, DayState &state);
// The same over bytes already read; path only names the file in messages.
HeatListLoad parseHeatList(const QByteArray &bytes, const QString &path, DayState &state);

} // namespace hb
