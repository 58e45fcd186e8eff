#include "event/heat/HeatList.h"
#include "event/core/DayState.h"

#include "files/DataFiles.h"
#include "files/RecordReader.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

QString heatFilePath(const DataRoot &root, Programme programme)
{
    return root.data(programme == Programme::Groups14 ? files::groupsHeats : files::openClassHeats);
}

HeatListLoad loadHeatList(const QString &path, DayState &state)
{
    HeatListLoad load;
    const QString shown = QDir::toNativeSeparators(path);
    if (!fileExists(path)) {
        load.problems << QStringLiteral("%1: the heat file was not found, so there are no heats to race "
                                        "(the set-up window writes it).")
                             .arg(shown);
        return load;
    }
    const Result<TextContent> text = readTextFile(path);
    if (!text) {
        load.problems << text.error().text();
        return load;
    }
    load = parseHeatList(text->bytes, path, state);
    if (!text->notice.isEmpty())
        load.problems.prepend(text->notice);
    return load;
}

HeatListLoad parseHeatList(const QByteArray &bytes, const QString &path, DayState &state)
{
    HeatListLoad load;
    const QString shown = QDir::toNativeSeparators(path);
    RecordReader reader(bytes);
    while (!reader.atEnd()) {
        if (load.count == MaxHeatsInList) {
            load.problems << QStringLiteral("%1 holds more than %2 heats, far more than any programme: "
                                            "the file is damaged; only the first %2 were loaded.")
                                 .arg(shown)
                                 .arg(MaxHeatsInList);
            break;
        }
        const int line = reader.line();
        QString lanes[3];
        long long racers[3] = {};
        bool shortRecord = false;
        for (int f = 0; f < 6 && !shortRecord; ++f) {
            if (f > 0 && reader.atEnd()) {
                shortRecord = true;
                break;
            }
            if (f < 3)
                lanes[f] = reader.text();
            else
                racers[f - 3] = reader.integer();
        }
        if (shortRecord || reader.malformed()) {
            load.problems << QStringLiteral("%1: the heat on line %2 is not in the expected form; the "
                                            "heats before it were loaded.")
                                 .arg(shown)
                                 .arg(line);
            break;
        }
        ++load.count;
        state.setHeat(load.count, lanes[0], lanes[1], lanes[2], racers[0], racers[1], racers[2]);
    }
    return load;
}

} // namespace hb
