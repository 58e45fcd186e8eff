#pragma once

#include "files/Result.h"

#include <QString>

#include <functional>
#include <utility>

namespace hb {

// The device that plays the console's sound clips. Tests put a fake in its place.
class SoundPlayer {
public:
    using FailureHandler = std::function<void(const Error &)>;

    virtual ~SoundPlayer() = default;

    // Silences any clip and closes the device.
    virtual void stop() = 0;
    // Opens the WAV file at path and starts it in the background; returns at once.
    // An error means nothing plays.
    virtual Status play(const QString &path) = 0;

    // A clip that failed after play() returned (it could not be decoded, the device went away).
    void setFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }

protected:
    void reportFailure(const Error &error) const
    {
        if (m_onFailure)
            m_onFailure(error);
    }

private:
    FailureHandler m_onFailure;
};

} // namespace hb
