#pragma once

#include <QString>

namespace hb {

// Whether the open device \a fd is a pseudo-terminal rather than a serial line.
bool isPseudoTerminal(int fd);

// USB serial adapters hold what they read for up to 16 ms before passing it on
// (the FTDI latency timer), which alone can cost a lane a hundredth. Asks the
// driver of the open serial device \a fd at \a path to pass input on at once
// (ASYNC_LOW_LATENCY through TIOCSSERIAL, and the adapter's latency_timer where
// it has one). Empty when it did; else plain words for the official.
QString askLowLatency(int fd, const QString &path);

// The adapter's latency timer file at \a file: set to 1 ms when it says more.
// Empty when it says 1 ms now (or there is no such file), else plain words.
QString lowerLatencyTimer(const QString &file, const QString &device);

} // namespace hb
