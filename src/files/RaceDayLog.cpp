#include "files/RaceDayLog.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <utility>

namespace hb {

RaceDayLog &RaceDayLog::instance()
{
    static RaceDayLog log;
    return log;
}

bool RaceDayLog::open(const QString &path, qint64 maxBytes)
{
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen())
        m_file.close();
    m_path = path;
    m_maxBytes = maxBytes;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_error = m_file.errorString();
        return false;
    }
    m_error.clear();
    return true;
}

void RaceDayLog::close()
{
    QMutexLocker lock(&m_mutex);
    m_file.close();
}

bool RaceDayLog::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_file.isOpen();
}

QString RaceDayLog::error() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

QString RaceDayLog::path() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}

void RaceDayLog::write(const QByteArray &line)
{
    QMutexLocker lock(&m_mutex);
    if (!m_file.isOpen())
        return;
    if (m_file.size() > 0 && m_file.size() + line.size() + 1 > m_maxBytes)
        rotate();
    if (m_file.isOpen() && (m_file.write(line + '\n') != line.size() + 1 || !m_file.flush())) {
        // A full disk must not stop the racing: the log is given up, with the reason kept.
        m_error = m_file.errorString();
        m_file.close();
    }
    if (!m_file.isOpen())
        m_loss = QStringLiteral(
            "The race-day log %1 could not be written any more (%2); racing goes on without it.")
                     .arg(m_path, m_error);
}

QString RaceDayLog::takeLoss()
{
    QMutexLocker lock(&m_mutex);
    return std::exchange(m_loss, QString());
}

void RaceDayLog::rotate()
{
    m_file.close();
    const QString older = m_path + QStringLiteral(".2");
    const QString old = m_path + QStringLiteral(".1");
    QFile::remove(older);
    QFile::rename(old, older);
    QFile::rename(m_path, old);
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        m_error = m_file.errorString();
}

} // namespace hb
