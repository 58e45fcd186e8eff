#include "app/DemoEvent.h"
#include "app/Startup.h"
#include "files/RecordReader.h"
#include "files/SiteConfig.h"
#include "files/Version.h"
#include "support/FakeClock.h"
#include "support/GuiHelpers.h"
#include "support/TestRoot.h"
#include "ui/ControlNames.h"
#include "ui/DocumentIcon.h"
#include "ui/MainMenu.h"
#include "ui/ManualWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace hb;
using namespace hb::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Points the cache folder, and so the demo's scratch root, into a temporary folder.
class CacheHome {
public:
    CacheHome()
        : m_old(qgetenv("XDG_CACHE_HOME"))
    {
        qputenv("XDG_CACHE_HOME", m_dir.path().toUtf8());
    }
    ~CacheHome()
    {
        if (m_old.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", m_old);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// Racers per group code in a registry file.
std::map<int, int> groupCounts(const QByteArray &registry)
{
    std::map<int, int> counts;
    RecordReader r(registry);
    while (!r.atEnd()) {
        const QString name = r.text();
        const QString car = r.text();
        const int group = int(r.integer());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(car.isEmpty());
        ++counts[group];
    }
    EXPECT_FALSE(r.malformed());
    return counts;
}

} // namespace

TEST(Manual, IsWrittenWhenMissing)
{
    TestRoot root;
    const QString pdf = manualPdfPath(root.root());
    EXPECT_EQ(pdf, root.root().root() + QStringLiteral("/Docs/Heatboard_Manual.pdf"));
    ASSERT_FALSE(QFileInfo::exists(pdf));

    const Status s = writeManualIfMissing(root.root());
    ASSERT_TRUE(s.ok()) << s.error().text().toStdString();
    const QByteArray bytes = readAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // A real manual runs to many pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_GT(QString::fromLatin1(bytes).count(page), 5);
}

TEST(Manual, AnExistingManualIsLeftAlone)
{
    TestRoot root;
    const QString pdf = manualPdfPath(root.root());
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("our own club manual");
    }
    ASSERT_TRUE(writeManualIfMissing(root.root()).ok());
    EXPECT_EQ(readAll(pdf), QByteArray("our own club manual"));
}

TEST(Manual, AFailureToWriteItIsReported)
{
    QTemporaryDir dir;
    // "Docs" is a plain file here, so nothing can be written inside it.
    {
        QFile f(dir.path() + QStringLiteral("/Docs"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const Status s = writeManualIfMissing(DataRoot(dir.path()));
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().subject.contains(QStringLiteral("Heatboard_Manual.pdf")))
        << s.error().text().toStdString();
    EXPECT_FALSE(s.error().reason.isEmpty());
}

// A start as the program makes it, on a root of the test's choosing.
struct StartedMenu {
    FakeClock clock;
    TrackDay context;
    QStringList problems;
    std::unique_ptr<MainMenu> menu;

    explicit StartedMenu(const DataRoot &root)
    {
        context.clock = &clock;
        StartupOptions o;
        o.root = root;
        problems = prepareContext(context, o);
        menu = std::make_unique<MainMenu>(context, WindowFactories {}, problems);
    }
};

TEST(Manual, StartUpLeavesItUntilTheMainMenuShows)
{
    QTemporaryDir dir;
    StartedMenu m(DataRoot(dir.path() + QStringLiteral("/fresh")));
    EXPECT_TRUE(m.problems.isEmpty()) << m.problems.join(u'\n').toStdString();
    // Not on the start path: nothing is written before the menu is on the screen.
    EXPECT_FALSE(QFileInfo::exists(manualPdfPath(m.context.root)));

    QSignalSpy checked(m.menu.get(), &MainMenu::manualChecked);
    m.menu->writeManualOnceShown();
    m.menu->show();
    ASSERT_TRUE(checked.wait());
    EXPECT_TRUE(readAll(manualPdfPath(m.context.root)).startsWith("%PDF-"));
}

TEST(Manual, TheMainMenuAnswersAClickWhileTheManualIsWrittenAtStart)
{
    QTemporaryDir dir;
    StartedMenu m(DataRoot(dir.path() + QStringLiteral("/fresh")));
    QStringList order;
    QSignalSpy checked(m.menu.get(), &MainMenu::manualChecked);
    QObject::connect(m.menu.get(), &MainMenu::manualChecked, [&] { order << QStringLiteral("manual"); });
    // The official's first click, handled by the event loop after the start's
    // own deferred work: a write on the menu's thread would come first.
    QObject::connect(m.menu.get(), &MainMenu::shownOnScreen, [&] {
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                click(m.menu.get(), names::mainMenu::about);
                order << QStringLiteral("click");
            });
        });
    });
    m.menu->writeManualOnceShown();
    m.menu->show();
    ASSERT_TRUE(checked.wait(30000));
    EXPECT_EQ(order, QStringList({ "click", "manual" }));
    EXPECT_TRUE(readAll(manualPdfPath(m.context.root)).startsWith("%PDF-"));
}

