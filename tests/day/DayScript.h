#pragma once

// The racing day of the fixture tests/data/day: the racers entered at set-up,
// every heat with the entrants the console lists and the finishes the track
// reports, the Racer Results the console shows, and the comparison of a data
// root with the fixture's files.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <span>

namespace hb::test::day {

// One heat as the console lists it and the track races it: the entrants of
// lanes 1 to 3 and the hundredths after the green light at which each lane's
// car trips its sensor (0: it never does).
struct ScriptedHeat {
    const char *lane[3];
    int hundredths[3];
};

// GROUPS 1-4: the 30 heats of the lane sheet.
extern const std::span<const ScriptedHeat> GroupsHeats;
// Grp2 1-2 Tie: MAX and FAYE, scored alike.
extern const std::span<const ScriptedHeat> Group2TieHeats;
// Grp3 2-3 Tie: NED and CARL, scored alike.
extern const std::span<const ScriptedHeat> Group3TieHeats;
// OVERALL RACING: the first three of every group.
extern const std::span<const ScriptedHeat> OverallHeats;
// OPEN CLASS: TOM's car never reaches the finish in heat 6; in heat 9
// lanes 1 and 2 cross the line on the same tick.
extern const std::span<const ScriptedHeat> OpenClassHeats;

// A racer as the official types him on the set-up window.
struct Entry {
    const char *name;
    const char *car;
    int option; // Option1 to Option5 ("OPEN")
};
extern const std::span<const Entry> Racers;

// The "Racer Results" boxes: one line per racer with a score, in roster order.
extern const QStringList GroupResultLines[4];
extern const QStringList OpenClassResultLines;

// Stamps replaced by placeholders, in file contents and in archive names.
QByteArray masked(const QByteArray &bytes);
QString maskedName(QString name);

// Compares the files of a data root with the expected ones, line by line so a
// difference is easy to read. With every = true the root must hold no other file.
void expectFiles(const QString &dataDir, const QString &expectedDir, bool every);

// The file at relative of the data root, masked, is the fixture's file at the end of the day.
void expectSameAsTheDay(const QString &dataDir, const QString &relative);
// The file at relative of the data root, masked, holds exactly the first lines
// of the fixture's file at the end of the day.
void expectFirstLinesOfTheDay(const QString &dataDir, const QString &relative, int lines);

// Every file under a folder, by path, as a crash at this moment would leave them.
std::map<QString, QByteArray> keptFiles(const QString &dir);
// Puts the folder back as it was kept: files written since are taken away.
void putBack(const QString &dir, const std::map<QString, QByteArray> &files);

} // namespace hb::test::day
