#include "event/heat/HeatChecks.h"

#include "files/DataFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cmath>

namespace hb {

namespace {

QString secondsText(int hundredths)
{
    return QString::number(hundredths / 100.0, 'f', 2);
}

QString laneName(int lane, const LaneEnd &end)
{
    return end.entrant.isEmpty() ? QStringLiteral("Lane %1").arg(lane)
                                 : QStringLiteral("Lane %1 (%2)").arg(lane).arg(end.entrant);
}

} // namespace

HeatCheckSettings readHeatCheckSettings(const DataRoot &root)
{
    HeatCheckSettings s;
    const QString path = root.data(files::heatCheckSettings);
    if (!QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        s.problem = QStringLiteral("The heat checks in %1 could not be read; the shortest plausible "
                                   "lane time is 1.00 seconds.")
                        .arg(QDir::toNativeSeparators(path));
        return s;
    }
    const QVariant value = ini.value(QStringLiteral("HeatChecks/MinimumLaneTime"));
    if (!value.isValid())
        return s;
    // "1,5" reads as a list in an INI file: taken back as the text typed.
    const QString text = value.toStringList().join(u',');
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > 9.99) {
        s.problem = QStringLiteral("The shortest plausible lane time in %1 is \"%2\", not a time from "
                                   "0.00 to 9.99 seconds; 1.00 seconds is used instead.")
                        .arg(QDir::toNativeSeparators(path), text);
        return s;
    }
    s.minimumHundredths = int(std::lround(seconds * 100));
    return s;
}

QStringList implausibleHeat(const std::array<LaneEnd, 3> &lanes, int minimumHundredths)
{
    QStringList reasons;
    int racers = 0;
    int finished = 0;
    for (const LaneEnd &l : lanes) {
        racers += l.hasRacer ? 1 : 0;
        finished += l.hasRacer && l.finished ? 1 : 0;
    }
    if (racers == 0)
        return reasons;
    if (finished == 0) {
        reasons << QStringLiteral(
            "No lane with a racer has a finish: the timer may not have seen this heat.");
        return reasons;
    }
    for (int n = 0; n < 3; ++n) {
        const LaneEnd &l = lanes[size_t(n)];
        if (l.hasRacer && l.finished && l.hundredths < minimumHundredths)
            reasons << QStringLiteral("%1 finished in %2 seconds, faster than the shortest plausible "
                                      "time of %3 seconds: a sensor may have tripped by mistake.")
                           .arg(
                               laneName(n + 1, l), secondsText(l.hundredths), secondsText(minimumHundredths));
    }
    if (racers >= 2 && finished == racers) {
        bool allEqual = true;
        int first = -1;
        for (const LaneEnd &l : lanes) {
            if (!l.hasRacer)
                continue;
            const int onClock = l.hundredths + (l.shownAhead ? 1 : 0);
            if (first < 0)
                first = onClock;
            allEqual = allEqual && onClock == first;
        }
        if (allEqual)
            reasons << QStringLiteral("Every lane finished in the same time, %1 seconds: the sensors may "
                                      "have tripped together.")
                           .arg(secondsText(first));
    }
    // Some racers' lanes finished and some did not: each lane without a finish is named.
    if (finished < racers) {
        const QString others = finished == racers - 1
            ? QStringLiteral("the other lanes finished")
            : QStringLiteral("only %1 of the %2 racers' lanes finished").arg(finished).arg(racers);
        for (int n = 0; n < 3; ++n) {
            const LaneEnd &l = lanes[size_t(n)];
            if (l.hasRacer && !l.finished)
                reasons << QStringLiteral("%1 has no finish while %2: the car may have left the track or its "
                                          "sensor missed it.")
                               .arg(laneName(n + 1, l), others);
        }
    }
    return reasons;
}

} // namespace hb
