#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"
#include "web/PhoneData.h"

#include <QString>

namespace hb {

// "Results on phones", kept beside the audience display's settings in
// data/system/audience.ini ([phones]).
struct PhoneSettings {
    bool on = false;
    quint16 port = 8080;
    QString address; // the address served on; empty: the default one
    PhoneNames names = PhoneNames::Full;
    bool qrOnDisplay = true; // the QR code's page in the audience display's rotation

    friend bool operator==(const PhoneSettings &, const PhoneSettings &) = default;
};

PhoneSettings readPhoneSettings(const DataRoot &root);
Status writePhoneSettings(const DataRoot &root, const PhoneSettings &settings);

} // namespace hb
