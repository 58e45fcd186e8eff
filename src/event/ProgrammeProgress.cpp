#include "event/ProgrammeProgress.h"

#include "event/RaceState.h"
#include "event/heat/HeatList.h"
#include "event/heat/RaceHeat.h"
#include "files/RecordReader.h"
#include "files/TextFile.h"

#include <QSet>

namespace hb {

namespace {

// The three lane entrants as a results record holds them (an empty lane is empty).
QString heatKey(QString lane1, QString lane2, QString lane3)
{
    for (QString *lane : { &lane1, &lane2, &lane3 }) {
        if (RaceHeat::isEmptyLane(*lane))
            lane->clear();
    }
    return lane1 + QChar(0x1f) + lane2 + QChar(0x1f) + lane3;
}

QSet<QString> recordedHeats(const QByteArray &results)
{
    QSet<QString> keys;
    for (const QByteArray &line : results.split('\n')) {
        RecordReader reader(line);
        QString lanes[3];
        int read = 0;
        for (; read < 3 && !reader.atEnd(); ++read)
            lanes[read] = reader.text();
        if (read == 3)
            keys.insert(heatKey(lanes[0], lanes[1], lanes[2]));
    }
    return keys;
}

} // namespace

Result<ProgrammeProgress> programmeProgress(const QString &heatFile, const QString &resultsFile)
{
    // No schedule yet: a programme of no heats, which is never complete.
    if (!fileExists(heatFile))
        return ProgrammeProgress {};
    RaceState schedule;
    const HeatListLoad heats = loadHeatList(heatFile, schedule);
    if (!heats.problems.isEmpty())
        return Error { QString(), heats.problems.join(QLatin1Char(' ')) };
    const Result<QByteArray> results = readFileOrEmpty(resultsFile);
    if (!results)
        return results.error();

    const QSet<QString> recorded = recordedHeats(*results);
    ProgrammeProgress progress;
    progress.heats = heats.count;
    for (int k = 1; k <= heats.count; ++k) {
        if (recorded.contains(
                heatKey(schedule.heatLane(1, k), schedule.heatLane(2, k), schedule.heatLane(3, k))))
            ++progress.raced;
    }
    return progress;
}

Result<std::vector<bool>> recordedHeatFlags(
    const std::vector<std::array<QString, 3>> &heats, const QString &resultsFile)
{
    const Result<QByteArray> results = readFileOrEmpty(resultsFile);
    if (!results)
        return results.error();
    const QSet<QString> recorded = recordedHeats(*results);
    std::vector<bool> flags;
    for (const auto &h : heats)
        flags.push_back(recorded.contains(heatKey(h[0], h[1], h[2])));
    return flags;
}

} // namespace hb
