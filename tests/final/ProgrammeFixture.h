#pragma once

// A regular programme raced heat by heat through the end-of-heat step, with
// the files it must leave worked out alongside.

#include "event/registry/EmptyGroups.h"
#include "event/scoring/HeatCompletion.h"
#include "event/scoring/ResultsLog.h"
#include "files/Formats.h"

#include "event/heat/TrackSpeed.h"
#include "scoring/ScoringFixtures.h"

#include <QStringList>

#include <vector>

namespace hb::test {

class ProgrammeRun {
public:
    // Racers in registry order; group[r] is racer r's group code (1-5).
    ProgrammeRun(QStringList names, std::vector<int> group, bool openClass)
        : m_names(std::move(names))
        , m_group(std::move(group))
        , m_runs(m_names.size())
    {
        t.root.seed();
        DayState &s = t.context.state;
        s.stage = openClass ? DayStage::OpenClassHeats : DayStage::GroupHeats;
        EmptyGroups empty { true, true, true, true };
        for (int code = 1; code <= 5; ++code) {
            QStringList roster;
            for (int r = 0; r < m_names.size(); ++r) {
                if (m_group[static_cast<size_t>(r)] == code)
                    roster.append(m_names[r]);
            }
            t.root.write(QStringLiteral("SetUp/Group%1%1.dat").arg(code), rosterFile(roster));
            if (!roster.isEmpty() && code == 2)
                empty.group2 = false;
            if (!roster.isEmpty() && code == 3)
                empty.group3 = false;
            if (!roster.isEmpty() && code == 4)
                empty.group4 = false;
            if (!roster.isEmpty() && code == 5)
                empty.openClass = false;
        }
        EXPECT_TRUE(writeEmptyGroups(t.context.root, empty));
        // Six heats per racer: pass 1 heat j+1 is racers j, j+2, j-1; pass 2
        // heat n+j+1 is racers j, j+3, j-3 (positions modulo n).
        const int n = static_cast<int>(m_names.size());
        for (int pass = 0; pass < 2; ++pass) {
            for (int j = 0; j < n; ++j) {
                const int b = (j + (pass == 0 ? 2 : 3)) % n;
                const int c = (j + n - (pass == 0 ? 1 : 3)) % n;
                m_lanes.push_back({ j, b, c });
                s.setHeat(static_cast<int>(m_lanes.size()), m_names[j], m_names[b], m_names[c], j, b, c);
            }
        }
        s.HeatCount = 2 * n;
        s.CurrentHeat = 1;
        m_log = t.root.read(QStringLiteral("RaceResults/raceresults.dat"));
    }

    // Racer r's k-th heat (from 0) takes 3.00 + 0.01 r + 0.10 k seconds, so his
    // times rise heat by heat, he scores 3.25 + 0.01 r, his slowest is his
    // sixth time and his fastest his first.
    static QString plannedTime(int r, int k) { return format0_00(3.00 + 0.01 * r + 0.10 * k); }

    // Races the heat on the console (CurrentHeat) and records it. With
    // `times` given the lanes get those times instead of the planned ones.
    ConsoleUpdate race(const QStringList &times = {})
    {
        const int h = t.context.state.CurrentHeat;
        const auto &lanes = m_lanes[static_cast<size_t>(h - 1)];
        HeatOutcome heat;
        QStringList laneTimes;
        for (size_t l = 0; l < 3; ++l) {
            const int r = lanes[l];
            const QString time = times.isEmpty() ? plannedTime(r, m_runs[static_cast<size_t>(r)])
                                                 : times[static_cast<int>(l)];
            heat.lanes[l] = { t.context.state.heatLane(static_cast<int>(l) + 1, h), time,
                format000_0(SpeedFactor / time.toDouble()) };
            laneTimes.append(time);
        }
        const ConsoleUpdate u = completeRegularHeat(t.context, heat, m_recordOrder);
        m_log += composeHeatRow(heat);
        m_lastHeat = heat;
        // What the results file and the racers' times must now hold.
        const QByteArray record = expectedRecord(h, laneTimes);
        if (m_recorded.size() >= static_cast<size_t>(h)
            && !m_recorded[static_cast<size_t>(h - 1)].isEmpty()) {
            m_recorded[static_cast<size_t>(h - 1)] = record;
            m_heatTimes[static_cast<size_t>(h - 1)] = laneTimes;
        } else {
            m_recorded.resize(static_cast<size_t>(h));
            m_heatTimes.resize(static_cast<size_t>(h));
            m_recorded[static_cast<size_t>(h - 1)] = record;
            m_heatTimes[static_cast<size_t>(h - 1)] = laneTimes;
            m_order.push_back(h);
            for (int r : lanes)
                ++m_runs[static_cast<size_t>(r)];
        }
        return u;
    }

    QByteArray expectedResults() const
    {
        QByteArray out;
        for (int h : m_order)
            out += m_recorded[static_cast<size_t>(h - 1)];
        return out;
    }
    // Every racer of the group codes given, his times in results-file order.
    QByteArray expectedRaceTimes(std::initializer_list<int> codes) const
    {
        QByteArray out;
        for (int code : codes) {
            for (int r = 0; r < m_names.size(); ++r) {
                if (m_group[static_cast<size_t>(r)] != code)
                    continue;
                out += '"' + formatLeft20(m_names[r]).toLatin1() + "\",";
                for (const QString &time : timesOf(r))
                    out += '"' + time.toLatin1() + "\",";
                out += "\r\n";
            }
        }
        return out;
    }
    QStringList timesOf(int r) const
    {
        QStringList out;
        for (int h : m_order) {
            const auto &lanes = m_lanes[static_cast<size_t>(h - 1)];
            for (size_t l = 0; l < 3; ++l) {
                if (lanes[l] == r)
                    out.append(m_heatTimes[static_cast<size_t>(h - 1)][static_cast<int>(l)]);
            }
        }
        return out;
    }
    int runsOf(int r) const { return m_runs[static_cast<size_t>(r)]; }
    const QByteArray &expectedLog() const { return m_log; }
    const QStringList &names() const { return m_names; }

    ScoringContext t;

private:
    QByteArray expectedRecord(int h, const QStringList &times) const
    {
        QByteArray out;
        for (int l = 1; l <= 3; ++l)
            out += '"' + t.context.state.heatLane(l, h).toLatin1() + "\",";
        out += '"' + times[0].toLatin1() + "\",\"" + times[1].toLatin1() + "\",\"" + times[2].toLatin1()
            + "\"\r\n";
        return out;
    }

    QStringList m_names;
    std::vector<int> m_group;
    std::vector<std::array<int, 3>> m_lanes;
    std::vector<int> m_runs;
    std::vector<QByteArray> m_recorded; // by heat
    std::vector<QStringList> m_heatTimes; // by heat
    RecordOrder m_recordOrder; // the day's, as the racing day keeps it
    std::vector<int> m_order; // heats in the order first recorded
    QByteArray m_log;
    HeatOutcome m_lastHeat;
};

} // namespace hb::test
