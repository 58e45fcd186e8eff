#pragma once

#include "files/Result.h"

#include <QByteArray>
#include <QString>

namespace hb {

// Every whole-file rewrite goes through writeFileAtomic: the new content is
// written to a temporary file beside the old one, synced, renamed over it with
// rename(2), and then the folder is synced, so a crash, a full disk or a power
// cut leaves the old file whole or the new one, never a mixture, and never
// brings the old file back once the call has succeeded. An existing file keeps
// its permissions.
//
// Batched leaves the syncing to the caller after a run of writes (the seeding
// of a new data tree): syncFile() for each file with content, then
// syncFolderOf() once for each folder, instead of two waits per file.
enum class Sync { Now, Batched };
Status writeFileAtomic(const QString &path, const QByteArray &bytes, Sync sync = Sync::Now);

// Syncs a file's content to disk.
Status syncFile(const QString &path);

// Writes a file that must not replace anything: the file appears whole under
// path, or not at all when a file (or folder) of that name is already there
// (the result is then false). Synced, with its folder.
Result<bool> writeNewFile(const QString &path, const QByteArray &bytes);

// Syncs the folder that holds path, so a file just created or renamed there
// is still there after a power cut.
Status syncFolderOf(const QString &path);

// The temporary files of a rewrite are named ".heatboard-tmp-<name>-XXXXXX"
// (six random letters and digits) beside the file: a name nobody else would
// choose, so the clean-up after a crash removes only what Heatboard made.
bool isHeatboardTempName(const QString &fileName);

// A seam for tests: told of each temporary file created and each folder
// synced. Not for the program's own use.
enum class FileEvent { TempCreated, FolderSynced };
using FileEventObserver = void (*)(FileEvent event, const QString &path);
void setFileEventObserver(FileEventObserver observer);

} // namespace hb
