#include "event/registry/HeatSchedule.h"

#include "event/registry/Entrant.h"
#include "event/registry/FrozenSchedule.h"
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

QString tooFewRacersText(bool openClass, int entered)
{
    if (entered <= 0 || entered >= MinScheduleRacers)
        return {};
    return QStringLiteral("%1 needs at least %2 racers to draw its heats: %3 %4 entered")
        .arg(openClass ? QStringLiteral("The Open Class") : QStringLiteral("Groups 1-4"))
        .arg(MinScheduleRacers)
        .arg(entered)
        .arg(entered == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

std::vector<ScheduledHeat> drawHeats(const Registry &roster)
{
    std::vector<ScheduledHeat> heats;
    const int n = static_cast<int>(roster.size());
    if (n < MinScheduleRacers)
        return heats;
    const int last = n - 1;

    std::vector<QString> entrant;
    entrant.reserve(roster.size());
    for (const RegistryEntry &e : roster)
        entrant.push_back(Entrant::of(e).heatText());

    int b = 1;
    int c = last - 1;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int j = 0; j <= last; ++j) {
            if (++b > last)
                b = 0;
            if (++c > last)
                c = 0;
            heats.push_back({ { entrant[j], entrant[b], entrant[c] }, { j, b, c } });
        }
        b = 2;
        c = last - 3;
    }
    return heats;
}

ScheduleFiles composeScheduleFiles(
    const std::vector<ScheduledHeat> &heats, const QString &title, const QString &dateTimeText)
{
    ScheduleFiles out;
    if (heats.empty())
        return out;
    RecordWriter records;
    PrintedLine sheet;
    writeSheetHeading(sheet, title, dateTimeText);
    int heat = 0;
    for (const ScheduledHeat &h : heats) {
        ++heat;
        records.record({ Field::text(h.lanes[0]), Field::text(h.lanes[1]), Field::text(h.lanes[2]),
            Field::number(h.positions[0]), Field::number(h.positions[1]), Field::number(h.positions[2]) });
        sheet.item(QStringLiteral("Race #") + format0Hash(heat) + u':')
            .column(Lane1Column)
            .item(h.lanes[0])
            .column(Lane2Column)
            .item(h.lanes[1])
            .column(Lane3Column)
            .item(h.lanes[2])
            .end();
        sheet.end();
    }
    out.heatFile = records.take();
    out.laneSheet = sheet.take();
    out.heatCount = heat;
    return out;
}

ScheduleFiles composeSchedule(const Registry &roster, const QString &title, const QString &dateTimeText)
{
    return composeScheduleFiles(drawHeats(roster), title, dateTimeText);
}

ProgrammeFiles groupProgramme()
{
    return { groupRacersFile(), files::groupsHeats, files::groupsLaneSheet,
        QStringLiteral("PATHWARDEN - GROUPS 1-4 LANE ASSIGNMENTS.   "), files::groupsResults,
        QStringLiteral("Groups 1-4"), files::groupsResultsArchive,
        { files::groupsInfo, files::groupsLastHeat, files::groupsResults, files::groupsStandings,
            files::groupsRaceTimes, files::overallStandings, files::overallEntrants, files::overallRaces,
            files::overallResults, files::overallTimes },
        files::groupsHeatsArchive, files::groupsLaneSheetArchive, files::groupsInfo };
}

ProgrammeFiles openClassProgramme()
{
    return { openRacersFile(), files::openClassHeats, files::openClassLaneSheet,
        QStringLiteral("PATHWARDEN - OPEN CLASS LANE ASSIGNMENTS.   "), files::openClassResults,
        QStringLiteral("Open Class"), files::openClassResultsArchive,
        { files::openClassInfo, files::openClassRaceTimes, files::openClassResults,
            files::openClassStandings },
        files::openClassHeatsArchive, files::openClassLaneSheetArchive, files::openClassInfo };
}

Result<int> buildSchedule(
    const DataRoot &root, const ProgrammeFiles &programme, const QString &dateTimeText, QStringList *notes)
{
    const QString rosterPath = root.data(programme.rosterFile);
    // The roster was just rebuilt from the registry, in the files' own form.
    Result<TextContent> text = readTextFile(rosterPath);
    if (!text)
        return text.error();
    const Registry roster = parseRegistry(text->bytes, rosterPath).entries;
    // Heats already raced keep their meaning: the drawn heats stay as they are.
    if (hasRecordedHeat(root, programme))
        return keepFrozenSchedule(root, programme, roster, dateTimeText, notes);
    ScheduleFiles files = composeSchedule(roster, programme.title, dateTimeText);
    // A sheet with no heats says why rather than lying blank.
    const QString tooFew
        = tooFewRacersText(programme.heatFile == openClassProgramme().heatFile, int(roster.size()));
    if (!tooFew.isEmpty()) {
        PrintedLine sheet;
        sheet.item(programme.title + dateTimeText).end();
        sheet.end();
        sheet.item(tooFew).end();
        files.laneSheet = sheet.take();
    }
    if (Status s = writeRebuiltFile(root.data(programme.heatFile), files.heatFile); !s)
        return s.error();
    if (Status s = writeRebuiltFile(root.data(programme.laneSheet), files.laneSheet); !s)
        return s.error();
    return files.heatCount;
}

Result<int> BuildGroupSchedule(const DataRoot &root, const QString &dateTimeText, QStringList *notes)
{
    return buildSchedule(root, groupProgramme(), dateTimeText, notes);
}

Result<int> BuildOpenClassSchedule(const DataRoot &root, const QString &dateTimeText, QStringList *notes)
{
    return buildSchedule(root, openClassProgramme(), dateTimeText, notes);
}

HeatCounts BuildHeatSchedules(const DataRoot &root, const QString &dateTimeText)
{
    HeatCounts counts;
    if (Result<int> r = BuildGroupSchedule(root, dateTimeText, &counts.notes))
        counts.groupHeats = *r;
    else
        counts.problems.append(r.error());
    if (Result<int> r = BuildOpenClassSchedule(root, dateTimeText, &counts.notes))
        counts.openHeats = *r;
    else
        counts.problems.append(r.error());
    return counts;
}

} // namespace hb
