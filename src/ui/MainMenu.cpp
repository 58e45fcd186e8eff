#include "ui/MainMenu.h"

#include "track/LinkKeeper.h"

#include "event/day/SiteSignals.h"
#include "files/Version.h"
#include "ui/ChildWindow.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/DocumentIcon.h"
#include "ui/ManualWriter.h"
#include "ui/ProblemInk.h"
#include "ui/ScreenFit.h"
#include "web/PhoneFeed.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace hb {

namespace {
QLabel *plainLabel(const QString &name, const QString &text, const QString &description, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // site texts come from a file: never rich text
    // The text is the name a screen reader reads: a site text changed in setup.ini is read as shown.
    l->setAccessibleDescription(description);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

MainMenu::MainMenu(TrackDay &context, WindowFactories factories, QStringList startupProblems, QWidget *parent)
    : QWidget(parent)
    , m_ctx(context)
    , m_factories(std::move(factories))
{
    setObjectName(names::mainMenu::window);
    const SiteConfig &site = m_ctx.site;

    setWindowTitle(QStringLiteral("Slopecar Derby Race Management Program ") + versionText());

    m_sponsor = plainLabel(names::mainMenu::sponsor, QStringLiteral("Heatboard race management"),
        QStringLiteral("Sponsor"), this);
    m_banner = plainLabel(names::mainMenu::banner, QStringLiteral("Pathwardens Slopecar Derby Racing"),
        QStringLiteral("Banner"), this);
    QFont big = m_banner->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_banner->setFont(big);
    m_place = plainLabel(names::mainMenu::place, QString(), QStringLiteral("Place"), this);
    m_unitNumber = plainLabel(names::mainMenu::unitNumber, QString(), QStringLiteral("Unit number"), this);
    m_region = plainLabel(names::mainMenu::region, QString(), QStringLiteral("Region"), this);
    showSiteTexts();
    // Set-Up's Event page changes them while the program runs.
    connect(&siteSignals(m_ctx), &SiteSignals::siteTextsChanged, this, &MainMenu::showSiteTexts);

    auto *frame = new QGroupBox(QStringLiteral("Control Functions"), this);
    frame->setObjectName(names::mainMenu::controlFunctions);
    auto makeButton = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, frame);
        b->setObjectName(name);
        b->setMinimumHeight(36);
        return b;
    };
    m_setupButton = makeButton(names::mainMenu::openSetup, QStringLiteral("Set-Up"));
    m_controlPanelButton = makeButton(names::mainMenu::openControlPanel, QStringLiteral("Control Panel"));
    m_raceControlButton = makeButton(names::mainMenu::openRaceControl, QStringLiteral("Race Control"));
    m_audienceButton = makeButton(names::mainMenu::audienceDisplay, QStringLiteral("Audience Display"));
    m_standingsButton = makeButton(names::mainMenu::standingsButton, QStringLiteral("Standings"));
    m_trackButton = makeButton(names::mainMenu::trackButton, QStringLiteral("Track"));
    m_trackButton->setToolTip(QStringLiteral("Is the track fair? The lanes compared on the day's heats"));
    m_resultsButton = makeButton(names::mainMenu::openResults, QStringLiteral("Print and Export"));
    m_aboutButton = makeButton(names::mainMenu::about, QStringLiteral("About Heatboard"));
    m_exitButton = makeButton(names::mainMenu::exitButton, QStringLiteral("Exit"));
    // Beside the display's button, so that the menu grows no taller.
    m_phones = new QCheckBox(QStringLiteral("Results on phones"), frame);
    m_phones->setObjectName(names::mainMenu::phoneResults);
    auto *frameLayout = new QVBoxLayout(frame);
    for (QPushButton *b : { m_setupButton, m_controlPanelButton, m_raceControlButton, m_audienceButton,
             m_standingsButton, m_trackButton, m_resultsButton, m_aboutButton, m_exitButton }) {
        if (b != m_audienceButton) {
            frameLayout->addWidget(b);
            continue;
        }
        auto *audienceRow = new QHBoxLayout;
        audienceRow->addWidget(b, 1);
        audienceRow->addWidget(m_phones);
        frameLayout->addLayout(audienceRow);
    }

    // The manual is written where the user can write: the data folder, else the user's cache.
    m_userManual = new DocumentIcon(QStringLiteral("User Manual"),
        m_ctx.rootWritable ? manualPdfPath(m_ctx.root) : manualCachePath(), this);
    m_userManual->setObjectName(names::mainMenu::userManual);

