#include "track/protocol/TimerSettings.h"

#include <QSettings>
#include <QStringList>

namespace hb {

namespace {
const QString TimerKey = QStringLiteral("timer/family");
const QString DeviceKey = QStringLiteral("timer/device");
const QString LanesKey = QStringLiteral("timer/lanes");
const QString RecordKey = QStringLiteral("timer/recordTraffic");
} // namespace

QString TimerSettings::laneMapText() const
{
    QStringList names;
    for (int lane : laneMap)
        names << QString(QChar(u'A' + (lane - 1)));
    return names.join(u',');
}

TimerSettings loadTimerSettings(const QString &file)
{
    TimerSettings t;
    QSettings s(file, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        t.problem = QStringLiteral("The timer settings %1 could not be read; the track controller and lanes "
                                   "A, B, C are used until the Control Panel saves them again.")
                        .arg(file);
        return t;
    }
    const QString timer = s.value(TimerKey).toString().trimmed();
    if (!timer.isEmpty())
        t.timer = timer;
    t.device = s.value(DeviceKey).toString().trimmed();
    // "A,B,C": three different timer lanes A to H.
    QStringList lanes = s.value(LanesKey).toStringList();
    if (lanes.size() == 1)
        lanes = lanes.first().split(u',');
    std::array<int, 3> map {};
    bool ok = lanes.size() == 3;
    for (int i = 0; ok && i < 3; ++i) {
        const QString l = lanes[i].trimmed().toUpper();
        ok = l.size() == 1 && l[0] >= u'A' && l[0] <= u'H';
        map[size_t(i)] = ok ? l[0].unicode() - u'A' + 1 : 0;
    }
    ok = ok && map[0] != map[1] && map[1] != map[2] && map[0] != map[2];
    if (ok)
        t.laneMap = map;
    else if (s.contains(LanesKey))
        t.problem
            = QStringLiteral("The lane map in %1 is not three different timer lanes A to H; lanes A, B, "
                             "C are used.")
                  .arg(file);
    t.recordTraffic = s.value(RecordKey, false).toBool();
    return t;
}

bool saveTimerSettings(const QString &file, const TimerSettings &t, QString *error)
{
    // QSettings writes the file whole through a temporary file and a rename.
    QSettings s(file, QSettings::IniFormat);
    s.setValue(TimerKey, t.timer);
    s.setValue(DeviceKey, t.device);
    s.setValue(LanesKey, t.laneMapText());
    s.setValue(RecordKey, t.recordTraffic);
    s.sync();
    if (s.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("The timer settings could not be written to %1").arg(file);
        return false;
    }
    return true;
}

} // namespace hb
