// Times, through the layout the printer uses too: the largest lane sheet the
// registry allows (501 racers: 1002 heats) printed as its file, the typeset
// race results of such a day (1002 heats, 3006 lane rows) to a PDF, and a
// PDF of the certificates of a full day (5 places of four groups, the Turtle
// and the Rabbit, 5 overall places, the Open Class's 7 awards).
#include "event/registry/HeatSchedule.h"
#include "event/report/Awards.h"
#include "event/report/DayReports.h"
#include "files/TextCodec.h"
#include "files/ViewedFile.h"
#include "ui/Certificates.h"
#include "ui/Printable.h"
#include "ui/PrintedText.h"
#include "ui/ReportPages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double medianMs(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// A day of 501 racers: every racer in six heats, each heat's times apart.
hb::DayResults bigDay()
{
    hb::DayResults day;
    for (int h = 0; h < 1002; ++h) {
        hb::ResultHeat heat;
        heat.programme = QStringLiteral("Groups 1-4");
        heat.heat = h + 1;
        for (int l = 0; l < 3; ++l) {
            const int racer = (h * 3 + l) % 501 + 1;
            hb::ResultLane &lane = heat.lanes[size_t(l)];
            lane.name = QStringLiteral("RACER NUMBER %1 OF THE DAY").arg(racer);
            lane.car = QString::number(racer);
            lane.entrant = lane.name + QStringLiteral(" - ") + lane.car;
            lane.time = QString::number(2.2 + 0.1 * ((h + l) % 3), 'f', 2);
            lane.speed = QStringLiteral("230.1");
            lane.place = (h + l) % 3 + 1;
        }
        day.heats.push_back(heat);
    }
    return day;
}

struct Timed {
    const char *what;
    hb::Printable pages;
    std::vector<double> ms;
    qint64 bytes = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;

    hb::Registry racers;
    for (int i = 0; i < 501; ++i)
        racers.push_back(
            { QStringLiteral("RACER NUMBER %1 OF THE DAY").arg(i + 1), QString::number(i + 1), 1 });
    const hb::ScheduleFiles schedule
        = hb::composeSchedule(racers, QStringLiteral("GROUPS 1-4"), QStringLiteral("1/21/07   1:45:02 PM"));
    const hb::PrintedText sheet { QStringLiteral("Lane sheets"), hb::viewedLines(schedule.laneSheet) };
    const QString site = QStringLiteral("Riverside Hall - OUTPOST# 42 - North Woods");
    const hb::PageHeading heading {
        { QStringLiteral("Riverside Hall"), QStringLiteral("OUTPOST# 42"), QStringLiteral("North Woods") }, {}
    };

    std::vector<hb::Award> awards;
    for (int a = 0; a < 34; ++a)
        awards.push_back(
            { QStringLiteral("1st Place"), QStringLiteral("Cubs"), QStringLiteral("RACER %1").arg(a),
                QString::number(a), QStringLiteral("2.503"), QStringLiteral("217.9") });
    hb::CertificateDesign design;
    design.event = QStringLiteral("Riverside Hall");
    design.date = QStringLiteral("Saturday, 21 January 2027");

    const hb::Report results = hb::resultsReport(bigDay());
    Timed timed[] = {
        { "lane sheet file of 501 racers (1002 heats)", hb::printableText(sheet, site), {}, 0 },
        { "typeset race results of 501 racers (1002 heats, 3006 rows)",
            hb::ReportPages(results, heading).printable(), {}, 0 },
        { "34 certificates (Classic)", hb::printableCertificates(awards, design), {}, 0 },
    };
    constexpr int Runs = 5;
    for (Timed &t : timed) {
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        for (int r = 0; r < Runs; ++r) {
            QElapsedTimer clock;
            clock.start();
            if (!hb::writePdf(path, t.pages).ok())
                return 1;
            t.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        t.bytes = QFileInfo(path).size();
        std::printf("%s to PDF: median %.1f ms of %d runs, %lld bytes\n", t.what, medianMs(t.ms), Runs,
            static_cast<long long>(t.bytes));
    }
    return 0;
}
