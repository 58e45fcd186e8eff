#pragma once

#include "event/core/ControlCharacters.h"
#include "event/core/Programme.h"
#include "event/registry/Registry.h"
#include "files/DataRoot.h"

#include <QString>
#include <QStringList>

namespace hb {

// The racers of a registry whose names hold one, a line each with the mend
// (Set-Up, Replace). Entries the next save drops are not named.
QStringList controlCharacterProblems(const Registry &entries);
// The same for the registry under root, for the problems shown at start (a
// registry that cannot be read gives none: the set-up window says why).
QStringList registryNameProblems(const DataRoot &root);

// Why the programme cannot be raced while its racers' names hold one, in
// plain words; empty when none does or the registry cannot be read (the
// programme's own checks say so then).
QString namesHoldingUpRacing(const DataRoot &root, Programme programme);

} // namespace hb