TEST(Manual, TheUserManualIconWritesItWhenUsedFirst)
{
    QTemporaryDir dir;
    StartedMenu m(DataRoot(dir.path() + QStringLiteral("/fresh")));
    QStringList opened;
    DocumentIcon::setOpener([&](const QString &path) {
        opened.append(path);
        return QFileInfo(path).isFile();
    });
    m.menu->show();
    click(m.menu.get(), names::mainMenu::userManual);
    DocumentIcon::setOpener({});
    EXPECT_EQ(opened, QStringList { manualPdfPath(m.context.root) });
    EXPECT_TRUE(readAll(manualPdfPath(m.context.root)).startsWith("%PDF-"));
    EXPECT_FALSE(child<QLabel>(m.menu.get(), names::mainMenu::startupNote)->isVisible());
}

TEST(Manual, OnADataFolderThatCannotBeWrittenItGoesToTheUsersCache)
{
    CacheHome cache;
    TestRoot root;
    FakeClock clock;
    TrackDay context;
    context.clock = &clock;
    context.root = root.root();
    context.rootWritable = false; // as the start-up check finds a read-only folder
    MainMenu menu(context, WindowFactories {});
    QStringList opened;
    DocumentIcon::setOpener([&](const QString &path) {
        opened.append(path);
        return QFileInfo(path).isFile();
    });
    menu.show();
    click(&menu, names::mainMenu::userManual);
    DocumentIcon::setOpener({});
    const QString cached
        = cache.path() + QStringLiteral("/heatboard/Heatboard_Manual-%1.pdf").arg(heatboardVersion());
    EXPECT_EQ(manualCachePath(), cached);
    EXPECT_EQ(opened, QStringList { cached });
    EXPECT_TRUE(readAll(cached).startsWith("%PDF-"));
    EXPECT_FALSE(QFileInfo::exists(manualPdfPath(root.root())));
}

TEST(Manual, WithoutAHomeFolderThereIsNoCacheToWriteItTo)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_CACHE_HOME");
    const QString path = manualCachePath(); // not /.cache at the top of the disk
    qputenv("HOME", home);
    if (!cache.isEmpty())
        qputenv("XDG_CACHE_HOME", cache);
    EXPECT_EQ(path, QString());
}

TEST(Manual, AFailureToWriteItIsShownOnTheMainMenu)
{
    QTemporaryDir dir;
    {
        QFile f(dir.path() + QStringLiteral("/Docs")); // a plain file where the folder belongs
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    StartedMenu m { DataRoot(dir.path()) };
    QSignalSpy checked(m.menu.get(), &MainMenu::manualChecked);
    m.menu->writeManualOnceShown();
    m.menu->show();
    ASSERT_TRUE(checked.wait());
    auto *note = child<QLabel>(m.menu.get(), names::mainMenu::startupNote);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QStringLiteral("Heatboard_Manual.pdf"))) << note->text().toStdString();
}

TEST(Manual, TheBuiltInTextIsDocsManualAndEveryPictureIsBuiltIn)
{
    const QString source = QDir::cleanPath(fixturePath(QStringLiteral("../..")));
    const QByteArray md = readAll(source + QStringLiteral("/docs/manual.md"));
    ASSERT_EQ(manualMarkdown(), md) << "rebuild: the program carries an older docs/manual.md";

    const QString text = QString::fromUtf8(md);
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
    for (auto it = picture.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(":/manual/") + name)) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(source + QStringLiteral("/docs/") + name)) << name.toStdString();
    }
}

TEST(Demo, IsAskedForOnTheCommandLineAndGetsARootOfItsOwn)
{
    CacheHome cache;
    const Result<StartupOptions> plain = parseStartupOptions({ QStringLiteral("heatboard") });
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain->demo);

    const Result<StartupOptions> demo = parseStartupOptions({ QStringLiteral("heatboard"),
        QStringLiteral("--root"), cache.path() + QStringLiteral("/mine"), QStringLiteral("--demo") });
    ASSERT_TRUE(demo.ok());
    EXPECT_TRUE(demo->demo);
    EXPECT_EQ(demo->root.root(), cache.path() + QStringLiteral("/heatboard-demo"));
    EXPECT_NE(demo->root.root(), DataRoot::defaultRoot());
}

