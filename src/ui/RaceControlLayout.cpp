// The controls of the race console and where they sit. Lanes run from right to
// left as the official sees the track: lane 1 on the right in every row.

#include "ui/RaceControlWindow.h"

#include "event/ConsoleTimers.h"
#include "event/ResultsLog.h"
#include "files/DataFiles.h"
#include "ui/ConsolePresenter.h"
#include "ui/DocumentIcon.h"
#include "ui/FontToFit.h"
#include "ui/Lamp.h"
#include "ui/ResultsBox.h"
#include "ui/ScreenFit.h"
#include "ui/SoundControl.h"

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
const QColor LampOff(128, 128, 128);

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

QLineEdit *box(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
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
        = housing == QLatin1String("Shape4") ? QStringLiteral("Left") : QStringLiteral("Right");
    top = new Lamp(topName, side + QStringLiteral(" red light"), LampOff, frame);
    middle = new Lamp(middleName, side + QStringLiteral(" yellow light"), LampOff, frame);
    bottom = new Lamp(bottomName, side + QStringLiteral(" green light"), LampOff, frame);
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
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 6);

    auto *row = new QHBoxLayout;
    m_cmdPrev
        = button(QStringLiteral("CMDPrev"), QStringLiteral("<"), QStringLiteral("Get Previous Names"), frame);
    m_cmdNext
        = button(QStringLiteral("CMDNext"), QStringLiteral(">"), QStringLiteral("Get Next Names"), frame);
    m_text4_21 = box(QStringLiteral("Text4_21"), QStringLiteral("Total heats"), frame);
    m_text4_22 = box(QStringLiteral("Text4_22"), QStringLiteral("Current heat"), frame);
    for (QLineEdit *b : { m_text4_21, m_text4_22 })
        b->setMaximumWidth(60);
    m_cmdStartRace = button(QStringLiteral("CMDSRACE"), ConsolePresenter::startRaceCaption(false),
        QStringLiteral("Start the Race"), frame);
    m_cmdCancel = button(QStringLiteral("CMDCancel"), QStringLiteral("CANCEL"), QString(), frame);
    m_cmdStartRace->setFont(scaled(font(), 1.3, true));
    m_cmdCancel->setFont(scaled(font(), 1.3, true));
    row->addWidget(m_cmdPrev);
    row->addWidget(m_cmdNext);
    row->addSpacing(12);
    row->addWidget(label(QStringLiteral("Label16"), QStringLiteral("Total"), frame));
    row->addWidget(m_text4_21);
    row->addWidget(label(QStringLiteral("Label17"), QStringLiteral("Current"), frame));
    row->addWidget(m_text4_22);
    row->addStretch();
    row->addWidget(m_cmdStartRace);
    row->addWidget(m_cmdCancel);
    layout->addLayout(row);

    auto *lanes = new QGridLayout;
    lanes->setVerticalSpacing(4);
    auto *heading = label(QStringLiteral("Label13"), QStringLiteral(" - - - FINISH TIMES - - -"), frame);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(scaled(font(), 1.1, true));
    for (int n = 1; n <= 3; ++n) {
        const int column = 3 - n; // lane 1 on the right
        const size_t i = static_cast<size_t>(n - 1);
        auto *panel = new QGroupBox(QStringLiteral("Lane #%1").arg(n), frame);
        panel->setObjectName(QStringLiteral("LanePanel%1").arg(n));
        auto *panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(4, 2, 4, 4);
        m_text2[i] = box(QStringLiteral("Text2_%1").arg(n), QStringLiteral("Lane %1 racer").arg(n), panel);
        colourBox(m_text2[i], Qt::yellow, Qt::black);
        m_text2[i]->setFont(scaled(font(), 1.2, true));
        panelLayout->addWidget(m_text2[i]);
        lanes->addWidget(panel, 0, column);

        m_text5[i] = box(QStringLiteral("Text5_%1").arg(n), QStringLiteral("Lane %1 time").arg(n), frame);
        colourBox(m_text5[i], Qt::black, Qt::yellow);
        m_text5[i]->setFont(scaled(font(), 2.6, true));
        m_text5[i]->setMinimumSize(120, 50);
        fitFontToBox(m_text5[i], QStringLiteral("00.00"));
        lanes->addWidget(m_text5[i], 2, column);

        const QString winnerName = QStringLiteral("Label%1").arg(8 + n);
        m_winnerLabel[i] = label(winnerName, QString(), frame);
        m_winnerLabel[i]->setAlignment(Qt::AlignCenter);
        m_winnerLabel[i]->setFont(scaled(font(), 1.4, true));
        colourLabel(m_winnerLabel[i], Qt::yellow, Navy);
        m_winnerLabel[i]->setVisible(false);
        lanes->addWidget(m_winnerLabel[i], 3, column);

        // The speed sits beside its caption: a row less to find room for.
        auto *speed = new QHBoxLayout;
        auto *mphCaption
            = label(QStringLiteral("LabelMph%1").arg(n), QStringLiteral("Miles Per Hour"), frame);
        speed->addWidget(mphCaption);
        m_text3[i] = box(QStringLiteral("Text3_%1").arg(n), QStringLiteral("Lane %1 speed").arg(n), frame);
        colourBox(m_text3[i], Qt::white, Qt::black);
        speed->addWidget(m_text3[i], 1);
        lanes->addLayout(speed, 4, column);
        lanes->setColumnStretch(column, 1);
    }
    lanes->addWidget(heading, 1, 0, 1, 3);
    // A winner label appears and disappears while it blinks: its row keeps its height.
    lanes->setRowMinimumHeight(3, m_winnerLabel[0]->sizeHint().height());
    // The lane times take the room a larger window gives.
    lanes->setRowStretch(2, 1);
    layout->addLayout(lanes, 1);
    return frame;
}

