#include "event/AudienceSettings.h"

#include "files/DataFiles.h"
#include "files/FileError.h"

#include <QSettings>

namespace hb {

namespace {
const QString ScreenKey = QStringLiteral("display/screen");
const QString HiddenKey = QStringLiteral("display/resultsHiddenUntilAwards");
const QString LaneKey = QStringLiteral("display/lane1Left");
} // namespace

QString audienceSettingsPath(const DataRoot &root)
{
    return root.data(files::audienceSettings);
}

AudienceSettings readAudienceSettings(const DataRoot &root)
{
    QSettings ini(audienceSettingsPath(root), QSettings::IniFormat);
    AudienceSettings s;
    s.screen = ini.value(ScreenKey).toString();
    s.resultsHidden = ini.value(HiddenKey, false).toBool();
    s.lane1Left = ini.value(LaneKey, false).toBool();
    return s;
}

Status writeAudienceSettings(const DataRoot &root, const AudienceSettings &settings)
{
    // QSettings saves the file whole through a temporary file and a rename.
    QSettings ini(audienceSettingsPath(root), QSettings::IniFormat);
    ini.setValue(ScreenKey, settings.screen);
    ini.setValue(HiddenKey, settings.resultsHidden);
    ini.setValue(LaneKey, settings.lane1Left);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return fileError(audienceSettingsPath(root), QStringLiteral("could not be saved"));
    return {};
}

} // namespace hb
