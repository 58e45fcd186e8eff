#pragma once

#include "files/DataRoot.h"

#include <QLockFile>
#include <QString>

namespace hb {

// One Heatboard per data folder: the lock file data/system/heatboard.lock
// names the program that holds it (process id and host). A lock whose program
// has gone (a crash, a power cut) is taken over; one from another host is
// never guessed to be stale, since that program may still be running.
class RootLock {
public:
    enum class Outcome { Taken, HeldByAnother, Failed };

    explicit RootLock(const DataRoot &root);

    Outcome tryLock();
    // Plain words after tryLock: who holds the folder (HeldByAnother) or why
    // no lock could be made (Failed).
    const QString &refusal() const { return m_refusal; }

    static QString lockPath(const DataRoot &root);

private:
    DataRoot m_root;
    QLockFile m_file;
    QString m_refusal;
};

// The words for a data folder another Heatboard holds.
QString rootInUseMessage(const QString &root, qint64 pid, const QString &host, const QString &lockFile);

} // namespace hb
