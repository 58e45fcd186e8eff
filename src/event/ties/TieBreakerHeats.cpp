#include "event/ties/TieBreakerHeats.h"

#include "event/ConsoleUpdateMerge.h"
#include "event/ResultsLog.h"
#include "files/ChangedFile.h"
#include "files/Formats.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QDateTime>

namespace hb {

namespace {

using Heat = std::array<QString, 3>;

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

struct Row {
    int pattern;
    const char *label;
    TieAt at;
    std::vector<int> places;
};

} // namespace

std::optional<TieBreakerPlan> planTieBreaker(
    int tiesWithFirst, int tiesWithSecond, int tiesWithThird, const QStringList &placeNames)
{
    std::optional<Row> row;
    if (tiesWithFirst == 1)
        row = Row { 12, " 1-2 Tie", TieAt::First, { 1, 2 } };
    else if (tiesWithFirst == 2)
        row = Row { 123, " 1-2-3 Tie", TieAt::First, { 1, 2, 3 } };
    else if (tiesWithFirst >= 3) // a five-way tie is run among places 1-4
        row = Row { 1234, " 1-2-3-4 Tie", TieAt::First, { 1, 2, 3, 4 } };
    else if (tiesWithSecond == 1)
        row = Row { 23, " 2-3 Tie", TieAt::Second, { 2, 3 } };
    else if (tiesWithSecond == 2)
        row = Row { 234, " 2-3-4 Tie", TieAt::Second, { 2, 3, 4 } };
    else if (tiesWithSecond >= 3)
        row = Row { 2345, " 2-3-4-5 Tie", TieAt::Second, { 2, 3, 4, 5 } };
    else if (tiesWithThird == 1)
        row = Row { 34, " 3-4 Tie", TieAt::Third, { 3, 4 } };
    else if (tiesWithThird >= 2)
        row = Row { 345, " 3-4-5 Tie", TieAt::Third, { 3, 4, 5 } };
    if (!row)
        return std::nullopt;

    auto name = [&](int place) { return placeNames.value(place - 1); };
    TieBreakerPlan plan;
    plan.pattern = row->pattern;
    plan.label = QString::fromLatin1(row->label);
    plan.at = row->at;
    plan.places = row->places;
    const auto &p = row->places;
    if (p.size() == 2)
        plan.heats = twoWay(name(p[0]), name(p[1]));
    else if (p.size() == 3)
        plan.heats = threeWay(name(p[0]), name(p[1]), name(p[2]));
    else
        plan.heats = fourWay(name(p[0]), name(p[1]), name(p[2]), name(p[3]));
    return plan;
}

int tieBaseFor(int pattern)
{
    switch (pattern) {
    case 12:
    case 123:
    case 1234: return 1;
    case 23:
    case 234:
    case 2345: return 2;
    case 34:
    case 345: return 3;
    default: return 0;
    }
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

ConsoleUpdate buildTieBreakerHeats(DayWork &context)
{
    DayState &s = context.state;
    ConsoleUpdate update;
    const int group = s.TieCheckGroup;
    const QDateTime when = context.clock->now();

    QStringList placeNames;
    for (int p = 1; p <= 5; ++p)
        placeNames.append(s.StandingNames.size() > static_cast<size_t>(p) ? s.StandingNames[p] : QString());

    s.TiePattern = 0;
    const std::optional<TieBreakerPlan> plan
        = planTieBreaker(s.TiesWithFirst, s.TiesWithSecond, s.TiesWithThird, placeNames);
    if (!plan)
        return update;

    // The heat files are records for the official: a failure to write one is
    // reported, and the tie-breaker is still run.
    for (TieAt at : { TieAt::First, TieAt::Second, TieAt::Third }) {
        QByteArray content;
        if (at == plan->at) {
            RecordWriter w;
            for (const Heat &h : plan->heats)
                w.record({ Field::text(h[0]), Field::text(h[1]), Field::text(h[2]) });
            content = w.take();
        }
        if (Status st = writeFileIfChanged(tieRacesPath(context.root, group, at), content); !st)
            addProblem(update, st.error());
    }

    for (size_t h = 0; h < plan->heats.size(); ++h) {
        const Heat &heat = plan->heats[h];
        s.setHeat(static_cast<int>(h) + 1, heat[0], heat[1], heat[2]);
    }
    s.ExtraHeatCount = static_cast<int>(plan->heats.size());
    s.TiePattern = plan->pattern;

    const QString tieLabel = QStringLiteral("Grp%1").arg(group) + plan->label;
    if (Status st
        = appendToFile(resultsLogPath(context.root), composeTieBreakerLogLine(group, tieLabel, when));
        !st)
        addProblem(update, st.error());
    if (context.stepPoint)
        context.stepPoint(StepPoint::TieBreakerLogged);

    absorb(update, loadTieBreakerHeats(context));
    update.outcome = tieBreakerSetUp(group, tieLabel);
    return update;
}

ConsoleUpdate loadTieBreakerHeats(DayWork &context)
{
    DayState &s = context.state;
    s.CurrentHeat = 1;
    s.HeatCount = s.ExtraHeatCount;
    ConsoleUpdate update;
    return update;
}

} // namespace hb
