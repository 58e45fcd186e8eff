#pragma once

#include "event/TrackDay.h"
#include "files/Result.h"
#include "files/SiteConfigEdit.h"

#include <QString>
#include <QStringList>

#include <array>

namespace hb {

// The event's own settings as the official sets them in Set-Up: the site
// texts, the names of Groups 1-4 and simulate mode.
struct EventSettings {
    QString placeLine;
    QString unitNumber;
    QString regionName;
    std::array<QString, 4> groupNames;
    bool simulate = false;

    bool operator==(const EventSettings &) const = default;
};

// The settings the program runs with now.
EventSettings eventSettingsInEffect(const TrackDay &context);

// What saving the settings the official wants would do.
struct EventSettingsPlan {
    SiteEdits edits; // only the settings that differ from those in effect
    QString refusal; // why nothing can be saved, in plain words; empty when it can
    // The standings already written, which carry the group names as they
    // were: the official is asked before the names change.
    QStringList standingsWithOldNames;

    bool nothingChanged() const { return !edits.any(); }
};

// raceControlOpen: simulate mode changes only while Race Control is closed,
// since the console is set up for one or the other.
EventSettingsPlan planEventSettings(
    const TrackDay &context, const EventSettings &wanted, bool raceControlOpen);

// Writes the plan into setup.ini and puts it into effect for every window at
// once (siteSignals() tells them). Nothing takes effect when setup.ini
// cannot be written. The words say what the official should know (a file
// rewritten from UTF-8, the standings that keep the old names).
Result<QStringList> saveEventSettings(TrackDay &context, const EventSettingsPlan &plan);

} // namespace hb