QWidget *RaceControlWindow::buildNextToRace()
{
    auto *frame = new QGroupBox(QStringLiteral("Next To Race"), this);
    frame->setObjectName(QStringLiteral("Frame6"));
    auto *grid = new QGridLayout(frame);
    for (int n = 1; n <= 3; ++n) {
        const int column = 3 - n;
        auto *caption
            = label(QStringLiteral("LabelNextLane%1").arg(n), QStringLiteral("LANE %1").arg(n), frame);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, column);
        QLineEdit *b
            = box(QStringLiteral("Text%1").arg(6 + n), QStringLiteral("Next lane %1 racer").arg(n), frame);
        colourBox(b, Qt::white, DarkGrey);
        m_nextLane[static_cast<size_t>(n - 1)] = b;
        grid->addWidget(b, 1, column);
    }
    return frame;
}

QWidget *RaceControlWindow::buildSimulator()
{
    auto *holder = new QWidget(this);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame7 = new QGroupBox(QStringLiteral("Race Simulator"), holder);
    m_frame7->setObjectName(QStringLiteral("Frame7"));
    auto *row = new QHBoxLayout(m_frame7);
    for (int n = 3; n >= 1; --n) {
        const QString text = QString::number(n);
        auto *b = button(QStringLiteral("cmdTest%1").arg(n), QStringLiteral("End RACE%1").arg(n),
            QStringLiteral("End the Race in Lane %1").arg(n), m_frame7);
        connect(b, &QPushButton::clicked, this, [this, text] { m_console->simulatorButton(text); });
        row->addWidget(b);
    }
    auto *over = button(
        QStringLiteral("CMDTest4"), QStringLiteral("RACE OVER"), QStringLiteral("Race is Over"), m_frame7);
    connect(over, &QPushButton::clicked, this, [this] { m_console->simulatorButton(QStringLiteral("*")); });
    row->addWidget(over);
    layout->addWidget(m_frame7);

    m_label23 = label(
        QStringLiteral("Label23"), QStringLiteral("S I M U L A T E    M O D E    A C T I V A T E D"), holder);
    m_label23->setAlignment(Qt::AlignCenter);
    m_label23->setFont(scaled(font(), 1.2, true));
    colourLabel(m_label23, Qt::red);
    m_label23->setVisible(false);
    layout->addWidget(m_label23);
    return holder;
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
            [this](const QString &text) { showProblem(QStringLiteral("document"), text); });
        return d;
    };
    auto frame = [holder](const QString &name, const QString &title) {
        auto *g = new QGroupBox(title, holder);
        g->setObjectName(name);
        auto *icons = new QHBoxLayout(g);
        icons->setContentsMargins(4, 0, 4, 2);
        return g;
    };

    row->addWidget(icon(
        QStringLiteral("OLE1_RaceResults"), QStringLiteral("RaceResults"), resultsLogPath(root), holder));
    QGroupBox *g14 = frame(QStringLiteral("FrameGroups14Racing"), QStringLiteral("Groups 1-4 Racing"));
    g14->layout()->addWidget(icon(QStringLiteral("OLE3_G14Results"), QStringLiteral("GRP14 Results"),
        root.data(files::groupsResults), g14));
    g14->layout()->addWidget(icon(QStringLiteral("G14Stand"), QStringLiteral("GRP14 Standings"),
        root.data(files::groupsStandings), g14));
    row->addWidget(g14);
    QGroupBox *overall
        = frame(QStringLiteral("FrameGroups14Overall"), QStringLiteral("Groups 1-4 Overall Racing"));
    overall->layout()->addWidget(icon(QStringLiteral("OLE5_G14OverTimes"), QStringLiteral("GRP14 Results"),
        root.data(files::overallResults), overall));
    overall->layout()->addWidget(icon(QStringLiteral("OLE4_G14_Overall"), QStringLiteral("GRP14 Standings"),
        root.data(files::overallStandings), overall));
    row->addWidget(overall);
    QGroupBox *open = frame(QStringLiteral("FrameOpenClass"), QStringLiteral("Open Class"));
    open->layout()->addWidget(icon(QStringLiteral("OLE6_OC_Results"), QStringLiteral("Results"),
        root.data(files::openClassResults), open));
    open->layout()->addWidget(icon(QStringLiteral("OLE7_OC_Stand"), QStringLiteral("Standings"),
        root.data(files::openClassStandings), open));
    row->addWidget(open);
    row->addStretch();
    return holder;
}

