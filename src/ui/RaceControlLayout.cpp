// The controls of the race console and where they sit. Lanes run from right to
// left as the official sees the track: lane 1 on the right in every row.

#include "ui/RaceControlWindow.h"

#include "event/console/ConsoleTimers.h"
#include "event/scoring/ResultsLog.h"
#include "files/DataFiles.h"
#include "ui/ConsolePresenter.h"
#include "ui/ControlNames.h"
#include "ui/DocumentIcon.h"
#include "ui/FontToFit.h"
#include "ui/Lamp.h"
#include "ui/LaneTimeBox.h"
#include "ui/ResultsBox.h"
#include "ui/ScreenFit.h"
#include "ui/SoundControl.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace hb {

namespace {

const QColor Navy(0, 0, 128);
const QColor DarkGrey(64, 64, 64);
const QColor WindowBackground(24, 32, 48);

void colourBox(QLineEdit *box, const QColor &text, const QColor &background)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, background);
    box->setPalette(p);
}

void colourLabel(QLabel *label, const QColor &text, const QColor &background = QColor())
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, text);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(p);
}

QLineEdit *box(const QString &name, const QString &accessibleName, QWidget *parent, QLineEdit *b = nullptr)
{
    if (!b)
        b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignCenter);
    if (!accessibleName.isEmpty())
        b->setAccessibleName(accessibleName);
    return b;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton *button(const QString &name, const QString &caption, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Keeps an area as tall as a number of its label's lines as the label's font
// changes (the console steps its text down on a small screen).
class LinesTall : public QObject {
public:
    LinesTall(QLabel *label, QWidget *area, int lines)
        : QObject(label)
        , m_label(label)
        , m_area(area)
        , m_lines(lines)
    {
        label->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::FontChange)
            fit();
        return false;
    }

private:
    void fit() { m_area->setFixedHeight(m_lines * m_label->fontMetrics().lineSpacing() + 4); }

    QLabel *m_label;
    QWidget *m_area;
    int m_lines;
};

QFont scaled(const QFont &base, double factor, bool bold)
{
    QFont f = base;
    f.setPointSizeF(f.pointSizeF() * factor);
    f.setBold(bold);
    return f;
}

} // namespace

