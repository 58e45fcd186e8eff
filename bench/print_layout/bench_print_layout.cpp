// Times the printing of the largest lane sheet the registry allows (501
// racers: 1002 heats) to a PDF, through the layout the printer uses too,
// and a PDF of the certificates of a full day (5 places of four groups, the
// Turtle and the Rabbit, 5 overall places, the Open Class's 7 awards).
#include "event/final/StandingsSheets.h"
#include "event/registry/HeatSchedule.h"
#include "files/SiteConfig.h"
#include "files/TextCodec.h"
#include "files/ViewedFile.h"
#include "ui/Certificates.h"
#include "ui/Printable.h"
#include "ui/PrintedText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double medianMs(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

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
    const hb::Printable sheetPages
        = hb::printableText(sheet, QStringLiteral("Riverside Hall - OUTPOST# 42 - North Woods"));

    std::vector<hb::StandingsEntry> awards;
    for (int a = 0; a < 34; ++a)
        awards.push_back({ QStringLiteral("Cubs"), QStringLiteral("1st Place"), 1, QString(),
            QStringLiteral("RACER %1").arg(a), QString::number(a), QStringLiteral("2.503"),
            QStringLiteral("217.9") });
    hb::SiteConfig site;
    site.placeLine = QStringLiteral("Riverside Hall");
    const hb::Printable certificatePages = hb::printableCertificates(awards, site);

    constexpr int Runs = 5;
    std::vector<double> sheetMs, certificateMs;
    qint64 sheetBytes = 0, certificateBytes = 0;
    for (int r = 0; r < Runs; ++r) {
        QElapsedTimer t;
        t.start();
        if (!hb::writePdf(dir.filePath(QStringLiteral("sheet.pdf")), sheetPages).ok())
            return 1;
        sheetMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        if (!hb::writePdf(dir.filePath(QStringLiteral("awards.pdf")), certificatePages).ok())
            return 1;
        certificateMs.push_back(double(t.nsecsElapsed()) / 1e6);
        sheetBytes = QFileInfo(dir.filePath(QStringLiteral("sheet.pdf"))).size();
        certificateBytes = QFileInfo(dir.filePath(QStringLiteral("awards.pdf"))).size();
    }
    std::printf("lane sheet of 501 racers (%lld lines) to PDF: median %.1f ms, %lld bytes\n",
        static_cast<long long>(sheet.lines.size()), medianMs(sheetMs), static_cast<long long>(sheetBytes));
    std::printf("%zu certificates to PDF: median %.1f ms, %lld bytes\n", awards.size(),
        medianMs(certificateMs), static_cast<long long>(certificateBytes));
    return 0;
}
