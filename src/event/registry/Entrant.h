#pragma once

#include "event/registry/Registry.h"

#include <QString>

namespace hb {

// A racer as the files name him: "NAME - CAR". The heats, results and scores
// write the car as a whole number, the rosters and the set-up window as it is
// stored, so a hand-edited "012" is 12 in one and 012 in the other.
struct Entrant {
    QString name;
    QString car; // as stored (or as a text carried it)

    static Entrant of(const RegistryEntry &e) { return { e.name, e.carNumber }; }

    // The heats' form: the car formatted "###" ("012" gives 12, 0 or an
    // empty car gives nothing after the " - ").
    QString heatText() const;
    // The rosters' form: the car exactly as stored.
    QString rosterText() const;

    // A text split at its last " - ", so a name holding " - " stays whole; a
    // text without one is all name. The car is left as written.
    static Entrant parse(const QString &text);

    friend bool operator==(const Entrant &, const Entrant &) = default;
};

} // namespace hb
