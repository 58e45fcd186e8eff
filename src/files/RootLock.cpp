#include "files/RootLock.h"

#include "files/DataFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace hb {

namespace {
constexpr int UnnamedLockSeconds = 5;
} // namespace

RootLock::RootLock(const DataRoot &root)
    : m_root(root)
    , m_file(lockPath(root))
{
    // Only a lock whose program is gone is stale; its age says nothing, as a
    // racing day keeps the program running for hours.
    m_file.setStaleLockTime(0);
}

QString RootLock::lockPath(const DataRoot &root)
{
    return root.data(files::rootLock);
}

RootLock::Outcome RootLock::tryLock()
{
    m_refusal.clear();
    const QString path = QDir::toNativeSeparators(lockPath(m_root));
    // A folder in the lock's place is no program's lock: it can never be taken
    // over, and it names nobody.
    if (QFileInfo(lockPath(m_root)).isDir()) {
        m_refusal = QStringLiteral("%1 is a folder, not Heatboard's lock file, so no lock could be made; "
                                   "nothing stops a second Heatboard from using this data folder. Remove "
                                   "or rename that folder, then start Heatboard again.")
                        .arg(path);
        return Outcome::Failed;
    }
    if (m_file.tryLock(0))
        return Outcome::Taken;
    if (m_file.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        if (!m_file.getLockInfo(&pid, &host, &program)) {
            // A lock that names no program was cut short as it was made (a
            // power cut before its lines reached the disk). One being written
            // now is a moment old; an older one is taken over.
            const QDateTime made = QFileInfo(lockPath(m_root)).lastModified();
            if (made.isValid() && made.secsTo(QDateTime::currentDateTime()) > UnnamedLockSeconds
                && m_file.removeStaleLockFile() && m_file.tryLock(0))
                return Outcome::Taken;
        }
        m_refusal = rootInUseMessage(m_root.root(), pid, host, path);
        return Outcome::HeldByAnother;
    }
    m_refusal = path
        + (m_file.error() == QLockFile::PermissionError
                ? QStringLiteral(": the lock could not be made (permission denied)")
                : QStringLiteral(": the lock could not be made"))
        + QStringLiteral("; nothing stops a second Heatboard from using this data folder.");
    return Outcome::Failed;
}

QString rootInUseMessage(const QString &root, qint64 pid, const QString &host, const QString &lockFile)
{
    const QString who = pid > 0 ? QStringLiteral("process %1 on %2")
                                      .arg(pid)
                                      .arg(host.isEmpty() ? QStringLiteral("an unknown host") : host)
                                : QStringLiteral("a program that did not leave its name");
    return QStringLiteral("Another Heatboard is using the data folder %1 (%2).\n"
                          "Use that one, or close it first; two at once would mix up the results.\n"
                          "If no Heatboard is running there any more, delete %3 and start again.")
        .arg(QDir::toNativeSeparators(root), who, lockFile);
}

} // namespace hb
