#include "event/scoring/GroupStandings.h"

#include "event/core/GroupFiles.h"
#include "event/heat/TrackSpeed.h"
#include "event/registry/EmptyGroups.h"
#include "event/scoring/GroupInfoFile.h"
#include "event/scoring/RosterFile.h"
#include "event/scoring/StandingsLines.h"
#include "event/scoring/StandingsPlacing.h"
#include "files/ChangedFile.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QSet>

namespace hb {

namespace {

QString notRewritten(const Error &e)
{
    return QStringLiteral("The group standings were not brought up to date. ") + e.text();
}

} // namespace

Status buildGroupStandings(DayWork &context, QStringList *warnings)
{
    QStringList ignored;
    QStringList &warn = warnings ? *warnings : ignored;
    const DataRoot &root = context.root;
    const DayState &state = context.state;
    const EmptyGroups empty = emptyGroupsOrNone(root);

    Result<ScoreRecords> info = readGroupInfo(grp14InfoPath(root));
    if (!info)
        return Error { QString(), notRewritten(info.error()) };
    warn += info->problems;

    std::vector<PlacingCandidate> all;
    all.reserve(info->records.size());
    for (const ScoreRecord &r : info->records)
        all.push_back(PlacingCandidate { r.name, r.scoreValue(), r.mark, false });

    PrintedLine sheet;
    RecordWriter tie;
    bool complete = true;
    for (int g = 1; g <= 4; ++g) {
        if (empty.empty(g))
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
        sheet.item(context.site.groupNames[g - 1] + QStringLiteral(" : Standings")).end();

        const QSet<QString> members(roster->names.cbegin(), roster->names.cend());
        for (PlacingCandidate &c : all)
            c.member = members.contains(c.name);
        const auto places = placeGroup(all, state.tieBreaker.TieResultsMerged, SpeedFactor).places;
        for (int p = 0; p < 5; ++p) {
            const StandingPlace &place = places[static_cast<size_t>(p)];
            sheet.item(standingsLine(placeLabel(p + 1), place)).end();
            tie.record({ Field::text(place.name), Field::text(format0_000(place.time)) });
        }
        sheet.end();
    }

    if (complete) {
        // Over all groups; an equal time keeps the earlier record.
        const auto [turtle, rabbit] = findTurtleAndRabbit(info->records, SpeedFactor);
        sheet.item(standingsLine(turtleLabel(), turtle)).end();
        sheet.item(standingsLine(rabbitLabel(), rabbit)).end();
    }

    if (Status s = writeFileIfChanged(grp14StandPath(root), sheet.take()); !s)
        return Error { QString(), notRewritten(s.error()) };
    if (Status s = writeFileIfChanged(grp14StandTiePath(root), tie.take()); !s)
        return Error { QString(), notRewritten(s.error()) };
    return {};
}

Status buildGroupStandings(DayWork &context)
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
