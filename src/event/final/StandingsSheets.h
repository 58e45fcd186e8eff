#pragma once

#include "files/DataRoot.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace hb {

// One line of a standings sheet read back: a place or the Turtle or Rabbit.
struct StandingsEntry {
    QString section; // the group's name, "Groups 1-4", "Groups 1-4 Overall" or "Open Class"
    QString award; // "1st Place" to "5th Place", "Turtle" or "Rabbit"
    int place = 0; // 1 to 5; 0 for the Turtle and the Rabbit
    QString racer; // as the sheet gives it: "NAME - CAR"
    QString name;
    QString car;
    QString seconds; // "0.000"
    QString mph; // "000.0"

    // A place nobody takes reads an empty name, "NoRacer" or 88.000.
    bool taken() const;
};

// The place and award lines of one sheet, in its order; other lines are
// passed over. sheetName names the section of the lines before any heading
// and of the Turtle and the Rabbit.
std::vector<StandingsEntry> parseStandingsSheet(const QStringList &lines, const QString &sheetName);

// The standings the standings pass wrote: Groups 1-4, the overall final and
// the Open Class, in that order. A sheet not written yet is left out; one that
// could not be read is named in *notes.
std::vector<StandingsEntry> readStandings(const DataRoot &root, QStringList *notes = nullptr);

// The three standings files, in the order above.
QStringList standingsFiles(const DataRoot &root);

} // namespace hb
