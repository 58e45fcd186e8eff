#pragma once

#include <QString>

namespace hb {

// The name under which a serial device comes back when it is unplugged and
// plugged in again: its link in /dev/serial/by-id (named for the adapter's
// maker, model and serial number), where one points at it. Empty when none
// does, or when device is such a link already.
QString stableDeviceAlias(
    const QString &device, const QString &byIdFolder = QStringLiteral("/dev/serial/by-id"));

} // namespace hb
