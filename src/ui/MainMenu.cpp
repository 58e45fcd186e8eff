#include "ui/MainMenu.h"

#include "files/Version.h"
#include "ui/ChildWindow.h"
#include "ui/DocumentIcon.h"
#include "ui/ManualWriter.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hb {

namespace {
QLabel *plainLabel(const QString &name, const QString &text, const QString &description, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // site texts come from a file: never rich text
    l->setAccessibleName(text);
    l->setAccessibleDescription(description);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

MainMenu::MainMenu(
    AppContext &context, WindowFactories factories, QStringList startupProblems, QWidget *parent)
    : QWidget(parent)
    , m_ctx(context)
    , m_factories(std::move(factories))
{
    setObjectName(QStringLiteral("FRMRCMM"));
    RaceState &s = m_ctx.state;
    const SiteConfig &site = m_ctx.site;

    // Published to the rest of the program before any other window loads.
    s.VersionText = QStringLiteral("   rev #3.10       1-21-2007");
    setWindowTitle(QStringLiteral("Slopecar Derby Race Management Program ") + s.VersionText);
    for (int g = 1; g <= 4; ++g)
        s.setGroupName(g, site.groupNames[g - 1]);
    s.SimulateMode = site.simulateMode == 1 ? 1 : 2;

    m_label1 = plainLabel(QStringLiteral("Label1"), QStringLiteral("Heatboard race management"),
        QStringLiteral("Sponsor"), this);
    m_label2 = plainLabel(QStringLiteral("Label2"), QStringLiteral("Pathwardens Slopecar Derby Racing"),
        QStringLiteral("Banner"), this);
    QFont big = m_label2->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_label2->setFont(big);
    m_label6 = plainLabel(QStringLiteral("Label6"), site.placeLine, QStringLiteral("Place"), this);
    m_label3 = plainLabel(QStringLiteral("Label3"), QStringLiteral("OUTPOST# ") + site.unitNumber,
        QStringLiteral("Unit number"), this);
    m_label4 = plainLabel(QStringLiteral("Label4"), site.regionName, QStringLiteral("Region"), this);
    m_label5 = plainLabel(QStringLiteral("Label5"), site.regionName, QStringLiteral("Region"), this);

    auto *frame = new QGroupBox(QStringLiteral("Control Functions"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto makeButton = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, frame);
        b->setObjectName(name);
        b->setMinimumHeight(36);
        return b;
    };
    m_cmdSU = makeButton(QStringLiteral("CMDSU"), QStringLiteral("Set-Up"));
    m_cmdCP = makeButton(QStringLiteral("CMDCP"), QStringLiteral("Control Panel"));
    m_cmdRC = makeButton(QStringLiteral("CMDRC"), QStringLiteral("Race Control"));
    m_cmdAbout = makeButton(QStringLiteral("CMDAbout"), QStringLiteral("About Heatboard"));
    m_cmdExit = makeButton(QStringLiteral("CMDExit"), QStringLiteral("Exit"));
    auto *frameLayout = new QVBoxLayout(frame);
    for (QPushButton *b : { m_cmdSU, m_cmdCP, m_cmdRC, m_cmdAbout, m_cmdExit })
        frameLayout->addWidget(b);

    m_ole1 = new DocumentIcon(QStringLiteral("User Manual"), manualPdfPath(m_ctx.root), this);
    m_ole1->setObjectName(QStringLiteral("OLE1"));

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("StartupNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: rgb(160,0,0);"));
    m_note->setAccessibleDescription(QStringLiteral("Start-up problems"));
    if (!site.problem.isEmpty())
        startupProblems.prepend(site.problem);
    m_note->setVisible(false);
    for (const QString &p : startupProblems)
        addProblem(p);
    connect(m_ole1, &DocumentIcon::problem, this, &MainMenu::addProblem);
    // Before the icon looks for the file (it does so on clicked).
    connect(m_ole1, &DocumentIcon::pressed, this, &MainMenu::writeManual);

    QWidget *content = scrollingContent(this);
    // The controls cover the window, so the first paint to watch for is theirs.
    content->installEventFilter(this);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(m_label2);
    layout->addWidget(m_label1);
    layout->addWidget(m_label6);
    layout->addWidget(m_label3);
    layout->addWidget(m_label4);
    layout->addWidget(m_label5);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(frame);
    row->addWidget(m_ole1, 0, Qt::AlignBottom);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(m_note);

    m_cmdSU->setEnabled(bool(m_factories.setup));
    m_cmdCP->setEnabled(bool(m_factories.controlPanel));
    m_cmdRC->setEnabled(bool(m_factories.raceControl));
    connect(m_cmdSU, &QPushButton::clicked, this, &MainMenu::openSetup);
    connect(m_cmdCP, &QPushButton::clicked, this, &MainMenu::openControlPanel);
    connect(m_cmdRC, &QPushButton::clicked, this, &MainMenu::openRaceControl);
    connect(m_cmdExit, &QPushButton::clicked, this, &MainMenu::exitProgram);
    connect(m_cmdAbout, &QPushButton::clicked, this, &MainMenu::showAbout);

    // The set-up window loads hidden now, so every start rebuilds the rosters
    // and heat schedules from the registry; with simulate mode on, the race
    // control window loads hidden too.
    if (m_factories.setup)
        make(m_factories.setup, m_setup);
    if (s.SimulateMode == 1 && m_factories.raceControl)
        make(m_factories.raceControl, m_raceControl);
}

MainMenu::~MainMenu()
{
    // Child windows are top-level widgets of their own; end them with the menu.
    delete m_setup;
    delete m_controlPanel;
    delete m_raceControl;
}

ChildWindow *MainMenu::make(const std::function<ChildWindow *(AppContext &)> &factory, ChildWindow *&slot)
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
    });
    emit windowCreated(w);
    return w;
}

void MainMenu::openSetup()
{
    if (ChildWindow *w = make(m_factories.setup, m_setup)) {
        hide();
        w->openedFromMainMenu(); // gives "Clear Race Results" back
        w->show();
        w->raise();
    }
}

void MainMenu::openControlPanel()
{
    if (ChildWindow *w = make(m_factories.controlPanel, m_controlPanel)) {
        hide();
        w->openedFromMainMenu();
        w->show();
        w->raise();
    }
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
            QTimer::singleShot(0, this, &MainMenu::writeManual);
    }
    return QWidget::eventFilter(watched, event);
}

void MainMenu::writeManual()
{
    if (m_ctx.rootWritable) {
        if (Status s = writeManualIfMissing(m_ctx.root); !s)
            addProblem(s.error().text());
    }
    emit manualChecked();
}

void MainMenu::addProblem(const QString &text)
{
    if (text.isEmpty() || m_problems.contains(text))
        return;
    m_problems.append(text);
    m_note->setText(m_problems.join(u'\n'));
    m_note->setAccessibleName(m_note->text());
    m_note->setVisible(true);
}

void MainMenu::showAbout()
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("About Heatboard"),
        QStringLiteral("Heatboard %1\nSlopecar derby race management\n\n"
                       "Data folder: %2\nTrack controller port: %3\nBuilt with Qt %4")
            .arg(heatboardVersion(), QDir::toNativeSeparators(m_ctx.root.root()), m_ctx.serialPort,
                QLatin1String(QT_VERSION_STR)),
        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setTextFormat(Qt::PlainText); // the folder and port come from the command line and a file
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace hb
