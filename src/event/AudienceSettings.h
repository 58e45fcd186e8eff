#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>

namespace hb {

// The audience display's settings, in data/system/audience.ini.
struct AudienceSettings {
    QString screen; // the name of the screen it goes to; empty: the one the program picks
    bool resultsHidden = false; // times only until the awards
    bool lane1Left = false; // the default is as the console: Lane 3 left, Lane 1 right

    friend bool operator==(const AudienceSettings &, const AudienceSettings &) = default;
};

QString audienceSettingsPath(const DataRoot &root);
// A missing or unreadable file gives the defaults.
AudienceSettings readAudienceSettings(const DataRoot &root);
Status writeAudienceSettings(const DataRoot &root, const AudienceSettings &settings);

} // namespace hb
