#include "event/scoring/StandingsPlacing.h"

#include <algorithm>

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
    // The roster asked once for each score, for the five rounds below; not at all without one.
    std::vector<char> notMember;
    if (members) {
        notMember.reserve(records.size());
        for (const ScoreRecord &r : records)
            notMember.push_back(members->contains(r.name) ? 0 : 1);
    }
    const size_t count = std::min(records.size(), figures.size());
    auto member = [&](size_t i) { return notMember.empty() || notMember[i] == 0; };

    // Every place starts empty at 88 seconds with no speed.
    std::array<StandingPlace, 5> places;
    auto take = [&](StandingPlace &p, size_t i) {
        p.name = records[i].name;
        p.time = figures[i].score;
        p.speed = speedFor(speedFactor, p.time);
    };
    // Places 1 to 3: an equal score replaces the candidate (the later racer ranks higher).
    for (int p = 0; p < 3; ++p) {
        StandingPlace &place = places[static_cast<size_t>(p)];
        for (size_t i = 0; i < count; ++i) {
            if (figures[i].score <= place.time && member(i) && differsFrom(records[i].name, places, p))
                take(place, i);
        }
    }
    // Place 4: an equal score does not replace; once an entry has been seen an
    // untaken place 4 reads "NoRacer" at 9.99 and place 5 "NoRacer".
    StandingPlace &fourth = places[3];
    for (size_t i = 0; i < count; ++i) {
        if (figures[i].score < fourth.time && member(i) && differsFrom(records[i].name, places, 3))
            take(fourth, i);
        if (fourth.name.isEmpty()) {
            fourth = StandingPlace { QStringLiteral("NoRacer"), 9.99, 0 };
            places[4].name = QStringLiteral("NoRacer");
        }
    }
    if (!fourth.name.isEmpty()) {
        StandingPlace &fifth = places[4];
        fifth.time = 88;
        for (size_t i = 0; i < count; ++i) {
            if (figures[i].score < fifth.time && member(i) && differsFrom(records[i].name, places, 4))
                take(fifth, i);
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
