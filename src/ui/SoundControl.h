#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"
#include "ui/SoundPlayer.h"

#include <QGroupBox>

#include <memory>

class QLabel;

namespace hb {

// The "Sound Control" frame of the race console: one button per clip and
// "Sound OFF". Every button plays its sound through playSound().
class SoundControl : public QGroupBox {
    Q_OBJECT
public:
    // player: the device that plays clips; nullptr uses the system's audio output.
    explicit SoundControl(
        const DataRoot &root, std::unique_ptr<SoundPlayer> player = nullptr, QWidget *parent = nullptr);
    ~SoundControl() override;

    // Stops what plays, then plays WavFiles/<wav>.wav in the background.
    // The empty name only stops ("Sound OFF").
    void playSound(const QString &wav); // VCNO
    // Takes back the word about the last clip (the official has acted since).
    void clearMessage();

signals:
    // A clip could not be played: plain words for the official (non-modal).
    void problem(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showProblem(const Error &error);
    void fitButtonsToCaptions();

    DataRoot m_root;
    std::unique_ptr<SoundPlayer> m_player;
    QLabel *m_message = nullptr;
};

} // namespace hb
