/*
 * Turns the day's results and standings into titled tables of text cells. The builders walk lists
 * that DayResults and Standings already hold in order; nothing is read from disk or scored here.
 * In the race results and lane sheets a new table starts wherever the programme name changes from
 * one heat to the next, so the input has to keep a programme's heats together. The race, racer and
 * lane reports put in one table with an explanation when there is nothing to list.
 */
#include "event/report/DayReports.h"

namespace hb {

namespace {

const QString TieBreakerMark = QStringLiteral("by tie-breaker");

// Untaken places are dropped rather than printed blank: if only the 1st and 2nd of five are taken
// the table has two rows, and with none taken it has no rows and carries the empty text.
ReportTable placesTable(const StandingsTable &t)
{
    ReportTable table;
    table.title = provisionalTitle(t.title, t.provisional);
    table.columns = { { QStringLiteral("Place"), 2, true }, { QStringLiteral("Name"), 8, false },
        { QStringLiteral("Car"), 2, true }, { QStringLiteral("Score"), 3, true },
        { QStringLiteral("mph"), 3, true }, { QStringLiteral("Note"), 4, false } };
    table.keepTogether = true;
    table.empty = QStringLiteral("No place taken yet.");
    bool anyTie = false;
    for (const StandingsRow &r : t.places) {
        if (!r.taken())
            continue;
        anyTie = anyTie || r.byTieBreaker;
        table.rows.push_back({ { placeWord(r.place), r.name, r.carNumber, r.score, r.speed,
                                   r.byTieBreaker ? TieBreakerMark : QString() },
            r.entrant, 0, false });
    }
    QStringList notes;
    if (t.provisional)
        notes << QStringLiteral("Provisional: the places may still change.");
    if (anyTie)
        notes
            << QStringLiteral("A place marked \"%1\" was decided by tie-breaker heats.").arg(TieBreakerMark);
    table.note = notes.join(u' ');
    return table;
}

// The cells follow the order of the awards table's columns in standingsTables, so a change to one
// needs the same change to the other. r.score holds a heat time here, which is why its column is
// headed Time.
void addAwardRows(ReportTable &table, const QString &of, const std::vector<StandingsRow> &rows)
{
    for (const StandingsRow &r : rows) {
        if (r.taken())
            table.rows.push_back(
                { { r.award, of, r.name, r.carNumber, r.score, r.speed }, r.entrant, 0, false });
    }
}

QString laneText(const ResultLane &lane)
{
    return lane.entrant.isEmpty() ? QStringLiteral("(empty)") : lane.name;
}

} // namespace

// The suffix goes on the printed title only. StandingsTable::title stays plain, because
// readDayResults finds a racer's table by comparing it with his group's name.
QString provisionalTitle(const QString &title, bool provisional)
{
    return provisional ? title + QStringLiteral(" (provisional)") : title;
}

std::vector<ReportTable> standingsTables(const Standings &s)
{
    Report report;
    for (const StandingsTable &t : s.groups)
        report.tables.push_back(placesTable(t));
    if (s.overall)
        report.tables.push_back(placesTable(*s.overall));
    if (s.openClass)
        report.tables.push_back(placesTable(*s.openClass));

    ReportTable awards;
    awards.title = QStringLiteral("Turtle and Rabbit");
    awards.note = QStringLiteral("The Turtle ran the slowest heat, the Rabbit the fastest.");
    // One table holds the awards of the groups and of the Open Class, so its title is provisional
    // as soon as either part is: final groups beside an unfinished Open Class still give a
    // provisional title. groupsProvisional counts only when there are groups.
    if ((!s.groups.empty() && s.groupsProvisional) || (s.openClass && s.openClass->provisional))
        awards.title = provisionalTitle(awards.title, true);
    awards.columns = { { QStringLiteral("Award"), 2, false }, { QStringLiteral("Of"), 3, false },
        { QStringLiteral("Name"), 8, false }, { QStringLiteral("Car"), 2, true },
        { QStringLiteral("Time"), 3, true }, { QStringLiteral("mph"), 3, true } };
    awards.keepTogether = true;
    awards.empty = QStringLiteral("No award taken yet.");
    if (!s.groups.empty())
        addAwardRows(awards, QStringLiteral("Groups 1-4"), s.groupAwards);
    if (s.openClass)
        addAwardRows(awards, s.openClass->title, s.openClass->awards);
    // Added even without rows, showing its empty text, as long as there are groups or an Open
    // Class.
    if (!s.groups.empty() || s.openClass)
        report.tables.push_back(awards);
    return report.tables;
}

Report standingsReport(const Standings &s)
{
    Report report { QStringLiteral("Standings"), standingsTables(s), false };
    if (!s.handEntered.isEmpty()) {
        ReportTable hand;
        hand.title = QStringLiteral("Heats entered by hand");
        hand.columns = { { QStringLiteral("Programme"), 3, false }, { QStringLiteral("Heat"), 1, true },
            { QStringLiteral("Note"), 6, false }, { QStringLiteral("At"), 2, false } };
        for (const JournalEntry &e : s.handEntered)
            hand.rows.push_back(
                { { e.programme, QString::number(e.heat), e.note, e.stamp.toString(QStringLiteral("HH:mm")) },
                    QString(), 0, false });
        report.tables.push_back(hand);
    }
    return report;
}

Report resultsReport(const DayResults &day)
{
    Report report { QStringLiteral("Race results"), {}, false };
    ReportTable *table = nullptr;
    int block = 0;
    for (const ResultHeat &h : day.heats) {
        // The title of the table being filled tells which programme it belongs to. table points
        // into report.tables, whose push_back may move the elements, so the pointer is taken anew
        // after each one.
        if (!table || table->title != h.programme) {
            report.tables.push_back({});
            table = &report.tables.back();
            table->title = h.programme;
            table->columns = { { QStringLiteral("Heat"), 2, true }, { QStringLiteral("Lane"), 2, true },
                { QStringLiteral("Racer"), 8, false }, { QStringLiteral("Car"), 2, true },
                { QStringLiteral("Time"), 2, true }, { QStringLiteral("mph"), 2, true },
                { QStringLiteral("Place"), 2, true }, { QString(), 3, false },
                { QStringLiteral("Note"), 5, false } };
        }
        // The three rows of a heat share a block number, counted from 1 across all programmes: the
        // first heat's rows have 1, the next heat's 2. This is what ties a heat's lanes together
        // on a page; the other reports pass 0.
        ++block;
        for (size_t l = 0; l < 3; ++l) {
            const ResultLane &lane = h.lanes[l];
            // Lanes that share the best time both have place 1, so a heat can show WINNER twice.
            const bool winner = lane.place == 1;
            // The note, like the heat number, belongs to the whole heat and is printed once, on
            // the first row, even when lane 1 is empty.
            const QString note = l == 0 ? h.note : QString();
            // Separates the two meanings of place 0: a racer without a place reads "no finish", an
            // empty lane leaves the cell blank.
            const bool raced = !lane.entrant.isEmpty();
            table->rows.push_back(
                { { l == 0 ? QString::number(h.heat) : QString(), QString::number(l + 1), laneText(lane),
                      lane.car, raced ? lane.time : QString(), raced ? lane.speed : QString(),
                      lane.place > 0 ? placeWord(lane.place)
                                     : (raced ? QStringLiteral("no finish") : QString()),
                      winner ? QStringLiteral("WINNER") : QString(), note },
                    lane.entrant, block, winner });
        }
    }
    if (report.tables.empty()) {
        ReportTable none;
        none.title = QStringLiteral("Race results");
        none.columns = { { QStringLiteral("Heat"), 1, true } };
        none.empty = QStringLiteral("No heat has been recorded yet.");
        report.tables.push_back(none);
    }
    return report;
}

ReportTable racerSheet(const RacerDay &r)
{
    ReportTable t;
    // The two-argument arg() fills both marks in one pass, so a "%2" inside a name is not taken
    // for the car's mark.
    t.title = r.car.isEmpty() ? r.name : QStringLiteral("%1   Car %2").arg(r.name, r.car);
    QStringList note { r.group };
    note << (r.score.isEmpty() ? QStringLiteral("no score yet") : QStringLiteral("Score %1").arg(r.score));
    // Place 0 means he took none of the listed places, so the note then goes from the score
    // straight to the awards, if there are any.
    if (r.place > 0)
        note << QStringLiteral("Place %1%2")
                    .arg(
                        placeWord(r.place), r.byTieBreaker ? QStringLiteral(" (by tie-breaker)") : QString());
    if (!r.awards.isEmpty())
        note << r.awards.join(QStringLiteral(", "));
    t.note = note.join(QStringLiteral("   \u00b7   "));
    t.columns = { { QStringLiteral("Programme"), 4, false }, { QStringLiteral("Heat"), 2, true },
        { QStringLiteral("Lane"), 2, true }, { QStringLiteral("Time"), 2, true },
        { QStringLiteral("mph"), 2, true }, { QStringLiteral("Place"), 2, true },
        { QStringLiteral("Note"), 4, false } };
    t.keepTogether = true;
    t.empty = QStringLiteral("No heat raced yet.");
    for (const RacerHeat &h : r.heats)
        t.rows.push_back({ { h.programme, QString::number(h.heat), QString::number(h.lane), h.time, h.speed,
                               h.place > 0 ? placeWord(h.place) : QStringLiteral("no finish"),
                               h.byHand ? QStringLiteral("entered by hand") : QString() },
            r.entrant, 0, h.place == 1 });
    return t;
}

Report racerSheetsReport(const DayResults &day)
{
    Report report { QStringLiteral("Racer sheets"), {}, false };
    // A racer without heats gets a sheet too, with the empty text in place of rows.
    for (const RacerDay &r : day.racers)
        report.tables.push_back(racerSheet(r));
    if (report.tables.empty()) {
        ReportTable none;
        none.title = QStringLiteral("Racer sheets");
        none.columns = { { QStringLiteral("Racer"), 1, false } };
        none.empty = QStringLiteral("No racer is registered yet.");
        report.tables.push_back(none);
    }
    return report;
}

Report laneSheetsReport(const DayResults &day)
{
    Report report { QStringLiteral("Lane sheets"), {}, true };
    ReportTable *table = nullptr;
    for (const LaneSheetHeat &h : day.schedule) {
        if (!table || table->title != h.programme) {
            report.tables.push_back({});
            table = &report.tables.back();
            table->title = h.programme;
            table->note = QStringLiteral("Tick each heat as it is raced.");
            table->columns = { { QStringLiteral("Heat"), 2, true }, { QStringLiteral("Lane 1"), 9, false },
                { QStringLiteral("Lane 2"), 9, false }, { QStringLiteral("Lane 3"), 9, false },
                { QStringLiteral("Raced"), 2, false } };
        }
        // The cells must come out in column order: heat, three lanes, tick box. A heat already
        // raced prints with its box ticked, so sheets printed during the day show what is left.
        QStringList cells { QString::number(h.heat) };
        for (const QString &lane : h.lanes)
            cells << (lane.isEmpty() ? QStringLiteral("(empty)") : lane);
        cells << (h.raced ? QStringLiteral("\u2611") : QStringLiteral("\u2610"));
        table->rows.push_back({ cells, QString(), 0, false });
    }
    if (report.tables.empty()) {
        ReportTable none;
        none.title = QStringLiteral("Lane sheets");
        none.columns = { { QStringLiteral("Heat"), 1, true } };
        none.empty = QStringLiteral("No lane sheets have been made yet.");
        report.tables.push_back(none);
    }
    return report;
}

} // namespace hb