QWidget *RaceControlWindow::buildLightColumn(const QString &housing, Lamp *&top, Lamp *&middle, Lamp *&bottom,
    const QString &topName, const QString &middleName, const QString &bottomName)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(housing);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, Qt::black);
    frame->setPalette(p);
    auto *column = new QVBoxLayout(frame);
    const QString side
        = housing == names::console::leftLights ? QStringLiteral("Left") : QStringLiteral("Right");
    top = new Lamp(topName, side + QStringLiteral(" red light"), ConsolePresenter::lampOff(), frame);
    middle = new Lamp(middleName, side + QStringLiteral(" yellow light"), ConsolePresenter::lampOff(), frame);
    bottom = new Lamp(bottomName, side + QStringLiteral(" green light"), ConsolePresenter::lampOff(), frame);
    for (Lamp *lamp : { top, middle, bottom }) {
        lamp->setMinimumSize(36, 36);
        column->addWidget(lamp, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    return frame;
}

QWidget *RaceControlWindow::buildRaceControls()
{
    auto *frame = new QGroupBox(QStringLiteral("Race Controls"), this);
    frame->setObjectName(names::console::raceControls);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 6);

    auto *row = new QHBoxLayout;
    m_previousHeat
        = button(names::console::previous, QStringLiteral("<"), QStringLiteral("Get Previous Names"), frame);
    m_nextHeat = button(names::console::next, QStringLiteral(">"), QStringLiteral("Get Next Names"), frame);
    m_heatCount = box(names::console::totalHeats, QStringLiteral("Total heats"), frame);
    m_currentHeat = box(names::console::currentHeat, QStringLiteral("Current heat"), frame);
    for (QLineEdit *b : { m_heatCount, m_currentHeat })
        b->setMaximumWidth(60);
    m_startRace = button(names::console::startRace, ConsolePresenter::startRaceCaption(false),
        QStringLiteral("Start the Race"), frame);
    m_cancel = button(names::console::cancel, QStringLiteral("CANCEL"), QString(), frame);

    m_startRace->setFont(scaled(font(), 1.3, true));
    m_cancel->setFont(scaled(font(), 1.3, true));
    row->addWidget(m_previousHeat);
    row->addWidget(m_nextHeat);
    row->addSpacing(12);
    row->addWidget(label(names::console::totalCaption, QStringLiteral("Total"), frame));
    row->addWidget(m_heatCount);
    row->addWidget(label(names::console::currentCaption, QStringLiteral("Current"), frame));
    row->addWidget(m_currentHeat);
    // The heading over the times sits in this row's spare middle: a row less
    // to find room for on a laptop under a roomy style.
    auto *heading
        = label(names::console::finishTimesHeading, QStringLiteral(" - - - FINISH TIMES - - -"), frame);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(scaled(font(), 1.1, true));
    row->addWidget(heading, 1);
    row->addWidget(m_startRace);
    row->addWidget(m_cancel);
    layout->addLayout(row);

    auto *lanes = new QGridLayout;
    lanes->setVerticalSpacing(4);
    for (int n = 1; n <= 3; ++n) {
        const int column = 3 - n; // lane 1 on the right
        const size_t i = static_cast<size_t>(n - 1);
        auto *panel = new QGroupBox(QStringLiteral("Lane #%1").arg(n), frame);
        panel->setObjectName(names::console::lanePanel[i]);
        auto *panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(4, 2, 4, 4);
        m_laneRacer[i] = box(names::console::laneRacer[i], QStringLiteral("Lane %1 racer").arg(n), panel);
        colourBox(m_laneRacer[i], Qt::yellow, Qt::black);
        m_laneRacer[i]->setFont(scaled(font(), 1.2, true));
        panelLayout->addWidget(m_laneRacer[i]);
        lanes->addWidget(panel, 0, column);

        m_laneTime[i] = box(names::console::laneTime[i], QStringLiteral("Lane %1 time").arg(n), frame,
            new LaneTimeBox(frame));
        colourBox(m_laneTime[i], Qt::black, Qt::yellow);
        m_laneTime[i]->setFont(scaled(font(), 2.6, true));
        m_laneTime[i]->setMinimumSize(120, 40);
        fitFontToBox(m_laneTime[i], QStringLiteral("00.00"));
        lanes->addWidget(m_laneTime[i], 1, column);

        // Under the time, the winner's word and the speed beside its caption
        // share a row: two rows less to find room for.
        m_laneWinner[i] = label(names::console::laneWinner[i], QStringLiteral("WINNER"), frame);
        m_laneWinner[i]->setAlignment(Qt::AlignCenter);
        m_laneWinner[i]->setFont(scaled(font(), 1.4, true));
        colourLabel(m_laneWinner[i], Qt::yellow, Navy);
        // It appears and disappears while it blinks: its room stays, so nothing beside it moves.
        QSizePolicy keepRoom = m_laneWinner[i]->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        m_laneWinner[i]->setSizePolicy(keepRoom);
        m_laneWinner[i]->setMinimumWidth(m_laneWinner[i]->sizeHint().width());
        m_laneWinner[i]->setVisible(false);
        m_laneWinner[i]->clear();
        auto *under = new QHBoxLayout;
        under->addWidget(m_laneWinner[i], 1);
        auto *mphCaption
            = label(names::console::laneSpeedCaption[i], QStringLiteral("Miles Per Hour"), frame);
        under->addWidget(mphCaption);
        m_laneSpeed[i] = box(names::console::laneSpeed[i], QStringLiteral("Lane %1 speed").arg(n), frame);
        colourBox(m_laneSpeed[i], Qt::white, Qt::black);
        under->addWidget(m_laneSpeed[i], 1);
        lanes->addLayout(under, 2, column);
        lanes->setColumnStretch(column, 1);
    }
    // The lane times take the room a larger window gives.
    lanes->setRowStretch(1, 1);
    layout->addLayout(lanes, 1);
    return frame;
}

QWidget *RaceControlWindow::buildNextToRace()
{
    auto *frame = new QGroupBox(QStringLiteral("Next To Race"), this);
    frame->setObjectName(names::console::nextToRace);
    auto *grid = new QGridLayout(frame);
    for (int n = 1; n <= 3; ++n) {
        const int column = 3 - n;
        auto *caption = label(names::console::nextLaneCaption[static_cast<size_t>(n - 1)],
            QStringLiteral("LANE %1").arg(n), frame);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, column);
        QLineEdit *b = box(names::console::nextLaneRacer[static_cast<size_t>(n - 1)],
            QStringLiteral("Next lane %1 racer").arg(n), frame);
        colourBox(b, Qt::white, DarkGrey);
        m_nextLaneRacer[static_cast<size_t>(n - 1)] = b;
        grid->addWidget(b, 1, column);
    }
    return frame;
}

