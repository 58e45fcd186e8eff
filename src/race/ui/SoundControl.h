#pragma once

#include "common/DataRoot.h"

#include <QGroupBox>

#include <memory>

namespace hb {

class SoundPlayer;

// The "Sound Control" frame of the race console: one button per clip and
// "Sound OFF". Every button calls VCNO with its sound name.
class SoundControl : public QGroupBox {
    Q_OBJECT
public:
    // player: the device that plays clips; nullptr uses the system's audio output.
    explicit SoundControl(const DataRoot &root, std::unique_ptr<SoundPlayer> player = nullptr,
                          QWidget *parent = nullptr);
    ~SoundControl() override;

    // Stops what plays, then plays WavFiles/<wav>.wav in the background.
    void VCNO(const QString &wav);

signals:
    // A clip could not be played: plain words for the official (non-modal).
    void problem(const QString &text);

private:
    DataRoot m_root;
    std::unique_ptr<SoundPlayer> m_player;
};

} // namespace hb
