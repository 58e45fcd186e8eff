// libFuzzer target: the input-record reader and every reader of the data files
// must take any bytes without crashing, hanging or reading out of bounds.
#include "event/core/DayState.h"
#include "event/export/CsvTable.h"
#include "event/final/StandingsSheets.h"
#include "event/heat/HeatList.h"
#include "event/heat/RaceControlSettings.h"
#include "event/record/HeatResultsFile.h"
#include "event/registry/Registry.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/RecordLines.h"
#include "event/scoring/RosterFile.h"
#include "files/RecordReader.h"
#include "files/SiteConfig.h"
#include "files/TextForm.h"
#include "files/ViewedFile.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    hb::RecordReader reader(bytes);
    int fields = 0;
    // Every field read consumes input, so this ends; the bound is a second guard.
    while (!reader.atEnd() && fields < 1 << 20) {
        QString t;
        switch (fields % 3) {
        case 0: t = reader.text(); break;
        case 1: reader.number(); break;
        default: reader.integer(); break;
        }
        if (t.size() > hb::RecordReader::MaxFieldBytes)
            __builtin_trap();
        ++fields;
    }
    if (!reader.atEnd())
        __builtin_trap();

    const hb::SingleByteForm form = hb::singleByteForm(bytes);
    if (form.bytes.size() > bytes.size())
        __builtin_trap();
    (void)hb::parseSiteConfig(bytes, QStringLiteral("setup.ini"));
    (void)hb::parseRaceControlSettings(bytes, QStringLiteral("RaceControlSetup.ini"));
    (void)hb::parseRegistry(bytes, QStringLiteral("patrol_info.dat"));
    (void)hb::parseRoster(bytes, QStringLiteral("Group11.dat"));
    (void)hb::parseHeatResults(bytes, QStringLiteral("Grp14Results.dat"));
    (void)hb::parseScoreFile(bytes, QStringLiteral("Grp14Info.dat"), hb::ScoreLayout::WithMark);
    (void)hb::parseScoreFile(bytes, QStringLiteral("OC_Info.dat"), hb::ScoreLayout::WithoutMark);
    (void)hb::parseRecordLines(bytes, QStringLiteral("Grp14StandTie.dat"), 2);

    // Read for viewing, read back as standings, and through a CSV table and back.
    const QStringList lines = hb::viewedLines(bytes);
    (void)hb::parseStandingsSheet(lines, QStringLiteral("Groups 1-4"));
    (void)hb::parseCsv(bytes);
    hb::CsvTable table { QStringLiteral("lines.csv"), { QStringLiteral("Line") }, {} };
    for (const QString &line : lines)
        table.rows.append({ line });
    const hb::Result<QList<QStringList>> rows = hb::parseCsv(hb::composeCsv(table));
    if (!rows.ok() || rows->size() != lines.size() + 1)
        __builtin_trap();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // A formula's start: = + - @ after any blanks, or a tab or a carriage return first.
        const QString unblanked = QString(line).remove(QRegularExpression(QStringLiteral("^ +")));
        const bool guarded = (!line.isEmpty() && (line.front() == u'\t' || line.front() == u'\r'))
            || (!unblanked.isEmpty() && QStringLiteral("=+-@").contains(unblanked.front()));
        if (rows->at(i + 1) != QStringList { guarded ? u'\'' + line : line })
            __builtin_trap();
    }

    static hb::DayState state; // large: kept between runs
    const hb::HeatListLoad heats = hb::parseHeatList(bytes, QStringLiteral("Grp_RaceEvent.dat"), state);
    if (heats.count < 0 || heats.count > hb::MaxHeatsInList)
        __builtin_trap();
    return 0;
}
