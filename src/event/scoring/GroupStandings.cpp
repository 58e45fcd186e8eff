#include "event/scoring/GroupStandings.h"

#include "event/scoring/GroupFiles.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/RosterFile.h"
#include "event/scoring/StandingsLines.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QSet>

#include <array>

namespace hb {

namespace {

struct Candidate {
    QString name;
    double score = 0;
    long long mark = 0;
    bool member = false; // on the roster of the group in hand
};

bool differsFrom(const QString &name, const std::array<StandingPlace, 5> &places, int count)
{
    for (int i = 0; i < count; ++i) {
        if (places[static_cast<size_t>(i)].name == name)
            return false;
    }
    return true;
}

// Places 1 to 5 of one group. Every place starts empty at 88 seconds with no
// speed, so a place no racer of this group takes never shows another group's racer.
std::array<StandingPlace, 5> placeGroup(
    const std::vector<Candidate> &all, bool tieResultsMerged, double speedFactor)
{
    std::array<StandingPlace, 5> places;
    auto take = [&](StandingPlace &p, const Candidate &c) {
        p.name = c.name;
        p.time = c.score;
        p.speed = speedFor(speedFactor, c.score);
    };

    // Places 1 to 3: an equal score replaces the candidate (the later racer ranks higher);
    // a racer marked for the place takes it outright once tie-breaker results are merged.
    for (int p = 0; p < 3; ++p) {
        StandingPlace &place = places[static_cast<size_t>(p)];
        bool byMark = false;
        for (const Candidate &c : all) {
            if (!c.member || !differsFrom(c.name, places, p))
                continue;
            if (c.mark == p + 1 && tieResultsMerged) {
                take(place, c);
                byMark = true;
            } else if (!byMark && c.score <= place.time && c.mark == 0 && place.time > 0) {
                take(place, c);
            }
        }
    }

    // Place 4: an equal score does not replace (the earlier racer ranks higher).
    // Once any score record has been seen, an untaken place 4 reads "NoRacer"
    // at 9.99 and place 5 "NoRacer".
    StandingPlace &fourth = places[3];
    bool byMark = false;
    for (const Candidate &c : all) {
        if (c.member && differsFrom(c.name, places, 3)) {
            if (c.mark == 4 && tieResultsMerged) {
                take(fourth, c);
                byMark = true;
            } else if (!byMark && c.score < fourth.time) {
                take(fourth, c);
            }
        }
        if (fourth.name.isEmpty()) {
            fourth = StandingPlace { QStringLiteral("NoRacer"), 9.99, 0 };
            places[4].name = QStringLiteral("NoRacer");
        }
    }

    // Place 5: by score, except that a racer a tie-breaker marked 5 takes it
    // outright once its results are merged, as marks 1 to 4 do for theirs.
    if (!fourth.name.isEmpty()) {
        StandingPlace &fifth = places[4];
        fifth.time = 88;
        bool fifthByMark = false;
        for (const Candidate &c : all) {
            if (!c.member || !differsFrom(c.name, places, 4))
                continue;
            if (c.mark == 5 && tieResultsMerged) {
                take(fifth, c);
                fifthByMark = true;
            } else if (!fifthByMark && c.score < fifth.time) {
                take(fifth, c);
            }
        }
    }
    return places;
}

QString notRewritten(const Error &e)
{
    return QStringLiteral("The group standings were not brought up to date. ") + e.text();
}

} // namespace

Status buildGroupStandings(AppContext &context, QStringList *warnings)
{
    QStringList ignored;
    QStringList &warn = warnings ? *warnings : ignored;
    const DataRoot &root = context.root;
    const RaceState &state = context.state;

    Result<ScoreRecords> info = readGroupInfo(grp14InfoPath(root));
    if (!info)
        return Error { QString(), notRewritten(info.error()) };
    warn += info->problems;

    std::vector<Candidate> all;
    all.reserve(info->records.size());
    for (const ScoreRecord &r : info->records)
        all.push_back(Candidate { r.name, r.scoreValue(), r.mark, false });

    PrintedLine sheet;
    RecordWriter tie;
    bool complete = true;
    for (int g = 1; g <= 4; ++g) {
        if (g != 1 && state.noGroup(g) != 0)
            continue;
        Result<Roster> roster = readRoster(groupRosterPath(root, g));
        if (!roster)
            return Error { QString(), notRewritten(roster.error()) };
        warn += roster->problems;
        if (g != 1 && roster->names.isEmpty()) {
            // The group is said to have racers but its roster is empty: the
            // sheets end here, as the groups after it cannot be told apart.
            warn.append(fileError(groupRosterPath(root, g),
                QStringLiteral("holds no racers although Group %1 should have some; the "
                               "standings stop before Group %1 and have no Turtle or Rabbit")
                    .arg(g))
                            .text());
            complete = false;
            break;
        }
        if (g == 1)
            sheet.item(standingsStamp(context.clock->now())).end();
        sheet.item(state.groupName(g) + QStringLiteral(" : Standings")).end();

        const QSet<QString> members(roster->names.cbegin(), roster->names.cend());
        for (Candidate &c : all)
            c.member = members.contains(c.name);
        const auto places = placeGroup(all, state.TieResultsMerged == 1, state.SpeedFactor);
        for (int p = 0; p < 5; ++p) {
            const StandingPlace &place = places[static_cast<size_t>(p)];
            sheet.item(standingsLine(placeLabel(p + 1), place)).end();
            tie.record({ Field::text(place.name), Field::text(format0_000(place.time)) });
        }
        sheet.end();
    }

    if (complete) {
        // Over all groups; an equal time keeps the earlier record.
        StandingPlace turtle { QString(), 0, 0 };
        StandingPlace rabbit { QString(), 88, 0 };
        for (const ScoreRecord &r : info->records) {
            if (r.slowestValue() > turtle.time)
                turtle = StandingPlace { r.name, r.slowestValue(),
                    speedFor(state.SpeedFactor, r.slowestValue()) };
            if (r.fastestValue() < rabbit.time)
                rabbit = StandingPlace { r.name, r.fastestValue(),
                    speedFor(state.SpeedFactor, r.fastestValue()) };
        }
        sheet.item(standingsLine(turtleLabel(), turtle)).end();
        sheet.item(standingsLine(rabbitLabel(), rabbit)).end();
    }

    if (Status s = writeFileAtomic(grp14StandPath(root), sheet.take()); !s)
        return Error { QString(), notRewritten(s.error()) };
    if (Status s = writeFileAtomic(grp14StandTiePath(root), tie.take()); !s)
        return Error { QString(), notRewritten(s.error()) };
    return {};
}

Status buildGroupStandings(AppContext &context)
{
    QStringList warnings;
    Status s = buildGroupStandings(context, &warnings);
    if (!s)
        warnings.prepend(s.error().text());
    if (warnings.isEmpty())
        return {};
    return Error { QString(), warnings.join(QLatin1Char('\n')) };
}

} // namespace hb
