#include "event/scoring/StandingsPlacing.h"

namespace hb {

namespace {

bool differsFrom(const QString &name, const std::array<StandingPlace, 5> &places, int count)
{
    for (int i = 0; i < count; ++i) {
        if (places[static_cast<size_t>(i)].name == name)
            return false;
    }
    return true;
}

} // namespace

// Every place starts empty at 88 seconds with no speed, so a place no racer of
// this group takes never shows another group's racer.
GroupPlaces placeGroup(const std::vector<PlacingCandidate> &all, bool tieResultsMerged, double speedFactor)
{
    GroupPlaces out;
    std::array<StandingPlace, 5> &places = out.places;
    auto take = [&](int p, const PlacingCandidate &c, bool byMark) {
        StandingPlace &place = places[static_cast<size_t>(p)];
        place.name = c.name;
        place.time = c.score;
        place.speed = speedFor(speedFactor, c.score);
        out.byTieBreaker[static_cast<size_t>(p)] = byMark;
    };

    // Places 1 to 3: an equal score replaces the candidate (the later racer ranks higher);
    // a racer marked for the place takes it outright once tie-breaker results are merged.
    for (int p = 0; p < 3; ++p) {
        bool byMark = false;
        for (const PlacingCandidate &c : all) {
            if (!c.member || !differsFrom(c.name, places, p))
                continue;
            const StandingPlace &place = places[static_cast<size_t>(p)];
            if (c.mark == p + 1 && tieResultsMerged) {
                take(p, c, true);
                byMark = true;
            } else if (!byMark && c.score <= place.time && c.mark == 0 && place.time > 0) {
                take(p, c, false);
            }
        }
    }

    // Place 4: an equal score does not replace (the earlier racer ranks higher).
    // Once any score record has been seen, an untaken place 4 reads "NoRacer"
    // at 9.99 and place 5 "NoRacer".
    StandingPlace &fourth = places[3];
    bool byMark = false;
    for (const PlacingCandidate &c : all) {
        if (c.member && differsFrom(c.name, places, 3)) {
            if (c.mark == 4 && tieResultsMerged) {
                take(3, c, true);
                byMark = true;
            } else if (!byMark && c.score < fourth.time) {
                take(3, c, false);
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
        places[4].time = 88;
        bool fifthByMark = false;
        for (const PlacingCandidate &c : all) {
            if (!c.member || !differsFrom(c.name, places, 4))
                continue;
            if (c.mark == 5 && tieResultsMerged) {
                take(4, c, true);
                fifthByMark = true;
            } else if (!fifthByMark && c.score < places[4].time) {
                take(4, c, false);
            }
        }
    }
    return out;
}

std::array<StandingPlace, 5> placeOpenClass(
    const std::vector<ScoreRecord> &records, const QSet<QString> &members, double speedFactor)
{
    return placeOpenClass(records, figuresOf(records), &members, speedFactor);
}

std::array<StandingPlace, 5> placeOpenClass(const std::vector<ScoreRecord> &records,
    const std::vector<ScoreFigures> &figures, const QSet<QString> *members, double speedFactor)
{
    // Each score read once, and the roster asked once, for the five rounds below.
    struct Entry {
        const QString *name;
        double score;
        bool member;
    };
    std::vector<Entry> entries;
    entries.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        entries.push_back(
            Entry { &records[i].name, figures[i].score, !members || members->contains(records[i].name) });

    // Every place starts empty at 88 seconds with no speed.
    std::array<StandingPlace, 5> places;
    auto take = [&](StandingPlace &p, const Entry &e) {
        p.name = *e.name;
        p.time = e.score;
        p.speed = speedFor(speedFactor, p.time);
    };
    // Places 1 to 3: an equal score replaces the candidate (the later racer ranks higher).
    for (int p = 0; p < 3; ++p) {
        StandingPlace &place = places[static_cast<size_t>(p)];
        for (const Entry &e : entries) {
            if (e.member && e.score <= place.time && differsFrom(*e.name, places, p))
                take(place, e);
        }
    }
    // Place 4: an equal score does not replace; once an entry has been seen an
    // untaken place 4 reads "NoRacer" at 9.99 and place 5 "NoRacer".
    StandingPlace &fourth = places[3];
    for (const Entry &e : entries) {
        if (e.member && e.score < fourth.time && differsFrom(*e.name, places, 3))
            take(fourth, e);
        if (fourth.name.isEmpty()) {
            fourth = StandingPlace { QStringLiteral("NoRacer"), 9.99, 0 };
            places[4].name = QStringLiteral("NoRacer");
        }
    }
    if (!fourth.name.isEmpty()) {
        StandingPlace &fifth = places[4];
        fifth.time = 88;
        for (const Entry &e : entries) {
            if (e.member && e.score < fifth.time && differsFrom(*e.name, places, 4))
                take(fifth, e);
        }
    }
    return places;
}

TurtleAndRabbit findTurtleAndRabbit(const std::vector<ScoreRecord> &records, double speedFactor)
{
    return findTurtleAndRabbit(records, figuresOf(records), speedFactor);
}

TurtleAndRabbit findTurtleAndRabbit(
    const std::vector<ScoreRecord> &records, const std::vector<ScoreFigures> &figures, double speedFactor)
{
    TurtleAndRabbit out;
    for (size_t i = 0; i < records.size(); ++i) {
        const ScoreRecord &r = records[i];
        const double slowest = figures[i].slowest;
        const double fastest = figures[i].fastest;
        if (slowest > out.turtle.time)
            out.turtle = StandingPlace { r.name, slowest, speedFor(speedFactor, slowest) };
        if (fastest < out.rabbit.time)
            out.rabbit = StandingPlace { r.name, fastest, speedFor(speedFactor, fastest) };
    }
    return out;
}

} // namespace hb
