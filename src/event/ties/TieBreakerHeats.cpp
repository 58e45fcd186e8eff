#include "event/ties/TieBreakerHeats.h"

#include "event/core/ConsoleUpdateMerge.h"
#include "event/scoring/ResultsLog.h"
#include "event/ties/TieDetection.h"
#include "files/ChangedFile.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QDateTime>

namespace hb {

namespace {

using Heat = TieHeat;

// Two racers: three heats with one lane empty.
std::vector<Heat> twoWay(const QString &a, const QString &b)
{
    const QString n = emptyLaneEntrant();
    return { { a, b, n }, { n, a, b }, { b, n, a } };
}

std::vector<Heat> threeWay(const QString &a, const QString &b, const QString &c)
{
    return { { a, b, c }, { b, c, a }, { c, a, b } };
}

std::vector<Heat> fourWay(const QString &a, const QString &b, const QString &c, const QString &d)
{
    return { { a, b, c }, { d, a, b }, { c, d, a }, { b, c, d } };
}

} // namespace

std::optional<TieBreakerPlan> planTieBreaker(
    int tiesWithFirst, int tiesWithSecond, int tiesWithThird, const QStringList &placeNames)
{
    std::optional<TiePattern> pattern;
    if (tiesWithFirst == 1)
        pattern = TiePattern::Places12;
    else if (tiesWithFirst == 2)
        pattern = TiePattern::Places123;
    else if (tiesWithFirst >= 3) // a five-way tie is run among places 1-4
        pattern = TiePattern::Places1234;
    else if (tiesWithSecond == 1)
        pattern = TiePattern::Places23;
    else if (tiesWithSecond == 2)
        pattern = TiePattern::Places234;
    else if (tiesWithSecond >= 3)
        pattern = TiePattern::Places2345;
    else if (tiesWithThird == 1)
        pattern = TiePattern::Places34;
    else if (tiesWithThird >= 2)
        pattern = TiePattern::Places345;
    if (!pattern)
        return std::nullopt;

    auto name = [&](int place) { return placeNames.value(place - 1); };
    TieBreakerPlan plan;
    plan.pattern = *pattern;
    const std::vector<int> p = placesOf(*pattern);
    if (p.size() == 2)
        plan.heats = twoWay(name(p[0]), name(p[1]));
    else if (p.size() == 3)
        plan.heats = threeWay(name(p[0]), name(p[1]), name(p[2]));
    else
        plan.heats = fourWay(name(p[0]), name(p[1]), name(p[2]), name(p[3]));
    return plan;
}

QByteArray composeTieBreakerLogLine(int group, const QString &tieLabel, const QDateTime &when)
{
    PrintedLine p;
    p.end();
    p.item(QStringLiteral("---  Group #%1 Tie Breaker  ---    ").arg(group) + dateTimeText(when)
         + QStringLiteral(" : ") + tieLabel)
        .end();
    return p.take();
}

TieBreakerSetUp buildTieBreakerHeats(
    const DayWork &context, int group, const TieFinding &found, const QStringList &placeNames)
{
    TieBreakerSetUp setUp;
    ConsoleUpdate &update = setUp.update;
    const QDateTime when = context.clock->now();

    const std::optional<TieBreakerPlan> plan
        = planTieBreaker(found.tiesWithFirst, found.tiesWithSecond, found.tiesWithThird, placeNames);
    if (!plan)
        return setUp;

    // The heat files are records for the official: a failure to write one is
    // reported, and the tie-breaker is still run.
    const TieAt settled = tieAtOf(plan->pattern);
    for (TieAt at : { TieAt::First, TieAt::Second, TieAt::Third }) {
        QByteArray content;
        if (at == settled) {
            RecordWriter w;
            for (const Heat &h : plan->heats)
                w.record({ Field::text(h[0]), Field::text(h[1]), Field::text(h[2]) });
            content = w.take();
        }
        const QString path = tieRacesPath(context.root, group, at);
        if (Status st = writeFileIfChanged(path, content); !st)
            addProblem(update, st.error());
        else
            update.written << path;
    }

    Tie tie;
    tie.pattern = plan->pattern;
    for (int p : found.listed)
        tie.racers.push_back(TiedRacer { p, placeNames.value(p - 1) });
    setUp.tie = tie;
    setUp.heats = plan->heats;

    const QString tieLabel = QStringLiteral("Grp%1").arg(group) + labelOf(plan->pattern);
    const QString log = resultsLogPath(context.root);
    if (Status st = appendToFile(log, composeTieBreakerLogLine(group, tieLabel, when)); !st)
        addProblem(update, st.error());
    else
        update.written << log;
    if (context.stepPoint)
        context.stepPoint(StepPoint::TieBreakerLogged);

    update.outcome = tieBreakerSetUp(group, tieLabel);
    return setUp;
}

void loadTieBreakerHeats(DayState &state, const std::vector<TieHeat> &heats)
{
    for (size_t h = 0; h < heats.size(); ++h)
        state.setHeat(static_cast<int>(h) + 1, heats[h][0], heats[h][1], heats[h][2]);
    state.CurrentHeat = 1;
    state.HeatCount = static_cast<int>(heats.size());
}

} // namespace hb
