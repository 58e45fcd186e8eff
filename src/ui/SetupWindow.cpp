#include "ui/SetupWindow.h"

#include "event/registry/ClearResults.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/RosterCheck.h"
#include "files/Formats.h"
#include "ui/DocumentIcon.h"
#include "ui/MessageBox.h"
#include "ui/ScreenFit.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hb {

namespace {

const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor PaleYellow(255, 255, 128);
const QColor Black(0, 0, 0);
// Backgrounds on which both colours of a caption stay readable.
const QColor OptionBackground(128, 128, 128);
const QColor CountBackground(0, 0, 0);

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour); // what buttons fill with
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // names and group names come from files
    l->setAccessibleName(text);
    return l;
}

QPushButton *makeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

const char *const RosterBoxNames[]
    = { "Group 1 roster", "Group 2 roster", "Group 3 roster", "Group 4 roster", "Open Class roster" };
const char *const CountNames[] = { "Group 1 racer count", "Group 2 racer count", "Group 3 racer count",
    "Group 4 racer count", "Open Class racer count" };

} // namespace

SetupWindow::SetupWindow(AppContext &context, QWidget *parent)
    : ChildWindow(parent)
    , m_ctx(context)
    , m_editor(context.root)
{
    setObjectName(QStringLiteral("FRMSU"));
    buildControls();

    // Load of the window.
    m_setUpTitle = QStringLiteral("  Set-Up Races:     ");
    m_dateTimeText = dateTimeText(m_ctx.clock->now());
    m_editor.setStamp(m_dateTimeText);
    refreshCaption();
    m_cmdEnterData->setEnabled(false);
    m_cmdReplace->setEnabled(false);
    m_blinkPhase = 0;
    m_option[0]->setChecked(true);
    groupOptionClicked(1);
    // The configured group names head the rosters every time the window loads.
    for (int g = 0; g < 4; ++g)
        setLabelText(m_heading[g], m_ctx.state.groupName(g + 1));
    m_timer1->start();
    // The load rebuilds the rosters and the heat schedules; building the
    // schedules a second time here would write the same files again.
    showOutcome(m_editor.load());
}

