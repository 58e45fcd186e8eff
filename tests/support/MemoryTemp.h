#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hb::test {

// Every data root of a test is a temporary folder, and the program syncs each
// file it writes: on a disk other builds are using, a test spent most of its
// time waiting for those syncs. Where the machine has a memory file system
// (/dev/shm), the temporary folders go there, unless TMPDIR names a place
// already; a sync there is immediate, and no test can tell a synced file from
// an unsynced one anyway. Children the tests start inherit the choice. A test
// that needs the disk's own pace (killing a child while it writes) sets
// HEATBOARD_TEST_ON_DISK.
inline void keepTemporaryFilesInMemory()
{
    if (!qEnvironmentVariableIsEmpty("TMPDIR") || !qEnvironmentVariableIsEmpty("HEATBOARD_TEST_ON_DISK"))
        return;
    const QString shm = QStringLiteral("/dev/shm");
    const QFileInfo info(shm);
    if (!info.isDir() || !info.isWritable())
        return;
    const QString dir = shm + QStringLiteral("/heatboard-tests");
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isWritable())
        return;
    qputenv("TMPDIR", QFile::encodeName(dir));
}

} // namespace hb::test
