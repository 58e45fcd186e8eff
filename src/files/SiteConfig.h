#pragma once

#include "files/Result.h"

#include <QByteArray>
#include <QString>

namespace hb {

// The site configuration read from data/system/setup.ini.
struct SiteConfig {
    QString placeLine; // field 3
    QString unitNumber; // field 5
    QString regionName; // field 7
    QString groupNames[4] = { QStringLiteral("GROUP 1"), QStringLiteral("GROUP 2"), QStringLiteral("GROUP 3"),
        QStringLiteral("GROUP 4") };
    // The simulator instead of the track controller (field 17: 1 is on, anything else off).
    bool simulate = true;
    // The track controller's serial device: optional fields 18 (label) and 19.
    QString serialPort = QStringLiteral("/dev/ttyS0");

    // Set when the file was missing, unreadable or short: what to tell the official.
    QString problem;
};

// Parses setup.ini content. Missing fields keep their defaults and set problem.
SiteConfig parseSiteConfig(const QByteArray &bytes, const QString &pathForMessages);
// Reads setup.ini; never fails, a missing or unreadable file gives defaults and problem.
SiteConfig readSiteConfig(const QString &path);

// The seeded setup.ini for a fresh install.
QByteArray defaultSetupIni();

} // namespace hb