void SetupWindow::buildControls()
{
    // Racer entry.
    auto *racerFrame = new QGroupBox(QStringLiteral("Enter Racer Information"), this);
    racerFrame->setObjectName(QStringLiteral("EnterRacerInformation"));
    m_combo1 = new QComboBox(racerFrame);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->setMinimumContentsLength(30);
    m_combo1->setAccessibleName(QStringLiteral("Racer selector"));
    m_combo1->setEditText(QStringLiteral("Select Name and press ENTER key"));
    m_combo1->installEventFilter(this);
    m_combo1->lineEdit()->installEventFilter(this);

    const QString captions[2] = { QStringLiteral("Racer Name"), QStringLiteral("Car Number") };
    const QString boxNames[2] = { QStringLiteral("Racer name"), QStringLiteral("Car number") };
    auto *racerGrid = new QGridLayout(racerFrame);
    racerGrid->addWidget(m_combo1, 0, 0, 1, 5);
    for (int i = 0; i < 2; ++i) {
        m_text1[i] = new QLineEdit(racerFrame);
        m_text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text1[i]->setAccessibleName(boxNames[i]);
        m_text1[i]->setAutoFillBackground(true);
        QLabel *caption
            = makeLabel(i == 0 ? QStringLiteral("RacerNameLabel") : QStringLiteral("CarNumberLabel"),
                captions[i], racerFrame);
        caption->setBuddy(m_text1[i]);
        racerGrid->addWidget(caption, i + 1, 0);
        racerGrid->addWidget(m_text1[i], i + 1, 1, 1, 4);
        connect(m_text1[i], &QLineEdit::textChanged, this, &SetupWindow::boxTextChanged);
    }
    // ENTER in the name box goes on to the car number; in the car number box it enters the racer.
    connect(m_text1[0], &QLineEdit::returnPressed, m_text1[1], qOverload<>(&QWidget::setFocus));
    connect(m_text1[1], &QLineEdit::returnPressed, this, &SetupWindow::enterDataFromKeyboard);

    // Why a box turned red, or how an entry was stored, in words beside the boxes.
    m_entryNote = makeLabel(QStringLiteral("EntryNote"), QString(), racerFrame);
    m_entryNote->setAccessibleDescription(QStringLiteral("Entry note"));
    m_entryNote->setWordWrap(true);
    setTextColour(m_entryNote, QColor(160, 0, 0));
    m_entryNote->setVisible(false);
    racerGrid->addWidget(m_entryNote, 3, 0, 1, 5);

    auto *groupChoice = new QButtonGroup(this);
    for (int n = 1; n <= 5; ++n) {
        auto *o = new QRadioButton(
            n == 5 ? QStringLiteral("OPEN") : QStringLiteral("Group%1").arg(n), racerFrame);
        o->setObjectName(QStringLiteral("Option%1").arg(n));
        setBackground(o, OptionBackground);
        groupChoice->addButton(o, n);
        racerGrid->addWidget(o, 4, n - 1);
        // The checked state, not the click: a screen reader or the arrow keys check a button without one.
        connect(o, &QRadioButton::toggled, this, [this, n](bool checked) {
            if (checked)
                groupOptionClicked(n);
        });
        m_option[n - 1] = o;
    }

    m_cmdEnterData = makeButton(QStringLiteral("CMDEnterData"), QStringLiteral("Enter Data"), racerFrame);
    m_cmdReplace = makeButton(QStringLiteral("CMDReplace"), QStringLiteral("Replace"), racerFrame);
    m_cmdDel = makeButton(QStringLiteral("CMDDel"), QStringLiteral("Delete"), racerFrame);
    m_cmdDeleteAll
        = makeButton(QStringLiteral("CMDDeleteAll"), QStringLiteral("Delete All Entries"), racerFrame);
    auto *racerButtons = new QHBoxLayout;
    for (QPushButton *b : { m_cmdEnterData, m_cmdReplace, m_cmdDel, m_cmdDeleteAll })
        racerButtons->addWidget(b);
    racerGrid->addLayout(racerButtons, 5, 0, 1, 5);
    connect(m_cmdEnterData, &QPushButton::clicked, this, &SetupWindow::enterData);
    connect(m_cmdReplace, &QPushButton::clicked, this, &SetupWindow::replaceRacer);
    connect(m_cmdDel, &QPushButton::clicked, this, &SetupWindow::deleteRacer);
    connect(m_cmdDeleteAll, &QPushButton::clicked, this, &SetupWindow::deleteAllEntries);

    // Racer and heat counts.
    auto *eventsFrame = new QGroupBox(QStringLiteral("Group Racing Events"), this);
    eventsFrame->setObjectName(QStringLiteral("GroupRacingEvents"));
    auto *eventsGrid = new QGridLayout(eventsFrame);
    eventsGrid->addWidget(
        makeLabel(QStringLiteral("GroupsHeading"), QStringLiteral("Groups 1-4"), eventsFrame), 0, 1);
    eventsGrid->addWidget(
        makeLabel(QStringLiteral("OpenHeading"), QStringLiteral("Open Class"), eventsFrame), 0, 2);
    eventsGrid->addWidget(
        makeLabel(QStringLiteral("RacersRow"), QStringLiteral("Racers:"), eventsFrame), 1, 0);
    eventsGrid->addWidget(
        makeLabel(QStringLiteral("EventsRow"), QStringLiteral("Events:"), eventsFrame), 2, 0);
    auto countLabel = [&](const QString &name, const QString &description, int row, int column) {
        QLabel *l = makeLabel(name, QStringLiteral("0"), eventsFrame);
        l->setAccessibleDescription(description);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(60);
        setBackground(l, CountBackground);
        setTextColour(l, White);
        eventsGrid->addWidget(l, row, column);
        return l;
    };
    m_label16 = countLabel(QStringLiteral("Label16"), QStringLiteral("Racers in Groups 1-4"), 1, 1);
    m_label17 = countLabel(QStringLiteral("Label17"), QStringLiteral("Racers in the Open Class"), 1, 2);
    m_label10 = countLabel(QStringLiteral("Label10"), QStringLiteral("Heats of Groups 1-4"), 2, 1);
    m_label18 = countLabel(QStringLiteral("Label18"), QStringLiteral("Heats of the Open Class"), 2, 2);

    // Document icons of the generated schedules.
    const struct {
        const char *name;
        const char *label;
        QString file;
    } icons[4] = {
        { "OLE6", "Group Races", groupProgramme().heatFile },
        { "OLE7", "Open Races", openClassProgramme().heatFile },
        { "OLE1", "Group Races Print", groupProgramme().laneSheet },
        { "OLE2", "Open Races Print", openClassProgramme().laneSheet },
    };
    auto *iconRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_ole[i]
            = new DocumentIcon(QString::fromLatin1(icons[i].label), m_ctx.root.data(icons[i].file), this);
        m_ole[i]->setObjectName(QString::fromLatin1(icons[i].name));
        connect(
            m_ole[i], &DocumentIcon::problem, this, [this](const QString &text) { showNotice({ text }); });
        iconRow->addWidget(m_ole[i]);
    }

    // Rosters.
    auto *namesFrame = new QGroupBox(QStringLiteral("Group Names"), this);
    namesFrame->setObjectName(QStringLiteral("GroupNames"));
    auto *namesGrid = new QGridLayout(namesFrame);
    for (int i = 0; i < 5; ++i) {
        QLabel *heading = i < 4
            ? makeLabel(
                QStringLiteral("Label%1").arg(21 + i), QStringLiteral("GROUP %1").arg(i + 1), namesFrame)
            : makeLabel(QStringLiteral("OpenClassHeading"), QStringLiteral("OPEN CLASS"), namesFrame);
        heading->setAlignment(Qt::AlignCenter);
        if (i < 4)
            m_heading[i] = heading;
        m_roster[i] = new QPlainTextEdit(namesFrame);
        m_roster[i]->setObjectName(QStringLiteral("Text%1").arg(11 + i));
        m_roster[i]->setReadOnly(true);
        m_roster[i]->setAccessibleName(QString::fromLatin1(RosterBoxNames[i]));
        m_roster[i]->setMinimumWidth(170);
        m_count[i] = makeLabel(QStringLiteral("Label%1").arg(11 + i), QString(), namesFrame);
        m_count[i]->setAccessibleDescription(QString::fromLatin1(CountNames[i]));
        m_count[i]->setAlignment(Qt::AlignCenter);
        namesGrid->addWidget(heading, 0, i);
        namesGrid->addWidget(m_roster[i], 1, i);
        namesGrid->addWidget(m_count[i], 2, i);
    }

    // Notes, problems and the window's own buttons.
    m_label7 = makeLabel(QStringLiteral("Label7"),
        QStringLiteral("Note: clear race results before starting a new Racing Event!!"), this);
    m_label8 = makeLabel(QStringLiteral("Label8"), rosterWarningNote(), this);
    m_label8->setAccessibleDescription(QStringLiteral("Roster warning"));
    m_label8->setWordWrap(true);
    setBackground(m_label8, OptionBackground);
    m_label8->setVisible(false);
    m_notice = makeLabel(QStringLiteral("SetupNotice"), QString(), this);
    m_notice->setAccessibleDescription(QStringLiteral("Problems"));
    m_notice->setWordWrap(true);
    setTextColour(m_notice, QColor(160, 0, 0));
    m_notice->setVisible(false);
    m_cmdCRR = makeButton(QStringLiteral("CMDCRR"), QStringLiteral("Clear Race Results"), this);
    m_cmdCRR->setEnabled(false); // given back by the main menu at each visit
    m_cmdExit = makeButton(QStringLiteral("CMDExit"), QStringLiteral("Exit"), this);
    connect(m_cmdCRR, &QPushButton::clicked, this, &SetupWindow::clearResults);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &SetupWindow::timer1Tick);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(500);
    connect(m_timer2, &QTimer::timeout, this, &SetupWindow::timer2Tick);

    auto *right = new QVBoxLayout;
    right->addWidget(eventsFrame);
    right->addLayout(iconRow);
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(racerFrame, 1);
    top->addLayout(right);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_label7, 1);
    bottom->addWidget(m_cmdCRR);
    bottom->addWidget(m_cmdExit);
    auto *layout = new QVBoxLayout(scrollingContent(this));
    layout->addLayout(top);
    layout->addWidget(namesFrame, 1);
    layout->addWidget(m_label8);
    layout->addWidget(m_notice);
    layout->addLayout(bottom);
}

