#include "event/registry/RegistryLoad.h"
#include "files/DataTree.h"
#include "files/RecordReader.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace hb;

namespace {

QByteArray registry()
{
    // Four groups of three: 12 racers, 24 heats.
    RecordWriter w;
    const char *names[]
        = { "ANN", "BOB", "CAL", "DEB", "EVE", "FAY", "GUS", "HAL", "IDA", "JON", "KAY", "LEO" };
    for (int i = 0; i < 12; ++i)
        w.record({ Field::text(QString::fromLatin1(names[i])), Field::text(QString::number(i + 1)),
            Field::number(i / 3 + 1) });
    return w.take();
}

// Every data file ends with a whole line, and no stray temporary file is left.
void expectNoPartialFiles(const DataRoot &root)
{
    QDirIterator it(
        root.path(QStringLiteral("data")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_TRUE(path.endsWith(QLatin1String(".dat")) || path.endsWith(QLatin1String(".ini"))
            || path.endsWith(QLatin1String(".old")))
            << "stray file " << path.toStdString();
        const QByteArray bytes = *readFile(path);
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << "partial line in " << path.toStdString();
    }
}

// The heat records: six quoted fields each; returns how many.
int wholeRecords(const DataRoot &root)
{
    const QByteArray bytes = *readFile(root.data(QStringLiteral("Groups1-4/Grp14Results.dat")));
    const QList<QByteArray> lines = bytes.split('\n');
    static const QRegularExpression record(QStringLiteral(R"(^("[^"]*",){5}"[^"]*"\r$)"));
    int n = 0;
    for (const QByteArray &l : lines) {
        if (l.isEmpty())
            continue;
        EXPECT_TRUE(record.match(QString::fromLatin1(l)).hasMatch())
            << "half-written record: " << l.toStdString();
        ++n;
    }
    return n;
}

} // namespace

TEST(CrashSafety, KilledAtRandomWhileRecordingLosesNothing)
{
    test::TestRoot t;
    t.seed();
    const QByteArray reg = registry();
    t.write(QStringLiteral("system/patrol_info.dat"), reg);
    ASSERT_TRUE(
        LoadRegistry(t.root(), t.root().data(QStringLiteral("system/patrol_info.dat")), QStringLiteral("now"))
            .ok());

    auto startAfresh = [&t] {
        for (const char *f :
            { "Groups1-4/Grp14Results.dat", "Groups1-4/Grp14Info.dat", "Groups1-4/GrpRaceTime.dat" })
            t.write(QString::fromLatin1(f), QByteArray());
    };
    // How long a whole programme takes here, start-up included: the kills fall
    // within it however fast or slow recording is on this machine.
    qint64 wholeRunMs = 0;
    {
        QProcess child;
        QElapsedTimer run;
        run.start();
        child.start(QStringLiteral(CRASH_RECORDER_PATH), { t.root().root() });
        ASSERT_TRUE(child.waitForFinished(30000));
        wholeRunMs = run.elapsed();
        ASSERT_TRUE(child.readAllStandardOutput().contains("complete"))
            << child.readAllStandardError().toStdString();
        startAfresh();
    }
    const int latestKillMs = static_cast<int>(std::clamp<qint64>(wholeRunMs * 3 / 4, 3, 40));

    QRandomGenerator rng(20261218);
    int kills = 0;
    int programmes = 0;
    int confirmed = 0; // heats the child said were recorded, over this programme
    // Room for runs that finish before their kill: the quicker a heat is recorded, the more do.
    while (kills < 60 && programmes < 80) {
        QProcess child;
        child.start(QStringLiteral(CRASH_RECORDER_PATH), { t.root().root() });
        ASSERT_TRUE(child.waitForStarted(5000));
        // Kill at a random moment, from start-up through the middle of recording.
        const int waitMs = rng.bounded(1, latestKillMs);
        const bool finished = child.waitForFinished(waitMs);
        if (!finished) {
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished(5000);
            ++kills;
        }
        const QString out = QString::fromLatin1(child.readAllStandardOutput());
        static const QRegularExpression rec(QStringLiteral("recorded (\\d+)"));
        for (auto m = rec.globalMatch(out); m.hasNext();)
            confirmed = std::max(confirmed, m.next().captured(1).toInt());
        if (finished && child.exitCode() != 0 && !out.contains(QLatin1String("complete")))
            FAIL() << "recorder failed: " << child.readAllStandardError().toStdString();

        // The program's start-up tidies what a killed save left beside the files.
        removeInterruptedSaves(t.root());
        // After every stop: registry intact, whole records for every confirmed heat, no partial line.
        EXPECT_EQ(t.read(QStringLiteral("system/patrol_info.dat")), reg);
        const int records = wholeRecords(t.root());
        EXPECT_GE(records, confirmed);
        EXPECT_LE(records, 24);
        expectNoPartialFiles(t.root());
        if (HasFailure())
            return;

        if (out.contains(QLatin1String("complete")) || records == 24) {
            // Programme done. When the last run finished by itself, the scores
            // cover every racer (a kill after the last record but before the
            // recomputation leaves them to ReCalc). Then start afresh.
            if (out.contains(QLatin1String("complete")) && confirmed == 24) {
                const QByteArray info = t.read(QStringLiteral("Groups1-4/Grp14Info.dat"));
                EXPECT_EQ(info.count('\n'), 12) << info.toStdString();
            }
            startAfresh();
            confirmed = 0;
            ++programmes;
        }
    }
    EXPECT_GE(kills, 50);
}
