#pragma once

#include "event/Programme.h"
#include "event/registry/Registry.h"
#include "files/DataRoot.h"

#include <QString>
#include <QStringList>

namespace hb {

// Tabs, line breaks and the other control characters. The day's own files put
// tabs between a heat's lanes and line breaks between records, so a name
// holding one would break them: such a name is refused when typed, and a
// registry that brings one (a hand edit, a name pasted in an older version)
// holds up racing until it is mended. Names in files are read as they stand.
bool holdsControlCharacter(const QString &text);

// The name with each control character written out, for messages: "ANN[tab]BELL".
QString controlCharactersShown(const QString &text);
// The name with each run of control characters as one blank, trimmed: what
// Set-Up offers in its name box for the official to store instead.
QString controlCharactersAsBlanks(const QString &text);
// "a tab", "a line break", "a tab and a line break", "a control character".
QString controlCharactersNamed(const QString &text);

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