void SetupWindow::openedFromMainMenu()
{
    m_cmdCRR->setEnabled(true);
}

// ---- Showing what the registry editor says ----

void SetupWindow::showOutcome(const EditOutcome &outcome)
{
    if (outcome.status == EditOutcome::Status::Ignored)
        return;
    if (outcome.listChanged)
        refillSelector();
    if (outcome.rebuilt)
        showRebuilt();
    showNotice(outcome.notice); // the notices speak of the last action only
}

void SetupWindow::showEntryOutcome(const EditOutcome &outcome)
{
    if (outcome.done()) {
        setBoxColour(m_text1[0], White);
        setBoxColour(m_text1[1], White);
    }
    showOutcome(outcome);
    showEntryNote(outcome.note);
    if (outcome.refusedBox != EntryBox::None) {
        QLineEdit *box = outcome.refusedBox == EntryBox::Name ? m_text1[0] : m_text1[1];
        setBoxColour(box, Red);
        box->setFocus();
    }
}

void SetupWindow::showRebuilt()
{
    const RosterSummary &r = m_editor.rosters();
    for (int i = 0; i < ClassCount; ++i) {
        m_roster[i]->setPlainText(r.boxLines[i].join(u'\n'));
        // A count label shows a number only once its group has a racer.
        setLabelText(m_count[i], r.groupCount[i] > 0 ? QString::number(r.groupCount[i]) : QString());
    }
    setLabelText(m_label16, QString::number(r.groups14Total()));
    setTextColour(m_label16, m_editor.tooFewForGroupHeats() ? Red : PaleYellow);
    setLabelText(m_label17, QString::number(r.openClassCount()));
    setTextColour(m_label17, m_editor.tooFewForOpenHeats() ? Red : PaleYellow);

    if (r.checkPasses) {
        m_label8->setVisible(false);
        m_timer2->stop();
        m_cmdExit->setEnabled(true);
    } else {
        if (!m_timer2->isActive())
            m_timer2->start();
        m_cmdExit->setEnabled(false);
    }

    RaceState &s = m_ctx.state;
    s.NoGroup2 = r.NoGroup2;
    s.NoGroup3 = r.NoGroup3;
    s.NoGroup4 = r.NoGroup4;
    s.NoGroup5 = r.NoGroup5;

    // A programme too small for a schedule has no heats; the counter says 0.
    setLabelText(m_label10, QString::number(m_editor.groupHeats()));
    setLabelText(m_label18, QString::number(m_editor.openHeats()));
}

