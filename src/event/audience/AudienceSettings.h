#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QString>
#include <QStringList>

namespace hb {

// The audience display's settings, in data/system/audience.ini.
struct AudienceSettings {
    static constexpr int DefaultLastHeatSeconds = 20;
    static constexpr int DefaultPageSeconds = 8;
    static constexpr int MinimumSeconds = 1;
    static constexpr int MaximumSeconds = 3600;

    QString screen; // the name of the screen it goes to; empty: the one the program picks
    bool resultsHidden = false; // times only until the awards
    bool lane1Left = false; // the default is as the console: Lane 3 left, Lane 1 right
    // The last heat of a programme stays up at least this long before the standings.
    int lastHeatSeconds = DefaultLastHeatSeconds;
    int pageSeconds = DefaultPageSeconds; // each standings page, in turn

    friend bool operator==(const AudienceSettings &, const AudienceSettings &) = default;
};

struct AudienceSettingsRead {
    AudienceSettings settings;
    QStringList problems; // a value that is not a number of seconds, in plain words
};

QString audienceSettingsPath(const DataRoot &root);
// A missing file gives the defaults; so does each value that cannot be read,
// which is named among the problems.
AudienceSettingsRead readAudienceSettingsChecked(const DataRoot &root);
AudienceSettings readAudienceSettings(const DataRoot &root);
Status writeAudienceSettings(const DataRoot &root, const AudienceSettings &settings);

} // namespace hb
