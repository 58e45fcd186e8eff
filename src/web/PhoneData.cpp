/*
 * Builds the JSON the phones read from the audience state, the standings and the programme's
 * heats. phoneJson puts the object together from the small builders above it, then escapes the
 * finished text so it can stand inside a page. The options are applied while building: names are
 * shortened or emptied, and hidden places and scores are left out, not merely marked. The
 * functions share no state; what they return depends on their arguments alone.
 */
#include "web/PhoneData.h"

#include "event/heat/RaceHeat.h"
#include "event/registry/Entrant.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <map>

namespace hb {

namespace {

// The words are part of the data the phones receive, so renaming one changes what a page has to
// look for. The last return serves a value outside the enum.
const char *sceneName(AudienceState::Scene s)
{
    switch (s) {
    case AudienceState::Scene::Waiting: return "waiting";
    case AudienceState::Scene::Racing: return "racing";
    case AudienceState::Scene::Standings: return "standings";
    }
    return "waiting";
}

const char *stageName(AudienceState::Stage s)
{
    switch (s) {
    case AudienceState::Stage::Ready: return "ready";
    case AudienceState::Stage::Lights: return "lights";
    case AudienceState::Stage::Running: return "running";
    case AudienceState::Stage::Result: return "result";
    }
    return "ready";
}

QJsonObject laneJson(const AudienceLane &l, const PhoneOptions &o)
{
    QJsonObject j;
    j[QStringLiteral("lane")] = l.lane;
    j[QStringLiteral("empty")] = l.empty;
    // An empty lane carries just its number and this flag, so a reader must test the flag before
    // looking for a name or car.
    if (l.empty)
        return j;
    j[QStringLiteral("name")] = phoneName(l.name, o.names);
    j[QStringLiteral("car")] = l.carNumber;
    j[QStringLiteral("time")] = l.time;
    // Missing keys, not blank ones, when results are hidden; the time stays in.
    if (!o.resultsHidden) {
        j[QStringLiteral("place")] = l.place;
        j[QStringLiteral("winner")] = l.winner;
    }
    return j;
}

QJsonArray lanesJson(const std::array<AudienceLane, 3> &lanes, const PhoneOptions &o)
{
    QJsonArray a;
    for (const AudienceLane &l : lanes)
        a.append(laneJson(l, o));
    return a;
}

QJsonObject rowJson(const StandingsRow &r, const PhoneOptions &o)
{
    QJsonObject j;
    // Place 0 means unplaced and gives no key. Where placeText has no words for a place, the
    // number gets "th": 4 becomes "4th".
    if (r.place > 0)
        j[QStringLiteral("place")] = AudienceView::placeText(r.place).isEmpty()
            ? QStringLiteral("%1th").arg(r.place)
            : AudienceView::placeText(r.place);
    if (!r.award.isEmpty())
        j[QStringLiteral("award")] = r.award;
    j[QStringLiteral("name")] = phoneName(r.name, o.names);
    j[QStringLiteral("car")] = r.carNumber;
    j[QStringLiteral("score")] = r.score;
    return j;
}

QJsonObject tableJson(
    const QString &title, bool provisional, const std::vector<StandingsRow> &rows, const PhoneOptions &o)
{
    QJsonObject j;
    j[QStringLiteral("title")] = title;
    j[QStringLiteral("provisional")] = provisional;
    QJsonArray a;
    // Places nobody has taken are skipped, so the table can have fewer rows than the standings do.
    for (const StandingsRow &r : rows) {
        if (r.taken())
            a.append(rowJson(r, o));
    }
    j[QStringLiteral("rows")] = a;
    return j;
}

// The order here is the order in the array: groups, their awards, overall, then the open class and
// its awards. A table without a taken place is left out, while the group awards go in whenever
// their list is not empty. The open class awards depend on its places: none taken, no awards table
// either.
QJsonArray standingsJson(const Standings &s, const PhoneOptions &o)
{
    QJsonArray a;
    for (const StandingsTable &t : s.groups) {
        if (t.anyTaken())
            a.append(tableJson(t.title, t.provisional, t.places, o));
    }
    if (!s.groupAwards.empty())
        a.append(tableJson(QStringLiteral("Turtle and Rabbit"), s.groupsProvisional, s.groupAwards, o));
    if (s.overall && s.overall->anyTaken())
        a.append(tableJson(QStringLiteral("Overall"), s.overall->provisional, s.overall->places, o));
    if (s.openClass && s.openClass->anyTaken()) {
        a.append(tableJson(s.openClass->title, s.openClass->provisional, s.openClass->places, o));
        if (!s.openClass->awards.empty())
            a.append(tableJson(QStringLiteral("Open Class: Turtle and Rabbit"), s.openClass->provisional,
                s.openClass->awards, o));
    }
    return a;
}

// Each racer of the programme: his heats and lanes, his times, what is still to race.
QJsonArray racersJson(const PhoneProgramme &p, const Standings &s, const PhoneOptions &o)
{
    // What is gathered for one racer over the programme. Heats count from 1, so a nextHeat of 0
    // means nothing left to race.
    struct Day {
        QJsonArray heats;
        int toRace = 0;
        int nextHeat = 0;
        int nextLane = 0;
    };
    std::map<QString, Day> byEntrant;
    // The map sorts by entrant; this list keeps the order in which racers first appear in the
    // programme, and the output follows it.
    std::vector<QString> order;
    for (const PhoneHeat &h : p.heats) {
        for (int lane = 1; lane <= 3; ++lane) {
            const QString &e = h.entrants[size_t(lane - 1)];
            if (RaceHeat::isEmptyLane(e))
                continue;
            // Must come before the lookup below, which creates the entry and would make every
            // racer look already known.
            if (!byEntrant.count(e))
                order.push_back(e);
            Day &d = byEntrant[e];
            QJsonObject heat;
            heat[QStringLiteral("heat")] = h.number;
            heat[QStringLiteral("lane")] = lane;
            if (h.raced)
                heat[QStringLiteral("time")] = h.times[size_t(lane - 1)];
            d.heats.append(heat);
            // Heats are walked in programme order, so the first unraced one found is the next. A
            // racer in heats 2, 5 and 9 with only heat 2 raced gets toRace 2 and nextHeat 5.
            if (!h.raced) {
                ++d.toRace;
                if (d.nextHeat == 0) {
                    d.nextHeat = h.number;
                    d.nextLane = lane;
                }
            }
        }
    }
    // Score and place where the standings place him.
    std::map<QString, const StandingsRow *> placed;
    // The first place found is kept. Groups are noted before the open class, so a racer placed in
    // both shows the group's place and score. The pointers lead into the standings passed in,
    // which outlive this call.
    auto note = [&](const std::vector<StandingsRow> &rows) {
        for (const StandingsRow &r : rows) {
            if (r.taken() && r.place > 0 && !placed.count(r.entrant))
                placed[r.entrant] = &r;
        }
    };
    // With results hidden the map stays empty, and the score and place keys further down are never
    // written.
    if (!o.resultsHidden) {
        for (const StandingsTable &t : s.groups)
            note(t.places);
        if (s.openClass)
            note(s.openClass->places);
    }
    QJsonArray a;
    for (const QString &e : order) {
        const Day &d = byEntrant[e];
        const auto [name, car] = Entrant::parse(e);
        QJsonObject r;
        r[QStringLiteral("name")] = phoneName(name, o.names);
        r[QStringLiteral("car")] = car;
        r[QStringLiteral("heats")] = d.heats;
        r[QStringLiteral("toRace")] = d.toRace;
        if (d.nextHeat > 0) {
            r[QStringLiteral("nextHeat")] = d.nextHeat;
            r[QStringLiteral("nextLane")] = d.nextLane;
        }
        // Found by the whole entrant text, so the standings and the heats must spell a racer and
        // car alike.
        if (const auto it = placed.find(e); it != placed.end()) {
            r[QStringLiteral("score")] = it->second->score;
            r[QStringLiteral("place")] = AudienceView::placeText(it->second->place).isEmpty()
                ? QStringLiteral("%1th").arg(it->second->place)
                : AudienceView::placeText(it->second->place);
        }
        a.append(r);
    }
    return a;
}

} // namespace

QString phoneName(const QString &name, PhoneNames names)
{
    switch (names) {
    case PhoneNames::Full: return name;
    case PhoneNames::CarOnly: return QString();
    case PhoneNames::FirstAndInitial: {
        // Extra spaces are removed first, and middle names fall away: "ANNA MARIA BELL" gives
        // "ANNA B.". A single word is returned as it is, and a blank name gives an empty string.
        const QStringList parts = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            return parts.value(0);
        return parts.front() + QLatin1Char(' ') + parts.back().left(1) + QLatin1Char('.');
    }
    }
    return name;
}

QByteArray pageSafeJson(const QByteArray &json)
{
    // These bytes only ever stand inside JSON strings, so each can be replaced by its escape.
    QByteArray out;
    // Room for a few escapes, each of which turns one byte into six; the array still grows if
    // there are more.
    out.reserve(json.size() + json.size() / 16);
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // Without this, a name containing a closing script tag would end the script element the
        // JSON stands in.
        if (c == '<')
            out += "\\u003c";
        else if (c == '>')
            out += "\\u003e";
        else if (c == '&')
            out += "\\u0026";
        else if (c == '\xe2' && i + 2 < json.size() && json[i + 1] == '\x80'
            && (json[i + 2] == '\xa8' || json[i + 2] == '\xa9')) {
            // U+2028 and U+2029 are three bytes in UTF-8, E2 80 A8 and E2 80 A9. The loop steps
            // over one, so two more are skipped here. Other characters that begin with E2 are
            // copied unchanged.
            out += json[i + 2] == '\xa8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else
            out += c;
    }
    return out;
}

QByteArray phoneJson(std::uint64_t version, const AudienceState &a, const Standings &s,
    const PhoneProgramme &p, const PhoneOptions &o)
{
    QJsonObject j;
    // QJsonValue takes a signed 64-bit integer but no unsigned one.
    j[QStringLiteral("version")] = qint64(version);
    j[QStringLiteral("site")] = a.siteTitle;
    j[QStringLiteral("subtitle")] = a.siteSubtitle;
    j[QStringLiteral("scene")] = QString::fromLatin1(sceneName(a.scene));
    j[QStringLiteral("programme")] = a.programmeTitle;
    j[QStringLiteral("group")] = a.groupTitle;
    // A phone is narrow: the heat and a partial re-run's words stand on lines of their own.
    j[QStringLiteral("heat")] = a.heatAlone();
    j[QStringLiteral("rerun")] = a.rerunNote;
    j[QStringLiteral("stage")] = QString::fromLatin1(stageName(a.stage));
    j[QStringLiteral("lanes")] = lanesJson(a.lanes, o);
    QJsonArray deck;
    for (const AudienceState::OnDeck &d : a.onDeck) {
        QJsonObject h;
        h[QStringLiteral("caption")] = d.caption;
        h[QStringLiteral("lanes")] = lanesJson(d.lanes, o);
        deck.append(h);
    }
    j[QStringLiteral("onDeck")] = deck;
    j[QStringLiteral("hidden")] = o.resultsHidden;
    j[QStringLiteral("carsOnly")] = o.names == PhoneNames::CarOnly;
    // The reader gets either the note or the standings, never both. The racers below are sent in
    // both cases, without score and place when results are hidden.
    if (o.resultsHidden)
        j[QStringLiteral("hiddenNote")] = AudienceView::hiddenText();
    else
        j[QStringLiteral("standings")] = standingsJson(s, o);
    j[QStringLiteral("current")] = p.current;
    j[QStringLiteral("racers")] = racersJson(p, s, o);
    return pageSafeJson(QJsonDocument(j).toJson(QJsonDocument::Compact));
}

PhoneSnapshotPtr makePhoneSnapshot(std::uint64_t version, const QByteArray &json)
{
    // One constant copy, shared by pointer, so several live sessions can write the same text at
    // once without copying it.
    return std::make_shared<const PhoneSnapshot>(PhoneSnapshot { version, json.toStdString() });
}

} // namespace hb