void SetupWindow::refillSelector()
{
    // The selector keeps the text the official picked or typed.
    const QString text = m_combo1->currentText();
    m_combo1->clear();
    m_combo1->addItems(m_editor.names());
    m_combo1->setCurrentIndex(-1);
    m_combo1->setEditText(text);
}

void SetupWindow::showNotice(const QStringList &lines)
{
    setLabelText(m_notice, lines.join(u'\n'));
    m_notice->setVisible(!lines.isEmpty());
}

void SetupWindow::showEntryNote(const QString &text)
{
    setLabelText(m_entryNote, text);
    m_entryNote->setVisible(!text.isEmpty());
}

// ---- Handlers ----

void SetupWindow::enterDataFromKeyboard()
{
    if (m_cmdEnterData->isEnabled())
        enterData();
}

void SetupWindow::enterData()
{
    const EditOutcome outcome = m_editor.enter(m_text1[0]->text(), m_text1[1]->text());
    showEntryOutcome(outcome);
    if (!outcome.done())
        return;
    m_text1[0]->clear();
    m_text1[1]->clear();
    m_cmdEnterData->setEnabled(false);
    m_text1[0]->setFocus(); // ready for the next racer
}

void SetupWindow::replaceRacer()
{
    // The boxes keep their text, so a second Replace changes the same racer.
    showEntryOutcome(m_editor.replace(m_text1[0]->text(), m_text1[1]->text()));
}