TEST(Demo, SeedsARegistryThatRacesBothProgrammesWithSimulateModeOn)
{
    CacheHome cache;
    FakeClock clock;
    TrackDay context;
    context.clock = &clock;
    const Result<StartupOptions> o
        = parseStartupOptions({ QStringLiteral("heatboard"), QStringLiteral("--demo") });
    ASSERT_TRUE(o.ok());
    const QStringList problems = prepareContext(context, *o);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(context.root.root(), cache.path() + QStringLiteral("/heatboard-demo"));

    const auto counts = groupCounts(readAll(context.root.data(QStringLiteral("system/patrol_info.dat"))));
    int groups14 = 0;
    for (int g = 1; g <= 4; ++g) {
        EXPECT_GE(counts.count(g) ? counts.at(g) : 0, 3) << "group " << g;
        groups14 += counts.count(g) ? counts.at(g) : 0;
    }
    EXPECT_GE(groups14, 7);
    EXPECT_GE(counts.count(5) ? counts.at(5) : 0, 7);
    EXPECT_EQ(counts.size(), 5u);

    EXPECT_TRUE(context.site.simulate);
    EXPECT_TRUE(context.site.problem.isEmpty()) << context.site.problem.toStdString();
    // A complete tree: the results log, the clock settings, a clip per button
    // (the manual comes once the main menu shows).
    EXPECT_TRUE(QFileInfo::exists(context.root.data(QStringLiteral("RaceResults/raceresults.dat"))));
    EXPECT_TRUE(QFileInfo::exists(context.root.data(QStringLiteral("system/RaceControlSetup.ini"))));
    for (const QString &name : demoSoundNames()) {
        const QByteArray wav
            = readAll(context.root.path(QStringLiteral("WavFiles/") + name + QStringLiteral(".wav")));
        EXPECT_TRUE(wav.startsWith("RIFF") && wav.mid(8, 4) == "WAVE") << name.toStdString();
    }
}

TEST(Demo, StartsAfreshEveryTime)
{
    CacheHome cache;
    const DataRoot root(cache.path() + QStringLiteral("/heatboard-demo"));
    Result<DataRoot> first = prepareDemoEvent(root);
    ASSERT_TRUE(first.ok()) << first.error().text().toStdString();
    EXPECT_EQ(first->root(), root.root());
    // Heats raced in the last demo are gone at the next start.
    {
        QFile f(root.data(QStringLiteral("Groups1-4/Grp14Results.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"A - 1\",\"B - 2\",\"C - 3\",\"2.50\",\"2.60\",\"2.70\"\r\n");
    }
    Result<DataRoot> second = prepareDemoEvent(root);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->root(), root.root());
    EXPECT_FALSE(QFileInfo::exists(root.data(QStringLiteral("Groups1-4/Grp14Results.dat"))));
    EXPECT_EQ(readAll(root.data(QStringLiteral("system/patrol_info.dat"))), demoRegistry());
}

TEST(Demo, NeverEmptiesAFolderItDidNotMake)
{
    CacheHome cache;
    const DataRoot root(cache.path() + QStringLiteral("/heatboard-demo"));
    ASSERT_TRUE(QDir().mkpath(root.root()));
    {
        QFile f(root.path(QStringLiteral("precious.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    Result<DataRoot> used = prepareDemoEvent(root);
    ASSERT_TRUE(used.ok()) << used.error().text().toStdString();
    EXPECT_NE(used->root(), root.root());
    EXPECT_EQ(readAll(root.path(QStringLiteral("precious.txt"))), QByteArray("keep me"));
    EXPECT_EQ(readAll(used->data(QStringLiteral("system/patrol_info.dat"))), demoRegistry());
    QDir(used->root()).removeRecursively();
}

TEST(Demo, RegistryLinesAreInTheRecordForm)
{
    const QByteArray reg = demoRegistry();
    EXPECT_TRUE(reg.startsWith("\"AMY BROOKS\",\"11\",1\r\n"));
    EXPECT_EQ(reg.count("\r\n"), demoRacers().size());
    EXPECT_FALSE(reg.contains("\n\n"));
}