QWidget *RaceControlWindow::buildSimulator()
{
    auto *holder = new QWidget(this);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    m_simulatorFrame = new QGroupBox(QStringLiteral("Race Simulator"), holder);
    m_simulatorFrame->setObjectName(names::console::simulator);
    auto *row = new QHBoxLayout(m_simulatorFrame);
    for (int n = 3; n >= 1; --n) {
        const QString text = QString::number(n);
        auto *b = button(names::console::simulateLane[static_cast<size_t>(n - 1)],
            QStringLiteral("End RACE%1").arg(n), QStringLiteral("End the Race in Lane %1").arg(n),
            m_simulatorFrame);
        connect(b, &QPushButton::clicked, this, [this, text] { m_console->simulatorButton(text); });
        row->addWidget(b);
    }
    auto *over = button(names::console::simulateRaceOver, QStringLiteral("RACE OVER"),
        QStringLiteral("Race is Over"), m_simulatorFrame);
    connect(over, &QPushButton::clicked, this, [this] { m_console->simulatorButton(QStringLiteral("*")); });
    row->addWidget(over);
    layout->addWidget(m_simulatorFrame);

    m_simulateModeNote = label(names::console::simulateModeNote,
        QStringLiteral("S I M U L A T E    M O D E    A C T I V A T E D"), holder);
    m_simulateModeNote->setAlignment(Qt::AlignCenter);
    m_simulateModeNote->setFont(scaled(font(), 1.2, true));
    colourLabel(m_simulateModeNote, Qt::red);
    m_simulateModeNote->setVisible(false);
    layout->addWidget(m_simulateModeNote);
    return holder;
}

QWidget *RaceControlWindow::buildLastHeat()
{
    m_lastHeat = new QGroupBox(QStringLiteral("Last Heat"), this);
    m_lastHeat->setObjectName(names::console::lastHeat);
    auto *grid = new QGridLayout(m_lastHeat);
    grid->setContentsMargins(4, 0, 4, 2);
    for (int n = 1; n <= 3; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        // Two lines kept whether empty or not, so a heat coming or going never moves the console.
        m_lastHeatLane[i] = label(names::console::lastHeatLane[i], QStringLiteral(" \n "), m_lastHeat);
        m_lastHeatLane[i]->setAlignment(Qt::AlignCenter);
        // A long name wraps rather than widen the console past the screen.
        m_lastHeatLane[i]->setWordWrap(true);
        // What the lane is, beside the figures: the text itself is what a screen reader reads.
        m_lastHeatLane[i]->setAccessibleDescription(QStringLiteral("Last heat lane %1").arg(n));
        grid->addWidget(m_lastHeatLane[i], 0, 3 - n); // lane 1 on the right, as above
    }
    return m_lastHeat;
}

QWidget *RaceControlWindow::buildDocuments()
{
    const DataRoot &root = m_ctx.root;
    auto *holder = new QWidget(this);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);

    auto icon = [this](const QString &name, const QString &caption, const QString &path, QWidget *parent) {
        auto *d = new DocumentIcon(caption, path, parent);
        d->setObjectName(name);
        // Light captions: the console's background is dark.
        QPalette p = d->palette();
        p.setColor(QPalette::ButtonText, Qt::white);
        d->setPalette(p);
        connect(d, &DocumentIcon::problem, this,
            [this](const QString &text) { showProblem(ProblemSource::Document, text); });
        return d;
    };
    auto frame = [holder](const QString &name, const QString &title) {
        auto *g = new QGroupBox(title, holder);
        g->setObjectName(name);
        auto *icons = new QHBoxLayout(g);
        icons->setContentsMargins(4, 0, 4, 2);
        return g;
    };

    row->addWidget(
        icon(names::console::raceResultsIcon, QStringLiteral("RaceResults"), resultsLogPath(root), holder));
    // Heats entered by hand and the timer's full times, with when.
    row->addWidget(
        icon(names::console::heatJournalIcon, QStringLiteral("Heat Journal"), heatJournalPath(root), holder));
    QGroupBox *g14 = frame(names::console::groupsRacingFrame, QStringLiteral("Groups 1-4 Racing"));
    g14->layout()->addWidget(icon(names::console::groupResultsIcon, QStringLiteral("GRP14 Results"),
        root.data(files::groupsResults), g14));
    g14->layout()->addWidget(icon(names::console::groupStandingsIcon, QStringLiteral("GRP14 Standings"),
        root.data(files::groupsStandings), g14));
    row->addWidget(g14);
    QGroupBox *overall = frame(names::console::overallFrame, QStringLiteral("Groups 1-4 Overall Racing"));
    overall->layout()->addWidget(icon(names::console::overallResultsIcon, QStringLiteral("GRP14 Results"),
        root.data(files::overallResults), overall));
    overall->layout()->addWidget(icon(names::console::overallStandingsIcon, QStringLiteral("GRP14 Standings"),
        root.data(files::overallStandings), overall));
    row->addWidget(overall);
    QGroupBox *open = frame(names::console::openClassFrame, QStringLiteral("Open Class"));
    open->layout()->addWidget(icon(names::console::openResultsIcon, QStringLiteral("Results"),
        root.data(files::openClassResults), open));
    open->layout()->addWidget(icon(names::console::openStandingsIcon, QStringLiteral("Standings"),
        root.data(files::openClassStandings), open));
    row->addWidget(open);
    row->addStretch();
    return holder;
}

