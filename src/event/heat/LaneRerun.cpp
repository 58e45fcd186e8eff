#include "event/heat/LaneRerun.h"

#include "event/heat/RaceHeat.h"
#include "files/AtomicFile.h"
#include "files/DataFiles.h"
#include "files/TextFile.h"
#include "track/protocol/DecimalTime.h"

#include <QDir>
#include <QFile>

namespace hb {

namespace {

constexpr int NoFinishHundredths = 999;

// "lane 1", "lanes 1 and 3"
QString laneList(const QList<int> &lanes, bool capital)
{
    const QString word = lanes.size() == 1 ? QStringLiteral("lane") : QStringLiteral("lanes");
    QStringList numbers;
    for (int l : lanes)
        numbers << QString::number(l);
    QString list = numbers.size() <= 1 ? numbers.join(QString())
                                       : numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", "))
            + QStringLiteral(" and ") + numbers.last();
    QString out = word + u' ' + list;
    if (capital)
        out[0] = out[0].toUpper();
    return out;
}

bool finishedLane(const LaneOutcome &lane)
{
    if (RaceHeat::isEmptyLane(lane.entrant))
        return false;
    const std::optional<int> h = hundredthsOf(lane.time);
    return h && *h < NoFinishHundredths;
}

QString runText(const HeatOutcome &heat, const std::array<bool, 3> &which)
{
    QStringList times;
    for (size_t i = 0; i < 3; ++i)
        times << (which[i] && !RaceHeat::isEmptyLane(heat.lanes[i].entrant) ? heat.lanes[i].time
                                                                            : QStringLiteral("-"));
    return times.join(u' ');
}

Error damaged(const QString &path, const QString &why)
{
    return Error { QDir::toNativeSeparators(path),
        QStringLiteral("the lanes kept for a re-run cannot be read (%1); the re-run is not gone on with")
            .arg(why) };
}

} // namespace

bool LaneRerun::operator==(const LaneRerun &other) const
{
    if (programme != other.programme || heat != other.heat || rerun != other.rerun)
        return false;
    for (size_t i = 0; i < 3; ++i) {
        const LaneOutcome &a = firstRun.lanes[i];
        const LaneOutcome &b = other.firstRun.lanes[i];
        if (a.entrant != b.entrant || a.time != b.time || a.mph != b.mph)
            return false;
    }
    return true;
}

QString rerunWords(const std::array<bool, 3> &rerun)
{
    QList<int> again;
    QList<int> kept;
    for (int l = 1; l <= 3; ++l)
        (rerun[size_t(l - 1)] ? again : kept) << l;
    QString words = laneList(again, true) + QStringLiteral(" re-run");
    if (!kept.isEmpty())
        words += QStringLiteral("; ") + laneList(kept, false) + QStringLiteral(" kept");
    return words;
}

QString rerunRefusal(
    const HeatOutcome &firstRun, const std::array<QString, 3> &entrantsNow, const std::array<bool, 3> &rerun)
{
    int ticked = 0;
    int racers = 0;
    for (size_t i = 0; i < 3; ++i) {
        ticked += rerun[i] ? 1 : 0;
        racers += RaceHeat::isEmptyLane(firstRun.lanes[i].entrant) ? 0 : 1;
    }
    if (ticked == 0)
        return QStringLiteral("Tick the lanes to race again.");
    for (size_t i = 0; i < 3; ++i) {
        if (!rerun[i])
            continue;
        const QString &was = firstRun.lanes[i].entrant;
        if (RaceHeat::isEmptyLane(was))
            return QStringLiteral("Lane %1 has no racer in this heat: there is nothing to race again.")
                .arg(i + 1);
        if (RaceHeat::isEmptyLane(entrantsNow[i]) || entrantsNow[i] != was)
            return QStringLiteral("%1 in lane %2 was withdrawn after this heat was raced: his lane cannot "
                                  "be raced again. Race the heat again whole, or record it as it is.")
                .arg(was)
                .arg(i + 1);
    }
    if (ticked >= racers)
        return QStringLiteral(
            "Every racer's lane is ticked: choose \"Race it again\" to race the whole heat again.");
    return {};
}

std::array<int, 3> placesByTime(const HeatOutcome &heat, int noFinishPlace)
{
    std::array<int, 3> places {};
    for (size_t i = 0; i < 3; ++i) {
        if (!finishedLane(heat.lanes[i])) {
            places[i] = noFinishPlace;
            continue;
        }
        const int mine = *hundredthsOf(heat.lanes[i].time);
        int ahead = 0;
        for (size_t j = 0; j < 3; ++j)
            ahead
                += j != i && finishedLane(heat.lanes[j]) && *hundredthsOf(heat.lanes[j].time) < mine ? 1 : 0;
        places[i] = ahead + 1;
    }
    return places;
}

