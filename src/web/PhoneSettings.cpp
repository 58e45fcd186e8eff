/*
 * Keeps the phone settings under phones/ keys in the audience display's INI file. A missing key,
 * an unusable port or an unknown word for the names falls back to a default, so reading reports no
 * error; only writing can fail.
 */
#include "web/PhoneSettings.h"

#include "event/audience/AudienceSettings.h"
#include "files/FileError.h"

#include <QSettings>

namespace hb {

namespace {
const QString OnKey = QStringLiteral("phones/on");
const QString PortKey = QStringLiteral("phones/port");
const QString AddressKey = QStringLiteral("phones/address");
const QString NamesKey = QStringLiteral("phones/names");
const QString QrKey = QStringLiteral("phones/qrOnDisplay");

// These words are the stored form, and readPhoneSettings() compares against them: if one is
// changed, a file saved with the old word reads as Full.
QString namesText(PhoneNames n)
{
    switch (n) {
    case PhoneNames::Full: return QStringLiteral("full");
    case PhoneNames::FirstAndInitial: return QStringLiteral("firstAndInitial");
    case PhoneNames::CarOnly: return QStringLiteral("carOnly");
    }
    return QStringLiteral("full");
}
} // namespace

PhoneSettings readPhoneSettings(const DataRoot &root)
{
    QSettings ini(audienceSettingsPath(root), QSettings::IniFormat);
    PhoneSettings s;
    s.on = ini.value(OnKey, false).toBool();
    bool ok = false;
    const int port = ini.value(PortKey, 8080).toInt(&ok);
    // 0, 70000 or "abc" gives 8080, while 65535 is kept; the range check makes the cast to quint16
    // lossless.
    s.port = ok && port > 0 && port < 65536 ? quint16(port) : 8080;
    s.address = ini.value(AddressKey).toString();
    const QString names = ini.value(NamesKey).toString();
    s.names = names == namesText(PhoneNames::CarOnly)     ? PhoneNames::CarOnly
        : names == namesText(PhoneNames::FirstAndInitial) ? PhoneNames::FirstAndInitial
                                                          : PhoneNames::Full;
    s.qrOnDisplay = ini.value(QrKey, true).toBool();
    return s;
}

Status writePhoneSettings(const DataRoot &root, const PhoneSettings &settings)
{
    // QSettings saves the file whole through a temporary file and a rename,
    // keeping the display's own keys.
    QSettings ini(audienceSettingsPath(root), QSettings::IniFormat);
    ini.setValue(OnKey, settings.on);
    ini.setValue(PortKey, int(settings.port));
    ini.setValue(AddressKey, settings.address);
    ini.setValue(NamesKey, namesText(settings.names));
    ini.setValue(QrKey, settings.qrOnDisplay);
    // Writes now instead of in the destructor, so that status() can still tell the caller of a
    // failed save.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return fileError(audienceSettingsPath(root), QStringLiteral("could not be saved"));
    return {};
}

} // namespace hb