void RaceControlWindow::buildControls()
{
    setObjectName(names::console::window);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, WindowBackground);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    // Top to bottom: programme and status, the heat, who races next, the
    // scores, then the documents and the sounds. Spare height goes to the
    // lane times first, then to the racer results.
    auto *root = new QVBoxLayout(scrollingContent(this, OpeningSize::FillScreen));
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(4);

    auto *top = new QHBoxLayout;
    m_programmeTitle = label(names::console::programme, QString(), this);
    m_programmeTitle->setAccessibleDescription(QStringLiteral("Programme"));
    m_programmeTitle->setFont(scaled(font(), 1.6, true));
    colourLabel(m_programmeTitle, Qt::white);
    m_loadGroups = button(names::console::loadGroups, QStringLiteral("GROUPS 1-4"), QString(), this);
    m_loadOpenClass = button(names::console::loadOpenClass, QStringLiteral("OPEN CLASS"), QString(), this);
    top->addWidget(m_programmeTitle, 1);
    top->addWidget(m_loadGroups);
    top->addWidget(m_loadOpenClass);
    root->addLayout(top);

    m_status = label(names::console::status, QString(), this);
    m_status->setAccessibleDescription(QStringLiteral("Status"));
    m_status->setFont(scaled(font(), 1.3, true));
    // A long status (the roster note) takes a second line, not a wider window.
    m_status->setWordWrap(true);
    colourLabel(m_status, Qt::white);
    root->addWidget(m_status);

    m_problemLine = label(names::console::problems, QString(), this);
    m_problemLine->setAccessibleDescription(QStringLiteral("Problems"));
    m_problemLine->setWordWrap(true);
    m_problemLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colourLabel(m_problemLine, QColor(255, 160, 160));
    m_problemLine->setVisible(false);
    // Room for two lines is kept whether a problem shows or not, so a problem
    // coming or going never moves the controls under the official's hand;
    // more problems than that scroll.
    m_problemArea = new QScrollArea(this);
    m_problemArea->setObjectName(names::console::problemsArea);
    m_problemArea->setFrameShape(QFrame::NoFrame);
    m_problemArea->setWidgetResizable(true);
    m_problemArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_problemArea->setWidget(m_problemLine);
    m_problemArea->viewport()->setAutoFillBackground(false);
    new LinesTall(m_problemLine, m_problemArea, 2);
    QSizePolicy keepRoom = m_problemArea->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_problemArea->setSizePolicy(keepRoom);
    m_problemArea->setVisible(false);
    root->addWidget(m_problemArea);

    auto *middle = new QHBoxLayout;
    middle->addWidget(buildLightColumn(names::console::leftLights, m_leftRed, m_leftYellow, m_leftGreen,
        names::console::leftRed, names::console::leftYellow, names::console::leftGreen));
    middle->addWidget(buildRaceControls(), 1);
    middle->addWidget(buildLightColumn(names::console::rightLights, m_rightRed, m_rightYellow, m_rightGreen,
        names::console::rightRed, names::console::rightYellow, names::console::rightGreen));
    root->addLayout(middle, 3);

    // The simulator, when it is on, sits beside the next heat's racers; when
    // it is off they have the whole width.
    auto *next = new QHBoxLayout;
    next->addWidget(buildNextToRace(), 1);
    next->addWidget(buildLastHeat(), 1);
    next->addWidget(buildSimulator());
    root->addLayout(next);

    // Five boxes side by side under their group headings; the Open Class
    // lines are longer (entrant texts), so its box gets a wider share.
    auto *results = new QGroupBox(QStringLiteral("Racer Results"), this);
    results->setObjectName(names::console::resultsFrame);
    auto *resultsLayout = new QGridLayout(results);
    resultsLayout->setContentsMargins(6, 2, 6, 6);
    resultsLayout->setHorizontalSpacing(4);
    resultsLayout->setVerticalSpacing(2);
    const QString headings[5] = { m_ctx.site.groupNames[0], m_ctx.site.groupNames[1],
        m_ctx.site.groupNames[2], m_ctx.site.groupNames[3], QStringLiteral("Open Class") };
    const QString scores = QStringLiteral("  0.000  0.00  0.00");
    const QString groupLine = QString(20, QLatin1Char('M')) + scores;
    const QString openLine = QString(20, QLatin1Char('M')) + QStringLiteral(" - 999") + scores;
    // At its narrowest a box still shows a line of a 13-letter name whole,
    // its fastest time too; a longer name scrolls sideways.
    const QString leastGroupLine = QString(13, QLatin1Char('M')) + scores;
    const QString leastOpenLine = QString(13, QLatin1Char('M')) + QStringLiteral(" - 999") + scores;
    for (int i = 1; i <= 5; ++i) {
        auto *heading
            = label(names::console::resultsHeading[static_cast<size_t>(i - 1)], headings[i - 1], results);
        heading->setAlignment(Qt::AlignCenter);
        const QString &sample = i == 5 ? openLine : groupLine;
        auto *b = new ResultsBox(sample, i == 5 ? leastOpenLine : leastGroupLine, 5, results);
        b->setObjectName(names::console::results[static_cast<size_t>(i - 1)]);
        b->setAccessibleName(QStringLiteral("%1 results").arg(headings[i - 1]));
        m_racerResults[static_cast<size_t>(i - 1)] = b;
        resultsLayout->addWidget(heading, 0, i - 1);
        resultsLayout->addWidget(b, 1, i - 1);
        resultsLayout->setColumnStretch(i - 1, int(sample.size()));
    }
    root->addWidget(results, 1);

    auto *bottom = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildDocuments());
    auto *buttons = new QHBoxLayout;
    m_reCalc = button(names::console::reCalc, QStringLiteral("ReCalc"),
        QStringLiteral("ONLY USE if program crashes!"), this);
    m_overAll = button(names::console::overAll, QStringLiteral("OverAll"),
        QStringLiteral("ONLY USE if program crashes!"), this);
    m_exit = button(names::console::exitButton, QStringLiteral("Exit"), QString(), this);
    m_audienceDisplay = button(names::console::audienceDisplay, QStringLiteral("Audience Display"),
        QStringLiteral("Racing and standings on a second screen"), this);
    m_standings = button(names::console::standingsButton, QStringLiteral("Standings"), QString(), this);
    m_track = button(names::console::trackButton, QStringLiteral("Track"),
        QStringLiteral("Is the track fair? The lanes compared on the day's heats"), this);
    m_enterTimes = button(names::console::enterTimes, QStringLiteral("Enter Times..."),
        QStringLiteral("Enter the times of the heat on the console by hand"), this);
    m_enterTimes->setEnabled(false);
    connect(m_enterTimes, &QPushButton::clicked, this, &RaceControlWindow::onEnterTimes);
    m_rerunLanes = button(names::console::rerunLanes, QStringLiteral("Re-run lanes\u2026"),
        QStringLiteral(
            "Race some lanes of the recorded heat on the console again; the others keep their times"),
        this);
    m_rerunLanes->setEnabled(false);
    connect(m_rerunLanes, &QPushButton::clicked, this, &RaceControlWindow::onRerunRecordedHeat);
    buttons->addWidget(m_reCalc);
    buttons->addWidget(m_overAll);
    buttons->addWidget(m_enterTimes);
    buttons->addWidget(m_rerunLanes);
    buttons->addStretch();
    buttons->addWidget(m_audienceDisplay);
    buttons->addWidget(m_standings);
    buttons->addWidget(m_track);
    buttons->addWidget(m_exit);
    left->addLayout(buttons);
    bottom->addLayout(left, 1);
    m_sound = new SoundControl(m_ctx.root, nullptr, this);
    bottom->addWidget(m_sound);
    root->addLayout(bottom);
}

} // namespace hb
