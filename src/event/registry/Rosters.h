#pragma once

#include "event/registry/EmptyGroups.h"
#include "event/registry/Registry.h"
#include "files/DataRoot.h"
#include "files/Result.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace hb {

// Groups 1-4 and the Open Class: group codes 1-5 at index 0-4.
constexpr int ClassCount = 5;

// What the roster build shows on the set-up window and shares with the race console.
struct RosterSummary {
    QStringList boxLines[ClassCount]; // each class's roster box: "NAME - CAR" per racer
    int groupCount[ClassCount] = { 0, 0, 0, 0, 0 };
    EmptyGroups empty { true, true, true, true };
    bool checkPasses = false;
    QStringList notes; // entries whose group code is no group, in plain words

    int groups14Total() const { return groupCount[0] + groupCount[1] + groupCount[2] + groupCount[3]; }
    int openClassCount() const { return groupCount[4]; }
};

RosterSummary summarizeRosters(const Registry &entries);

// The contents of every roster file.
struct RosterFiles {
    QByteArray nameList[ClassCount]; // Group1.dat-Group4.dat, OC_Group.dat
    QByteArray rosterText[ClassCount]; // Group11.dat-Group55.dat
    QByteArray groupRacers; // Group_Racers.dat: every code but 5
    QByteArray openRacers; // OC_Racers.dat
    QByteArray noGroupFlags; // NoGroup25.dat
};

RosterFiles composeRosterFiles(const Registry &entries, const RosterSummary &summary);

// Relative paths under data/ of the files above, in the same order.
QString nameListFile(int classIndex);
QString rosterTextFile(int classIndex);
QString groupRacersFile();
QString openRacersFile();
QString noGroupFlagsFile();

struct RosterBuild {
    RosterSummary summary;
    QList<Error> problems; // files that could not be written
};

// BuildRosters: splits the registry by group code into the roster files. Every
// file is attempted even when one fails, so the others stay in step.
RosterBuild BuildRosters(const DataRoot &root, const Registry &entries);

} // namespace hb
