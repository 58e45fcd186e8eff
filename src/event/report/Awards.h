#pragma once

#include "event/report/ProvisionalStandings.h"

#include <QString>

#include <vector>

namespace hb {

// An award of the day, for its certificate.
struct Award {
    QString title; // "1st Place", "Turtle", "Rabbit"
    QString of; // the group's name, "Groups 1-4", "Overall" or "Open Class"
    QString name;
    QString car;
    QString score; // "0.000" (the Turtle's and the Rabbit's: their heat time)
    QString speed; // "000.0"

    // "1st Place - Cubs", "Turtle - Groups 1-4".
    QString caption() const { return title + QStringLiteral(" - ") + of; }
};

// Every place and award somebody took: each group's places, the Turtle and the
// Rabbit of Groups 1-4, the overall final's places, the Open Class's places,
// Turtle and Rabbit. A place nobody took gets no certificate.
std::vector<Award> dayAwards(const Standings &standings);

} // namespace hb
