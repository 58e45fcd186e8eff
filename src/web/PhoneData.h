#pragma once

#include "event/audience/AudienceView.h"
#include "event/report/ProvisionalStandings.h"
#include "web/PhoneSnapshot.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace hb {

// How racers are named on phones (children's privacy).
enum class PhoneNames {
    Full, // "ANNA BELL"
    FirstAndInitial, // "ANNA B."
    CarOnly, // no name at all: the car number
};

// One heat of the programme on the console, as the racer's page lists it.
struct PhoneHeat {
    int number = 0;
    std::array<QString, 3> entrants; // lanes 1-3, "NAME - CAR"
    std::array<QString, 3> times; // "3.05" once raced
    bool raced = false;
};

// The programme on the console: its heats, and which of them are recorded.
struct PhoneProgramme {
    QString title;
    int current = 0;
    std::vector<PhoneHeat> heats;
};

struct PhoneOptions {
    PhoneNames names = PhoneNames::Full;
    bool resultsHidden = false; // places and scores leave the data altogether
};

// The name as phones show it under the setting; empty for car numbers only.
QString phoneName(const QString &name, PhoneNames names);

// JSON whose text can sit anywhere in a page: <, >, & and U+2028/2029 escaped.
QByteArray pageSafeJson(const QByteArray &json);

// The day as the phone pages read it, made from what the audience display
// shows, the standings and the programme's heats.
QByteArray phoneJson(std::uint64_t version, const AudienceState &audience, const Standings &standings,
    const PhoneProgramme &programme, const PhoneOptions &options);

PhoneSnapshotPtr makePhoneSnapshot(std::uint64_t version, const QByteArray &json);

} // namespace hb