    m_startupNote = new QLabel(this);
    m_startupNote->setObjectName(names::mainMenu::startupNote);
    m_startupNote->setTextFormat(Qt::PlainText);
    m_startupNote->setWordWrap(true);
    inkAsProblem(m_startupNote);
    m_startupNote->setAccessibleDescription(QStringLiteral("Start-up problems"));
    if (!site.problem.isEmpty())
        startupProblems.prepend(site.problem);
    m_startupNote->setVisible(false);
    for (const QString &p : startupProblems)
        addProblem(p);
    connect(m_userManual, &DocumentIcon::problem, this, &MainMenu::addProblem);
    // Before the icon looks for the file (it does so on clicked).
    connect(m_userManual, &DocumentIcon::pressed, this, &MainMenu::writeManual);

    QWidget *content = scrollingContent(this);
    // The controls cover the window, so the first paint to watch for is theirs.
    content->installEventFilter(this);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(m_banner);
    layout->addWidget(m_sponsor);
    layout->addWidget(m_place);
    layout->addWidget(m_unitNumber);
    layout->addWidget(m_region);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(frame);
    row->addWidget(m_userManual, 0, Qt::AlignBottom);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(m_startupNote);

    m_setupButton->setEnabled(bool(m_factories.setup));
    m_controlPanelButton->setEnabled(bool(m_factories.controlPanel));
    m_raceControlButton->setEnabled(bool(m_factories.raceControl));
    m_resultsButton->setEnabled(bool(m_factories.results));
    connect(m_setupButton, &QPushButton::clicked, this, &MainMenu::openSetup);
    connect(m_controlPanelButton, &QPushButton::clicked, this, &MainMenu::openControlPanel);
    connect(m_raceControlButton, &QPushButton::clicked, this, &MainMenu::openRaceControl);
    connect(m_resultsButton, &QPushButton::clicked, this, &MainMenu::openResults);
    connect(m_exitButton, &QPushButton::clicked, this, &MainMenu::exitProgram);
    connect(m_aboutButton, &QPushButton::clicked, this, &MainMenu::showAbout);
    // Windows beside the menu, not instead of it: the menu stays up.
    connect(m_audienceButton, &QPushButton::clicked, this, [this] { DayWindows::of(m_ctx).showControl(); });
    connect(
        m_standingsButton, &QPushButton::clicked, this, [this] { DayWindows::of(m_ctx).showStandings(); });
    connect(m_trackButton, &QPushButton::clicked, this, [this] { DayWindows::of(m_ctx).showTrack(); });

    // The audience model the feed reads is made with it, and reads the
    // standings of the rosters start-up rebuilt.
    m_phoneFeed = &phoneFeed(m_ctx);
    // Back on after a restart when they were on and their address is still this computer's.
    if (m_phoneFeed->settings().on && !m_phoneFeed->isOn())
        addProblem(m_phoneFeed->resume());
    connect(m_phones, &QCheckBox::toggled, this, &MainMenu::switchPhones);
    connect(m_phoneFeed, &PhoneFeed::stateChanged, this, &MainMenu::showPhones);
    showPhones();
}

MainMenu::~MainMenu()
{
    // Its answer is posted to this menu: the menu outlives the thread.
    if (m_manualWriter)
        m_manualWriter->wait();
    // Child windows are top-level widgets of their own; end them with the menu.
    delete m_setup;
    delete m_controlPanel;
    delete m_raceControl;
    delete m_results;
}

void MainMenu::showSiteTexts()
{
    const SiteConfig &site = m_ctx.site;
    // The text is what a screen reader reads; the label's description says what it is.
    const auto show = [](QLabel *label, const QString &text) { label->setText(text); };
    show(m_place, site.placeLine);
    show(m_unitNumber, QStringLiteral("OUTPOST# ") + site.unitNumber);
    show(m_region, site.regionName);
}

void MainMenu::switchPhones(bool on)
{
    if (on == m_phoneFeed->isOn())
        return;
    if (!on) {
        m_phoneFeed->switchOff();
        return;
    }
    if (const Status s = m_phoneFeed->switchOnAtKeptAddress(); !s) {
        addProblem(s.error().text());
        showPhones();
        return;
    }
    if (const QString w = publicAddressWarning(m_phoneFeed->settings().address); !w.isEmpty())
        addProblem(w);
}

void MainMenu::showPhones()
{
    {
        const QSignalBlocker block(m_phones);
        m_phones->setChecked(m_phoneFeed->isOn());
    }
    // The address and port are chosen in the Audience Display window.
    m_phones->setToolTip(m_phoneFeed->isOn()
            ? QStringLiteral("Phones on this network open %1").arg(m_phoneFeed->url())
            : QStringLiteral("Serve the day's results to phones on this network"));
}