void SetupWindow::deleteRacer()
{
    const EditOutcome outcome = m_editor.remove(m_combo1->currentText());
    if (outcome.status == EditOutcome::Status::Ignored)
        return;
    showOutcome(outcome);
    showEntryNote({});
    if (!outcome.done())
        return;
    m_text1[0]->clear();
    m_text1[1]->clear();
    m_option[m_editor.group() - 1]->setChecked(true);
    showGroup(m_editor.group());
}

void SetupWindow::deleteAllEntries()
{
    showNotice({});
    if (!m_editor.isWritable()) {
        showOutcome(m_editor.unwritable());
        return;
    }
    if (!MessageBox::askYesNo(
            this, QStringLiteral("DELETE ALL ENTRIES...."), QStringLiteral("Are You Sure?")))
        return;
    showOutcome(m_editor.removeAll());
}

void SetupWindow::clearResults()
{
    m_cmdCRR->setEnabled(false);
    showNotice({});
    Result<QString> cleared = clearRaceResults(m_ctx.root, m_ctx.clock->now());
    if (!cleared)
        showNotice({ QStringLiteral("The race results were not cleared."), cleared.error().text() });
}

void SetupWindow::groupOptionClicked(int group)
{
    m_editor.chooseGroup(group);
    showGroup(group);
}

void SetupWindow::showGroup(int group)
{
    ResetGroupOptionColors();
    setTextColour(m_option[group - 1], Yellow);
}

void SetupWindow::ResetGroupOptionColors()
{
    for (QRadioButton *o : m_option)
        setTextColour(o, Black);
}

void SetupWindow::boxTextChanged()
{
    m_cmdEnterData->setEnabled(true);
    m_cmdReplace->setEnabled(true);
    setBoxColour(m_text1[0], White);
}

void SetupWindow::lookUpName(const QString &selectorText)
{
    const PickedRacer picked = m_editor.pick(selectorText);
    if (picked.found) {
        m_text1[0]->setText(picked.name);
        m_text1[1]->setText(picked.carNumber);
        if (picked.group > 0) {
            m_option[picked.group - 1]->setChecked(true);
            showGroup(picked.group);
        }
    }
    setBoxColour(m_text1[0], White);
    setBoxColour(m_text1[1], White);
}

bool SetupWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Every key pressed in the selector looks up the text it held before the key.
    if (event->type() == QEvent::KeyPress && (watched == m_combo1 || watched == m_combo1->lineEdit()))
        lookUpName(m_combo1->currentText());
    return ChildWindow::eventFilter(watched, event);
}

void SetupWindow::keyPressEvent(QKeyEvent *event)
{
    // ENTER presses the focused button, as SPACE does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto *button = qobject_cast<QAbstractButton *>(focusWidget());
        if (button && button->isEnabled() && button->isVisible()) {
            button->click();
            return;
        }
    }
    ChildWindow::keyPressEvent(event);
}

void SetupWindow::timer1Tick()
{
    m_dateTimeText = dateTimeText(m_ctx.clock->now());
    m_editor.setStamp(m_dateTimeText); // the lane sheets carry the stamp of the last tick
    refreshCaption();
}

void SetupWindow::timer2Tick()
{
    if (m_blinkPhase == 0) {
        m_label8->setVisible(true);
        setTextColour(m_label8, Yellow);
        m_blinkPhase = 1;
    } else {
        setTextColour(m_label8, Black);
        m_blinkPhase = 0;
    }
}

void SetupWindow::closeEvent(QCloseEvent *event)
{
    const RegistryEditor::Leaving leaving = m_editor.leave();
    showOutcome(leaving.save);
    if (!leaving.mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    emit left();
    deleteLater();
}

// ---- Small helpers ----

void SetupWindow::setBoxColour(QLineEdit *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

void SetupWindow::setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

void SetupWindow::refreshCaption()
{
    setWindowTitle(m_setUpTitle + m_dateTimeText);
}

} // namespace hb
