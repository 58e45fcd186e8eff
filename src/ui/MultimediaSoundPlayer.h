#pragma once

#include "ui/SoundPlayer.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QSoundEffect;

namespace hb {

// Plays WAV clips on the system's default audio output through Qt Multimedia.
//
// QSoundEffect decodes WAV itself, so no media back-end plug-in is needed. Its
// playing state is never read: without an audio device it claims to play for
// ever. Instead the device is looked for before every clip; without one nothing
// is started (the FFmpeg back end of Qt 6.4 crashes playing media with no device).
class MultimediaSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    using OutputCheck = std::function<bool()>;

    // hasOutput: whether an audio device is there; tests may override it.
    explicit MultimediaSoundPlayer(OutputCheck hasOutput = &systemHasAudioOutput, QObject *parent = nullptr);
    ~MultimediaSoundPlayer() override;

    void stop() override;
    Status play(const QString &path) override;

    static bool systemHasAudioOutput();

private:
    void onStatusChanged();

    OutputCheck m_hasOutput;
    // Made on the first clip and kept open from one clip to the next.
    std::unique_ptr<QSoundEffect> m_effect;
    QString m_fileName; // the clip now playing
};

} // namespace hb