ChildWindow *MainMenu::make(const std::function<ChildWindow *(TrackDay &)> &factory, ChildWindow *&slot)
{
    if (slot)
        return slot;
    slot = factory(m_ctx);
    if (!slot)
        return nullptr;
    ChildWindow *w = slot;
    connect(w, &ChildWindow::left, this, &QWidget::show);
    // A window that closes for good frees its slot, so the next open loads it afresh.
    connect(w, &QObject::destroyed, this, [this, w] {
        if (m_setup == w)
            m_setup = nullptr;
        if (m_controlPanel == w)
            m_controlPanel = nullptr;
        if (m_raceControl == w)
            m_raceControl = nullptr;
        if (m_results == w)
            m_results = nullptr;
    });
    emit windowCreated(w);
    return w;
}

void MainMenu::openSetup()
{
    if (!m_setup && m_factories.setup)
        m_ctx.setUpOpens();
    if (ChildWindow *w = make(m_factories.setup, m_setup)) {
        hide();
        w->openedFromMainMenu(); // gives "Clear Race Results" back
        w->show();
        w->raise();
    }
}

void MainMenu::openControlPanel()
{
    // The panel borrows the track controller's link: never from a heat on the track.
    if (const QString why = m_ctx.serialLink().refusal(LinkKeeper::Borrower::ControlPanel);
        !m_controlPanel && !why.isEmpty()) {
        QMessageBox box(
            QMessageBox::Information, QStringLiteral("Control Panel"), why, QMessageBox::Ok, this);
        box.setObjectName(names::mainMenu::controlPanelRefusal);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    if (ChildWindow *w = make(m_factories.controlPanel, m_controlPanel)) {
        hide();
        w->openedFromMainMenu();
        w->show();
        w->raise();
    }
}

void MainMenu::openResults()
{
    if (ChildWindow *w = make(m_factories.results, m_results)) {
        hide();
        w->openedFromMainMenu();
        w->show();
        w->raise();
    }
}

void MainMenu::loadRaceControlHidden()
{
    if (m_factories.raceControl)
        make(m_factories.raceControl, m_raceControl);
}

void MainMenu::openRaceControl()
{
    if (ChildWindow *w = make(m_factories.raceControl, m_raceControl)) {
        hide();
        w->openedFromMainMenu();
        w->show();
        w->raise();
    }
}

void MainMenu::exitProgram()
{
    close();
    QApplication::quit();
}

bool MainMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        emit shownOnScreen();
        if (m_writeManualOnceShown) // after this paint reaches the screen
            QTimer::singleShot(0, this, &MainMenu::writeManualInBackground);
    }
    return QWidget::eventFilter(watched, event);
}

void MainMenu::writeManualInBackground()
{
    const QString path = m_userManual->path();
    if (path.isEmpty() || m_manualWriter) {
        writeManual();
        return;
    }
    // Laying out and writing the manual needs no window: text, pictures and a PDF writer.
    m_manualWriter.reset(QThread::create([this, path] {
        const Status s = writeManualIfMissing(path);
        const QString problem = s ? QString() : s.error().text();
        QMetaObject::invokeMethod(
            this, [this, problem] { manualWritten(problem); }, Qt::QueuedConnection);
    }));
    m_manualWriter->setObjectName(QStringLiteral("manual-writer"));
    m_manualWriter->start(QThread::LowPriority);
}

void MainMenu::manualWritten(const QString &problem)
{
    if (m_manualWriter) {
        m_manualWriter->wait();
        m_manualWriter.reset();
    }
    addProblem(problem);
    emit manualChecked();
}

void MainMenu::writeManual()
{
    // Used before the start's write is done: that write is waited for, then
    // the file is there and only checked.
    if (m_manualWriter)
        m_manualWriter->wait();
    // Empty on a read-only data folder without a home folder: nowhere to write it.
    if (const QString path = m_userManual->path(); !path.isEmpty()) {
        if (Status s = writeManualIfMissing(path); !s)
            addProblem(s.error().text());
    }
    emit manualChecked();
}

void MainMenu::addProblem(const QString &text)
{
    if (text.isEmpty() || m_problems.contains(text))
        return;
    m_problems.append(text);
    m_startupNote->setText(m_problems.join(u'\n'));
    m_startupNote->setVisible(true);
}

void MainMenu::showAbout()
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("About Heatboard"),
        QStringLiteral("Heatboard %1\nSlopecar derby race management\n\n"
                       "Data folder: %2\nTrack controller port: %3\nBuilt with Qt %4")
            .arg(heatboardVersion(), QDir::toNativeSeparators(m_ctx.root.root()), m_ctx.serialPort,
                QLatin1String(QT_VERSION_STR)),
        QMessageBox::Ok, this);
    box->setObjectName(names::mainMenu::aboutBox);
    box->setTextFormat(Qt::PlainText); // the folder and port come from the command line and a file
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace hb
