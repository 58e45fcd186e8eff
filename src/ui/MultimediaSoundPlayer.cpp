#include "ui/MultimediaSoundPlayer.h"

#include "ui/ControlNames.h"

#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>

namespace hb {

MultimediaSoundPlayer::MultimediaSoundPlayer(OutputCheck hasOutput, QObject *parent)
    : QObject(parent)
    , m_hasOutput(std::move(hasOutput))
{
    setObjectName(names::soundFrame::player);
}

MultimediaSoundPlayer::~MultimediaSoundPlayer()
{
    // No status report may reach a half-destroyed player.
    if (m_effect)
        m_effect->disconnect(this);
}

bool MultimediaSoundPlayer::systemHasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void MultimediaSoundPlayer::stop()
{
    m_fileName.clear();
    if (!m_effect)
        return;
    m_effect->stop();
    // Dropping the source closes the clip, so a later error belongs to nothing.
    m_effect->setSource(QUrl());
}

Status MultimediaSoundPlayer::play(const QString &path)
{
    stop();
    const QString name = QFileInfo(path).fileName();
    if (!m_hasOutput())
        return Error { QStringLiteral("Sound"),
            QStringLiteral("no sound device found; %1 was not played").arg(name) };
    if (!m_effect) {
        m_effect = std::make_unique<QSoundEffect>();
        connect(m_effect.get(), &QSoundEffect::statusChanged, this, &MultimediaSoundPlayer::onStatusChanged);
    }
    m_fileName = path;
    // Loading and playing go on in the background; play() is queued until the clip is loaded.
    m_effect->setSource(QUrl::fromLocalFile(path));
    m_effect->play();
    return {};
}

void MultimediaSoundPlayer::onStatusChanged()
{
    if (m_effect->status() != QSoundEffect::Error || m_fileName.isEmpty())
        return;
    // The source is dropped by the next stop() or play(), not from inside the effect's own signal.
    const QString path = m_fileName;
    m_fileName.clear();
    reportFailure(Error { QDir::toNativeSeparators(path),
        QStringLiteral("could not be played (not a WAV sound we can read)") });
}

} // namespace hb
