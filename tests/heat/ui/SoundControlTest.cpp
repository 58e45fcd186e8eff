#include "ui/SoundControl.h"
#include "ui/ControlNames.h"
#include "ui/MultimediaSoundPlayer.h"
#include "ui/SoundPlayer.h"

#include "support/GuiHelpers.h"
#include "support/TestRoot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

// Records what the frame asks of the device: "stop" and "play <path>".
class FakePlayer : public SoundPlayer {
public:
    explicit FakePlayer(QStringList *log)
        : m_log(log)
    {
    }
    void stop() override { m_log->append(QStringLiteral("stop")); }
    Status play(const QString &path) override
    {
        m_log->append(QStringLiteral("play ") + path);
        if (refuse)
            return Error { QStringLiteral("Sound"), QStringLiteral("no sound device found") };
        return {};
    }
    void failLater(const Error &e) { reportFailure(e); }

    bool refuse = false;

private:
    QStringList *m_log;
};

// A short clip of silence: 8 kHz, mono, 16-bit PCM.
QByteArray tinyWav()
{
    const quint32 samples = 400;
    QByteArray d;
    auto u32 = [&d](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        d.append(b, 4);
    };
    auto u16 = [&d](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        d.append(b, 2);
    };
    d += "RIFF";
    u32(36 + samples * 2);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    d += "data";
    u32(samples * 2);
    d.append(QByteArray(samples * 2, '\0'));
    return d;
}

