#pragma once

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QString>

namespace hb {

// The race-day log in data/system: the link's traffic and the problems the
// official was shown, one stamped line each, so a failed heat can be explained
// afterwards. It is rotated (the current file and two older ones), so it never
// holds more than three times maxBytes. Lines are written through at once but
// not synced: the log explains, the data files are the record.
//
// One log serves the whole program; writes from any thread are safe. Until
// open() is called every write is dropped.
class RaceDayLog {
public:
    static constexpr qint64 DefaultMaxBytes = 1024 * 1024;

    // Appends to path (created when missing). Returns false with the reason in
    // error() when it cannot be opened; the program goes on without the log.
    bool open(const QString &path, qint64 maxBytes = DefaultMaxBytes);
    void close();
    bool isOpen() const;
    QString error() const;
    QString path() const;

    // One line; a line break is added.
    void write(const QByteArray &line);
    // Once after the log had to be given up (a full disk, a failed rotation):
    // the words for the official; empty otherwise.
    QString takeLoss();

    static RaceDayLog &instance();

private:
    void rotate();

    mutable QMutex m_mutex;
    QFile m_file;
    QString m_path;
    QString m_error;
    QString m_loss; // the log was given up and the official has not been told
    qint64 m_maxBytes = DefaultMaxBytes;
};

} // namespace hb
