#include "app/DemoEvent.h"

#include "files/DataFiles.h"
#include "files/RecordWriter.h"
#include "files/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

namespace hb {

namespace {

const QString MarkerName = files::demoMarker;

QByteArray demoSetupIni()
{
    RecordWriter w;
    w.record({ Field::text(QStringLiteral("Heatboard site configuration (sample event)")) });
    w.record({ Field::text(QStringLiteral("Place")),
        Field::text(QStringLiteral("SAMPLE EVENT - practice data")) });
    w.record({ Field::text(QStringLiteral("Unit number")), Field::text(QStringLiteral("101")) });
    w.record({ Field::text(QStringLiteral("Region")), Field::text(QStringLiteral("Demo Region")) });
    for (int g = 1; g <= 4; ++g)
        w.record({ Field::text(QStringLiteral("Group %1 name").arg(g)),
            Field::text(QStringLiteral("GROUP %1").arg(g)) });
    w.record({ Field::text(QStringLiteral("Simulate mode (1 = on, 2 = off)")), Field::number(1) });
    return w.take();
}

// A short tone as a 16-bit mono WAV file, so every sound button plays something.
QByteArray toneWav(double frequency, double seconds)
{
    const int rate = 22050;
    const int samples = int(rate * seconds);
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // Fade in and out over 20 ms so the tone does not click.
        const double edge = std::min({ 1.0, t / 0.02, (seconds - t) / 0.02 });
        const double v = 0.3 * edge * std::sin(2.0 * M_PI * frequency * t);
        qToLittleEndian<qint16>(qint16(v * 32767), pcm.data() + 2 * i);
    }
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    u32(36 + quint32(pcm.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

Status emptyFolder(const QString &dir)
{
    QDir d(dir);
    if (d.exists() && !d.removeRecursively())
        return Error { QDir::toNativeSeparators(dir),
            QStringLiteral("the old sample event could not be removed") };
    if (!QDir().mkpath(dir))
        return Error { QDir::toNativeSeparators(dir), QStringLiteral("the folder could not be created") };
    return {};
}

} // namespace

const QList<DemoRacer> &demoRacers()
{
    static const QList<DemoRacer> racers {
        { QStringLiteral("AMY BROOKS"), QStringLiteral("11"), 1 },
        { QStringLiteral("BEN CARTER"), QStringLiteral("12"), 1 },
        { QStringLiteral("CARA DIAZ"), QStringLiteral("13"), 1 },
        { QStringLiteral("DAN EVANS"), QStringLiteral("21"), 2 },
        { QStringLiteral("ELLA FOX"), QStringLiteral("22"), 2 },
        { QStringLiteral("FINN GRAY"), QStringLiteral("23"), 2 },
        { QStringLiteral("GUS HALL"), QStringLiteral("31"), 3 },
        { QStringLiteral("HANNA IVES"), QStringLiteral("32"), 3 },
        { QStringLiteral("IAN JONES"), QStringLiteral("33"), 3 },
        { QStringLiteral("JADE KING"), QStringLiteral("41"), 4 },
        { QStringLiteral("KYLE LANE"), QStringLiteral("42"), 4 },
        { QStringLiteral("LILY MOSS"), QStringLiteral("43"), 4 },
        { QStringLiteral("MAX NOLAN"), QStringLiteral("51"), 5 },
        { QStringLiteral("NORA OTIS"), QStringLiteral("52"), 5 },
        { QStringLiteral("OWEN PRICE"), QStringLiteral("53"), 5 },
        { QStringLiteral("PIA QUINN"), QStringLiteral("54"), 5 },
        { QStringLiteral("ROSS REED"), QStringLiteral("55"), 5 },
        { QStringLiteral("SARA STONE"), QStringLiteral("56"), 5 },
        { QStringLiteral("TOM TRENT"), QStringLiteral("57"), 5 },
    };
    return racers;
}

const QStringList &demoSoundNames()
{
    static const QStringList names {
        QStringLiteral("crash"),
        QStringLiteral("intro"),
        QStringLiteral("applause"),
        QStringLiteral("horns"),
        QStringLiteral("siren"),
        QStringLiteral("DogOut"),
        QStringLiteral("hallelujah"),
        QStringLiteral("carstart"),
        QStringLiteral("impossible"),
        QStringLiteral("whoo"),
        QStringLiteral("OldHorn"),
        QStringLiteral("reverse"),
        QStringLiteral("speedracer"),
        QStringLiteral("zelly"),
        QStringLiteral("steel"),
        QStringLiteral("dukehorn"),
        QStringLiteral("tovo"),
        QStringLiteral("smile"),
        QStringLiteral("yea"),
        QStringLiteral("moveit"),
    };
    return names;
}

QString demoRootPath()
{
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/heatboard-demo");
}

QByteArray demoRegistry()
{
    RecordWriter w;
    for (const DemoRacer &r : demoRacers())
        w.record({ Field::text(r.name), Field::text(r.carNumber), Field::number(r.group) });
    return w.take();
}

Result<DataRoot> prepareDemoEvent(const DataRoot &preferred)
{
    DataRoot root = preferred;
    const QFileInfo dir(root.root());
    const bool ours
        = !dir.exists() || QDir(root.root()).isEmpty() || QFileInfo::exists(root.path(MarkerName));
    if (!ours) {
        // Someone else's folder: leave it be and stage the sample elsewhere.
        QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/heatboard-demo-XXXXXX"));
        if (!scratch.isValid())
            return Error { QDir::toNativeSeparators(QDir::tempPath()),
                QStringLiteral("no folder for the sample event could be made") };
        scratch.setAutoRemove(false);
        root = DataRoot(scratch.path());
    }
    if (Status s = emptyFolder(root.root()); !s)
        return s.error();
    for (const QString &folder : DataRoot::folders()) {
        if (!QDir().mkpath(root.path(folder)))
            return Error { QDir::toNativeSeparators(root.path(folder)),
                QStringLiteral("the folder could not be created") };
    }
    const QByteArray marker = "Made by heatboard --demo; emptied at the next --demo start.\r\n";
    if (Status s = writeFileAtomic(root.path(MarkerName), marker); !s)
        return s.error();
    if (Status s = writeFileAtomic(root.data(files::registry), demoRegistry()); !s)
        return s.error();
    if (Status s = writeFileAtomic(root.data(files::siteSettings), demoSetupIni()); !s)
        return s.error();
    double frequency = 330.0;
    for (const QString &name : demoSoundNames()) {
        const QString path = root.path(files::soundClip(name));
        if (Status s = writeFileAtomic(path, toneWav(frequency, 0.4)); !s)
            return s.error();
        frequency *= 1.0595; // a semitone apart, so the buttons can be told apart by ear
    }
    return root;
}

} // namespace hb
