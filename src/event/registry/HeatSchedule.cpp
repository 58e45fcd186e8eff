#include "event/registry/HeatSchedule.h"

#include "event/registry/RebuiltFile.h"
#include "event/registry/Rosters.h"
#include "files/DataFiles.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

namespace hb {

namespace {

// Where each lane's text starts on a sheet line.
constexpr int Lane1Column = 12;
constexpr int Lane2Column = 50;
constexpr int Lane3Column = 88;

void writeSheetHeading(PrintedLine &sheet, const QString &title, const QString &dateTimeText)
{
    sheet.item(title + dateTimeText).end();
    sheet.end();
    sheet.blanks(12)
        .item(QStringLiteral("Lane 1"))
        .blanks(31)
        .item(QStringLiteral("Lane 2"))
        .blanks(32)
        .item(QStringLiteral("Lane 3"))
        .end();
    const QString rule = QStringLiteral("------");
    sheet.blanks(12).item(rule).blanks(31).item(rule).blanks(32).item(rule).end();
    sheet.end();
}

} // namespace

QString entrantText(const QString &name, const QString &carNumber)
{
    return name + QStringLiteral(" - ") + formatHash(textToNumber(carNumber));
}

ScheduleFiles composeSchedule(const Registry &roster, const QString &title, const QString &dateTimeText)
{
    ScheduleFiles out;
    const int n = static_cast<int>(roster.size());
    if (n < MinScheduleRacers)
        return out;
    const int last = n - 1;

    std::vector<QString> entrant;
    entrant.reserve(roster.size());
    for (const RegistryEntry &e : roster)
        entrant.push_back(entrantText(e.name, e.carNumber));

    RecordWriter heats;
    PrintedLine sheet;
    writeSheetHeading(sheet, title, dateTimeText);
    int heat = 0;
    int b = 1;
    int c = last - 1;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int j = 0; j <= last; ++j) {
            ++heat;
            if (++b > last)
                b = 0;
            if (++c > last)
                c = 0;
            heats.record({ Field::text(entrant[j]), Field::text(entrant[b]), Field::text(entrant[c]),
                Field::number(j), Field::number(b), Field::number(c) });
            sheet.item(QStringLiteral("Race #") + format0Hash(heat) + u':')
                .column(Lane1Column)
                .item(entrant[j])
                .column(Lane2Column)
                .item(entrant[b])
                .column(Lane3Column)
                .item(entrant[c])
                .end();
            sheet.end();
        }
        b = 2;
        c = last - 3;
    }
    out.heatFile = heats.take();
    out.laneSheet = sheet.take();
    out.heatCount = heat;
    return out;
}

ProgrammeFiles groupProgramme()
{
    return { groupRacersFile(), files::groupsHeats, files::groupsLaneSheet,
        QStringLiteral("PATHWARDEN - GROUPS 1-4 LANE ASSIGNMENTS.   ") };
}

ProgrammeFiles openClassProgramme()
{
    return { openRacersFile(), files::openClassHeats, files::openClassLaneSheet,
        QStringLiteral("PATHWARDEN - OPEN CLASS LANE ASSIGNMENTS.   ") };
}

Result<int> buildSchedule(const DataRoot &root, const ProgrammeFiles &programme, const QString &dateTimeText)
{
    const QString rosterPath = root.data(programme.rosterFile);
    // The roster was just rebuilt from the registry, in the files' own form.
    Result<TextContent> text = readTextFile(rosterPath);
    if (!text)
        return text.error();
    const Registry roster = parseRegistry(text->bytes, rosterPath).entries;
    const ScheduleFiles files = composeSchedule(roster, programme.title, dateTimeText);
    if (Status s = writeRebuiltFile(root.data(programme.heatFile), files.heatFile); !s)
        return s.error();
    if (Status s = writeRebuiltFile(root.data(programme.laneSheet), files.laneSheet); !s)
        return s.error();
    return files.heatCount;
}

Result<int> BuildGroupSchedule(const DataRoot &root, const QString &dateTimeText)
{
    return buildSchedule(root, groupProgramme(), dateTimeText);
}

Result<int> BuildOpenClassSchedule(const DataRoot &root, const QString &dateTimeText)
{
    return buildSchedule(root, openClassProgramme(), dateTimeText);
}

HeatCounts BuildHeatSchedules(const DataRoot &root, const QString &dateTimeText)
{
    HeatCounts counts;
    if (Result<int> r = BuildGroupSchedule(root, dateTimeText))
        counts.groupHeats = *r;
    else
        counts.problems.append(r.error());
    if (Result<int> r = BuildOpenClassSchedule(root, dateTimeText))
        counts.openHeats = *r;
    else
        counts.problems.append(r.error());
    return counts;
}

} // namespace hb