HeatOutcome mergedHeat(const LaneRerun &rerun, const HeatOutcome &secondRun)
{
    HeatOutcome merged;
    for (size_t i = 0; i < 3; ++i)
        merged.lanes[i] = rerun.rerun[i] ? secondRun.lanes[i] : rerun.firstRun.lanes[i];
    const std::array<int, 3> places = placesByTime(merged, NoFinishHundredths);
    for (size_t i = 0; i < 3; ++i)
        merged.lanes[i].place = places[i];
    return merged;
}

QString rerunJournalNote(const LaneRerun &rerun, const HeatOutcome &secondRun)
{
    std::array<bool, 3> kept {};
    for (size_t i = 0; i < 3; ++i)
        kept[i] = !rerun.rerun[i];
    return QStringLiteral("partial re-run: %1; first run %2; second run %3")
        .arg(rerunWords(rerun.rerun), runText(rerun.firstRun, { true, true, true }),
            runText(secondRun, rerun.rerun));
}

Status saveLaneRerun(const DataRoot &root, const LaneRerun &rerun)
{
    QByteArray out = "# Heatboard: lanes kept for a partial re-run\n";
    out += "programme=" + rerun.programme.toUtf8() + '\n';
    out += "heat=" + QByteArray::number(rerun.heat) + '\n';
    QByteArray again;
    for (int l = 1; l <= 3; ++l) {
        if (rerun.rerun[size_t(l - 1)])
            again += QByteArray::number(l);
    }
    out += "rerun=" + again + '\n';
    for (size_t i = 0; i < 3; ++i) {
        const LaneOutcome &l = rerun.firstRun.lanes[i];
        QString entrant = l.entrant;
        entrant.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
        out += "lane" + QByteArray::number(int(i) + 1) + '=' + entrant.toUtf8() + '\t' + l.time.toUtf8()
            + '\t' + l.mph.toUtf8() + '\n';
    }
    return writeFileAtomic(root.data(files::laneRerunState), out);
}

Status clearLaneRerun(const DataRoot &root)
{
    const QString path = root.data(files::laneRerunState);
    if (!QFile::exists(path) || QFile::remove(path))
        return {};
    return Error { QDir::toNativeSeparators(path), QStringLiteral("could not be removed") };
}

Result<std::optional<LaneRerun>> readLaneRerun(const DataRoot &root)
{
    const QString path = root.data(files::laneRerunState);
    if (!fileExists(path))
        return std::optional<LaneRerun>();
    const Result<QByteArray> bytes = readFile(path);
    if (!bytes)
        return bytes.error();
    LaneRerun r;
    int lanesRead = 0;
    bool heatRead = false;
    for (const QByteArray &raw : bytes->split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            return damaged(path, QStringLiteral("a line without \"=\""));
        const QString key = line.left(eq);
        const QString value = QString::fromUtf8(raw).section(u'=', 1).remove(u'\r');
        if (key == QLatin1String("programme")) {
            r.programme = value;
        } else if (key == QLatin1String("heat")) {
            bool ok = false;
            r.heat = value.toInt(&ok);
            heatRead = ok && r.heat > 0;
        } else if (key == QLatin1String("rerun")) {
            for (QChar c : value) {
                const int l = c.digitValue();
                if (l < 1 || l > 3)
                    return damaged(path, QStringLiteral("lane \"%1\"").arg(c));
                r.rerun[size_t(l - 1)] = true;
            }
        } else if (key.size() == 5 && key.startsWith(QLatin1String("lane")) && key[4] >= u'1'
            && key[4] <= u'3') {
            const QStringList parts = value.split(u'\t');
            if (parts.size() != 3 || !hundredthsOf(parts[1]))
                return damaged(path, QStringLiteral("%1 is not an entrant, a time and a speed").arg(key));
            r.firstRun.lanes[size_t(key[4].digitValue() - 1)]
                = LaneOutcome { parts[0], parts[1], parts[2], 0 };
            ++lanesRead;
        }
    }
    if (!heatRead || lanesRead != 3 || r.rerun == std::array<bool, 3> {})
        return damaged(path, QStringLiteral("it is incomplete"));
    const std::array<int, 3> places = placesByTime(r.firstRun, NoFinishHundredths);
    for (size_t i = 0; i < 3; ++i)
        r.firstRun.lanes[i].place = places[i];
    return std::optional<LaneRerun>(r);
}

} // namespace hb
