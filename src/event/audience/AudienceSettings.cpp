#include "event/audience/AudienceSettings.h"

#include "files/DataFiles.h"
#include "files/FileError.h"

#include <QSettings>

namespace hb {

namespace {
const QString ScreenKey = QStringLiteral("display/screen");
const QString HiddenKey = QStringLiteral("display/resultsHiddenUntilAwards");
const QString LaneKey = QStringLiteral("display/lane1Left");
const QString LastHeatKey = QStringLiteral("display/lastHeatSeconds");
const QString PageKey = QStringLiteral("display/standingsPageSeconds");

// A whole number of seconds in range, else the default and a problem named.
int secondsOf(const QSettings &ini, const QString &key, int fallback, QStringList &problems)
{
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const int seconds = v.toString().trimmed().toInt(&ok);
    if (ok && seconds >= AudienceSettings::MinimumSeconds && seconds <= AudienceSettings::MaximumSeconds)
        return seconds;
    problems << QStringLiteral("%1: %2 is \"%3\", not a number of seconds from %4 to %5; %6 is used.")
                    .arg(ini.fileName(), key.section(u'/', -1), v.toString())
                    .arg(AudienceSettings::MinimumSeconds)
                    .arg(AudienceSettings::MaximumSeconds)
                    .arg(fallback);
    return fallback;
}
} // namespace

QString audienceSettingsPath(const DataRoot &root)
{
    return root.data(files::audienceSettings);
}

AudienceSettingsRead readAudienceSettingsChecked(const DataRoot &root)
{
    QSettings ini(audienceSettingsPath(root), QSettings::IniFormat);
    AudienceSettingsRead read;
    AudienceSettings &s = read.settings;
    if (ini.status() != QSettings::NoError)
        read.problems << QStringLiteral("%1 could not be read; the display's defaults are used.")
                             .arg(audienceSettingsPath(root));
    s.screen = ini.value(ScreenKey).toString();
    s.resultsHidden = ini.value(HiddenKey, false).toBool();
    s.lane1Left = ini.value(LaneKey, false).toBool();
    s.lastHeatSeconds = secondsOf(ini, LastHeatKey, AudienceSettings::DefaultLastHeatSeconds, read.problems);
    s.pageSeconds = secondsOf(ini, PageKey, AudienceSettings::DefaultPageSeconds, read.problems);
    return read;
}

AudienceSettings readAudienceSettings(const DataRoot &root)
{
    return readAudienceSettingsChecked(root).settings;
}

Status writeAudienceSettings(const DataRoot &root, const AudienceSettings &settings)
{
    // QSettings saves the file whole through a temporary file and a rename.
    QSettings ini(audienceSettingsPath(root), QSettings::IniFormat);
    ini.setValue(ScreenKey, settings.screen);
    ini.setValue(HiddenKey, settings.resultsHidden);
    ini.setValue(LaneKey, settings.lane1Left);
    ini.setValue(LastHeatKey, settings.lastHeatSeconds);
    ini.setValue(PageKey, settings.pageSeconds);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return fileError(audienceSettingsPath(root), QStringLiteral("could not be saved"));
    return {};
}

} // namespace hb
