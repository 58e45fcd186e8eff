#pragma once

#include "event/registry/Registry.h"
#include "files/DataRoot.h"

#include <QString>
#include <QStringList>

namespace hb {

// Car numbers run from 1 to this. The heats carry a car number as a plain whole
// number (no sign, no leading zeros, 0 as nothing), and the rosters carry it as
// stored, so only a number stored in that plain form lets a racer be scored.
constexpr int CarNumberMaximum = 99999;

// What the car number box holds, once read.
struct CarNumberEntry {
    QString stored; // the plain form to store; empty when refused
    QString refusal; // why the text cannot be a car number, in plain words
    QString note; // when the stored form differs from the text typed, a word saying so

    bool accepted() const { return refusal.isEmpty(); }
};

// "7", " 7", "+7" and "007" are all stored as 7 (with a note unless typed so);
// a decimal point, a minus sign, 0, more than the maximum or anything but
// digits is refused.
CarNumberEntry readCarNumber(const QString &typed);

// A car number in the form the heats carry it.
bool isPlainCarNumber(const QString &carNumber);

// The racers of a loaded registry whose car number is not in its plain form,
// named one per line so the official can correct them before racing (the file
// itself is left as it is). Entries the next save drops are not named; after
// a few racers the rest are counted in one line.
QStringList carNumberProblems(const Registry &entries);

// The same for the registry under root, for the problems shown at start. A
// registry that cannot be read gives none here: the set-up window says why.
QStringList registryCarNumberProblems(const DataRoot &root);

} // namespace hb