void writeClip(const DataRoot &root, const QString &sound, const QByteArray &bytes = tinyWav())
{
    QFile f(root.path(QStringLiteral("WavFiles/") + sound + QStringLiteral(".wav")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString clipPath(const DataRoot &root, const QString &sound)
{
    return root.path(QStringLiteral("WavFiles/") + sound + QStringLiteral(".wav"));
}

struct Frame {
    Frame()
    {
        auto fake = std::make_unique<FakePlayer>(&log);
        player = fake.get();
        frame = std::make_unique<SoundControl>(root.root(), std::move(fake));
        frame->show();
    }
    QString message() { return textOf(frame.get(), names::soundFrame::message); }

    TestRoot root;
    QStringList log;
    FakePlayer *player = nullptr;
    std::unique_ptr<SoundControl> frame;
};

struct ButtonCase {
    const char *control;
    const char *caption;
    const char *sound;
};

const ButtonCase buttonCases[] = {
    { "CMDCrash", "Crash", "crash" },
    { "CMDIntro", "Intro", "intro" },
    { "CMDClap", "Clap", "applause" },
    { "CMDHorns", "Horns", "horns" },
    { "CMDSiren", "Siren", "siren" },
    { "CMDPB1", "Dog", "DogOut" },
    { "CMDPB3", "Ha", "hallelujah" },
    { "CMDcarstart", "Start", "carstart" },
    { "CMDimpossible", "Impos", "impossible" },
    { "CMDiseepc", "Woo", "whoo" },
    { "CMDOldHorn", "Old", "OldHorn" },
    { "CMDreverse", "Rev", "reverse" },
    { "CMDspeedracer", "Speed", "speedracer" },
    { "CMDsplishsplash", "Zell", "zelly" },
    { "CMDsteel", "Steel", "steel" },
    { "CMDtelecheck", "Duke", "dukehorn" },
    { "CMDtelenum", "Tovo", "tovo" },
    { "CMDthatsall", "Smile", "smile" },
    { "CMDyea", "Yea", "yea" },
    { "CMDMove", "Move", "moveit" },
};

} // namespace

TEST(SoundControl, FrameHoldsEveryButtonAndSoundOff)
{
    Frame f;
    EXPECT_EQ(f.frame->title(), QStringLiteral("Sound Control"));
    EXPECT_EQ(f.frame->findChildren<QPushButton *>().size(), int(std::size(buttonCases)) + 1);
    EXPECT_EQ(textOf(f.frame.get(), names::soundFrame::soundOff), QStringLiteral("Sound OFF"));
    EXPECT_EQ(child<QLabel>(f.frame.get(), names::soundFrame::message)->textFormat(), Qt::PlainText);
}

TEST(SoundControl, EveryButtonPlaysItsClip)
{
    Frame f;
    for (const ButtonCase &c : buttonCases) {
        const QString sound = QString::fromLatin1(c.sound);
        writeClip(f.root.root(), sound);
        SCOPED_TRACE(c.control);
        EXPECT_EQ(textOf(f.frame.get(), QString::fromLatin1(c.control)), QString::fromLatin1(c.caption));
        f.log.clear();
        click(f.frame.get(), QString::fromLatin1(c.control));
        EXPECT_EQ(f.log,
            QStringList(
                { QStringLiteral("stop"), QStringLiteral("play ") + clipPath(f.root.root(), sound) }));
        EXPECT_EQ(f.message(), QString());
    }
}

TEST(SoundControl, NewSoundCutsOffTheOneBefore)
{
    Frame f;
    writeClip(f.root.root(), QStringLiteral("siren"));
    writeClip(f.root.root(), QStringLiteral("horns"));
    click(f.frame.get(), names::soundFrame::siren);
    click(f.frame.get(), names::soundFrame::horns);
    EXPECT_EQ(f.log,
        QStringList({ QStringLiteral("stop"), QStringLiteral("play ") + clipPath(f.root.root(), "siren"),
            QStringLiteral("stop"), QStringLiteral("play ") + clipPath(f.root.root(), "horns") }));
}

TEST(SoundControl, SoundOffOnlyStops)
{
    Frame f;
    QSignalSpy problems(f.frame.get(), &SoundControl::problem);
    writeClip(f.root.root(), QStringLiteral("yea"));
    // A file named just ".wav" must not be played by the empty name.
    writeClip(f.root.root(), QString());

    click(f.frame.get(), names::soundFrame::soundOff); // nothing playing: no visible effect
    EXPECT_EQ(f.log, QStringList({ QStringLiteral("stop") }));
    click(f.frame.get(), names::soundFrame::yea);
    f.log.clear();
    click(f.frame.get(), names::soundFrame::soundOff);
    EXPECT_EQ(f.log, QStringList({ QStringLiteral("stop") }));

    EXPECT_EQ(f.message(), QString());
    EXPECT_EQ(problems.count(), 0);
    EXPECT_EQ(textOf(f.frame.get(), names::soundFrame::soundOff), QStringLiteral("Sound OFF"));
}

TEST(SoundControl, MissingClipStopsAndSaysWhichFile)
{
    Frame f;
    QSignalSpy problems(f.frame.get(), &SoundControl::problem);
    writeClip(f.root.root(), QStringLiteral("siren"));
    click(f.frame.get(), names::soundFrame::siren);
    f.log.clear();

    click(f.frame.get(), names::soundFrame::crash); // no crash.wav
    EXPECT_EQ(f.log, QStringList({ QStringLiteral("stop") }));
    const QString expected
        = QDir::toNativeSeparators(clipPath(f.root.root(), "crash")) + ": sound clip not found";
    EXPECT_EQ(f.message(), expected);
    ASSERT_EQ(problems.count(), 1);
    EXPECT_EQ(problems.at(0).at(0).toString(), expected);

    // The frame carries on: the next clip plays and the word goes away.
    click(f.frame.get(), names::soundFrame::siren);
    EXPECT_EQ(f.log.last(), QStringLiteral("play ") + clipPath(f.root.root(), "siren"));
    EXPECT_EQ(f.message(), QString());
}

TEST(SoundControl, DeviceFailuresAreShownNotFatal)
{
    Frame f;
    QSignalSpy problems(f.frame.get(), &SoundControl::problem);
    writeClip(f.root.root(), QStringLiteral("tovo"));

    f.player->refuse = true; // no sound device
    click(f.frame.get(), names::soundFrame::tovo);
    EXPECT_EQ(f.message(), QStringLiteral("Sound: no sound device found"));

    f.player->refuse = false;
    click(f.frame.get(), names::soundFrame::tovo);
    EXPECT_EQ(f.message(), QString());
    // A clip that fails once playing has begun (undecodable file).
    f.player->failLater(Error { QStringLiteral("tovo.wav"), QStringLiteral("could not be played") });
    EXPECT_EQ(f.message(), QStringLiteral("tovo.wav: could not be played"));
    EXPECT_EQ(problems.count(), 2);
}

namespace {

// Lets the multimedia back end's background loading report back, for a bounded time.
template <typename Done> void processEventsUntil(Done done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(MultimediaSoundPlayer, PlaysCutsAndStopsWithoutCrashingOffscreen)
{
    TestRoot root;
    writeClip(root.root(), QStringLiteral("beep"));
    writeClip(root.root(), QStringLiteral("broken"), QByteArray("RIFF this is no sound"));

    // Told a device is there even when there is none, so the clip really goes to Qt Multimedia.
    MultimediaSoundPlayer player([] { return true; });
    QStringList failures;
    player.setFailureHandler([&failures](const Error &e) { failures.append(e.text()); });

    EXPECT_TRUE(player.play(clipPath(root.root(), "beep")).ok());
    EXPECT_TRUE(player.play(clipPath(root.root(), "beep")).ok());
    QCoreApplication::processEvents();
    player.stop();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    EXPECT_TRUE(player.play(clipPath(root.root(), "broken")).ok());
    processEventsUntil([&failures] { return !failures.isEmpty(); });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QDir::toNativeSeparators(clipPath(root.root(), "broken"))));

    EXPECT_TRUE(player.play(clipPath(root.root(), "beep")).ok()); // left playing when destroyed
}

TEST(MultimediaSoundPlayer, NoDeviceSaysSoAndPlaysNothing)
{
    TestRoot root;
    writeClip(root.root(), QStringLiteral("beep"));
    MultimediaSoundPlayer player([] { return false; });
    const Status s = player.play(clipPath(root.root(), "beep"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().text(), QStringLiteral("Sound: no sound device found; beep.wav was not played"));
    player.stop();
}

TEST(SoundControl, RealPlayerIsSafeOnThisMachine)
{
    TestRoot root;
    writeClip(root.root(), QStringLiteral("horns"));
    SoundControl frame(root.root());
    frame.show();
    click(&frame, names::soundFrame::horns);
    QCoreApplication::processEvents();
    // With an audio device the clip plays and nothing is said; without one, the frame says so.
    const QString said = textOf(&frame, names::soundFrame::message);
    EXPECT_TRUE(said.isEmpty() || said.contains(QStringLiteral("no sound device"))) << said.toStdString();
    click(&frame, names::soundFrame::soundOff);
    EXPECT_EQ(textOf(&frame, names::soundFrame::message), QString());
}
