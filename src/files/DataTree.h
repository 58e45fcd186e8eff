#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QList>
#include <QStringList>

class QDateTime;

namespace hb {

// Creates the folders of the data tree and seeds every file a fresh install
// needs to start. Never overwrites an existing file. Returns what could not be
// made, for the official.
QList<Error> seedDataTree(const DataRoot &root, const QDateTime &now);

// Removes what a save cut short by a crash left beside the data files (the
// temporary copy a rewrite writes before it replaces the file, named so that
// nobody else would choose the name). The files themselves are whole: the old
// or the new content. Returns how many went.
int removeInterruptedSaves(const DataRoot &root);

// Rewrites every data file that a text editor saved as UTF-8 in the files' own
// single-byte form. Returns, in plain words, which files were converted and
// which hold a character the files cannot hold (those are left as they are).
QStringList convertEditorSavedFiles(const DataRoot &root);

// The four title lines of the results log, stamped with the given date and time.
QByteArray resultsLogTitle(const QDateTime &when);

// The seeded RaceControlSetup.ini: a 10 ms tick, steps 1, 1 and 1, 500 ms lights.
QByteArray defaultRaceControlSetupIni();

// The result files "Clear Race Results" empties, in its order, relative to data/.
const QStringList &clearedResultFiles();
// Result files that later steps read or archive, relative to data/: the
// cleared ones and the tie files, which a clear leaves alone.
const QStringList &seededResultFiles();

} // namespace hb
