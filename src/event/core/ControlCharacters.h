#pragma once

#include <QString>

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

} // namespace hb