void RaceControlWindow::buildControls()
{
    setObjectName(QStringLiteral("FRMRC"));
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
    m_label2 = label(QStringLiteral("Label2"), QString(), this);
    m_label2->setAccessibleDescription(QStringLiteral("Programme"));
    m_label2->setFont(scaled(font(), 1.6, true));
    colourLabel(m_label2, Qt::white);
    m_cmdGrp14 = button(QStringLiteral("CMDgrp14"), QStringLiteral("GROUPS 1-4"), QString(), this);
    m_cmdOpenClass = button(QStringLiteral("CMD_OpenClass"), QStringLiteral("OPEN CLASS"), QString(), this);
    top->addWidget(m_label2, 1);
    top->addWidget(m_cmdGrp14);
    top->addWidget(m_cmdOpenClass);
    root->addLayout(top);

    m_label6 = label(QStringLiteral("Label6"), QString(), this);
    m_label6->setAccessibleDescription(QStringLiteral("Status"));
    m_label6->setFont(scaled(font(), 1.3, true));
    // A long status (the roster note) takes a second line, not a wider window.
    m_label6->setWordWrap(true);
    colourLabel(m_label6, Qt::white);
    root->addWidget(m_label6);

    m_problemLine = label(QStringLiteral("LabelProblems"), QString(), this);
    m_problemLine->setAccessibleDescription(QStringLiteral("Problems"));
    m_problemLine->setWordWrap(true);
    m_problemLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colourLabel(m_problemLine, QColor(255, 160, 160));
    m_problemLine->setVisible(false);
    // Room for two lines is kept whether a problem shows or not, so a problem
    // coming or going never moves the controls under the official's hand;
    // more problems than that scroll.
    m_problemArea = new QScrollArea(this);
    m_problemArea->setObjectName(QStringLiteral("ProblemsArea"));
    m_problemArea->setFrameShape(QFrame::NoFrame);
    m_problemArea->setWidgetResizable(true);
    m_problemArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_problemArea->setWidget(m_problemLine);
    m_problemArea->viewport()->setAutoFillBackground(false);
    m_problemArea->setFixedHeight(2 * m_problemLine->fontMetrics().lineSpacing() + 4);
    QSizePolicy keepRoom = m_problemArea->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_problemArea->setSizePolicy(keepRoom);
    m_problemArea->setVisible(false);
    root->addWidget(m_problemArea);

    auto *middle = new QHBoxLayout;
    middle->addWidget(buildLightColumn(QStringLiteral("Shape4"), m_shape1, m_shape2, m_shape3,
        QStringLiteral("Shape1"), QStringLiteral("Shape2"), QStringLiteral("Shape3")));
    middle->addWidget(buildRaceControls(), 1);
    middle->addWidget(buildLightColumn(QStringLiteral("Shape5"), m_shape8, m_shape7, m_shape6,
        QStringLiteral("Shape8"), QStringLiteral("Shape7"), QStringLiteral("Shape6")));
    root->addLayout(middle, 3);

    // The simulator, when it is on, sits beside the next heat's racers; when
    // it is off they have the whole width.
    auto *next = new QHBoxLayout;
    next->addWidget(buildNextToRace(), 1);
    next->addWidget(buildSimulator());
    root->addLayout(next);

    // Five boxes side by side under their group headings; the Open Class
    // lines are longer (entrant texts), so its box gets a wider share.
    auto *results = new QGroupBox(QStringLiteral("Racer Results"), this);
    results->setObjectName(QStringLiteral("FrameRacerResults"));
    auto *resultsLayout = new QGridLayout(results);
    resultsLayout->setContentsMargins(6, 2, 6, 6);
    resultsLayout->setHorizontalSpacing(4);
    resultsLayout->setVerticalSpacing(2);
    const QString headings[5] = { m_ctx.state.GroupName1, m_ctx.state.GroupName2, m_ctx.state.GroupName3,
        m_ctx.state.GroupName4, QStringLiteral("Open Class") };
    const QString scores = QStringLiteral("  0.000  0.00  0.00");
    const QString groupLine = QString(20, QLatin1Char('M')) + scores;
    const QString openLine = QString(20, QLatin1Char('M')) + QStringLiteral(" - 999") + scores;
    for (int i = 1; i <= 5; ++i) {
        auto *heading = label(QStringLiteral("Text1Heading_%1").arg(i), headings[i - 1], results);
        heading->setAlignment(Qt::AlignCenter);
        const QString &sample = i == 5 ? openLine : groupLine;
        auto *b = new ResultsBox(sample, 5, results);
        b->setObjectName(QStringLiteral("Text1_%1").arg(i));
        b->setAccessibleName(QStringLiteral("%1 results").arg(headings[i - 1]));
        m_text1[static_cast<size_t>(i - 1)] = b;
        resultsLayout->addWidget(heading, 0, i - 1);
        resultsLayout->addWidget(b, 1, i - 1);
        resultsLayout->setColumnStretch(i - 1, int(sample.size()));
    }
    root->addWidget(results, 1);

    auto *bottom = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildDocuments());
    auto *buttons = new QHBoxLayout;
    m_cmdReCalc = button(QStringLiteral("CMDGrpRecalc"), QStringLiteral("ReCalc"),
        QStringLiteral("ONLY USE if program crashes!"), this);
    m_cmdOverAll = button(QStringLiteral("CMD_OverAll"), QStringLiteral("OverAll"),
        QStringLiteral("ONLY USE if program crashes!"), this);
    m_cmdExit = button(QStringLiteral("CMDExit"), QStringLiteral("Exit"), QString(), this);
    buttons->addWidget(m_cmdReCalc);
    buttons->addWidget(m_cmdOverAll);
    buttons->addStretch();
    buttons->addWidget(m_cmdExit);
    left->addLayout(buttons);
    bottom->addLayout(left, 1);
    m_sound = new SoundControl(m_ctx.root, nullptr, this);
    bottom->addWidget(m_sound);
    root->addLayout(bottom);
}

} // namespace hb
