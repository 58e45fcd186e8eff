#include "ui/SetupWindow.h"

#include "event/day/SiteSignals.h"
#include "event/registry/ClearResults.h"
#include "event/registry/Entrant.h"
#include "event/registry/FrozenSchedule.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/LateChanges.h"
#include "event/registry/RosterCheck.h"
#include "files/Formats.h"
#include "ui/ControlNames.h"
#include "ui/DocumentIcon.h"
#include "ui/ProblemInk.h"
#include "ui/QuestionBox.h"
#include "ui/ScreenFit.h"
#include "ui/SetupEventPage.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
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
    // No accessible name of its own: a screen reader reads the text as it changes.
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

SetupWindow::SetupWindow(TrackDay &context, QWidget *parent)
    : ChildWindow(parent)
    , m_ctx(context)
    , m_editor(context.registry())
{
    setObjectName(names::setup::window);
    buildControls();

    // Load of the window.
    m_setUpTitle = QStringLiteral("  Set-Up Races:     ");
    m_dateTimeText = dateTimeText(m_ctx.clock->now());
    m_editor.setStamp(m_dateTimeText);
    refreshCaption();
    m_enterData->setEnabled(false);
    m_replace->setEnabled(false);
    m_blinkPhase = 0;
    m_groupOption[0]->setChecked(true);
    groupOptionClicked(1);
    // The configured group names head the rosters every time the window loads,
    // and again whenever the Event page changes them.
    showGroupNames();
    connect(&siteSignals(m_ctx), &SiteSignals::groupNamesChanged, this, &SetupWindow::showGroupNames);
    m_captionClock->start();
    // Start-up read the registry and rebuilt the rosters and the heat
    // schedules from it; the window shows what that load said.
    showOutcome(*m_ctx.registryLoaded());
}

void SetupWindow::buildControls()
{
    // Racer entry.
    auto *racerFrame = new QGroupBox(QStringLiteral("Enter Racer Information"), this);
    racerFrame->setObjectName(names::setup::racerFrame);
    m_racerSelector = new QComboBox(racerFrame);
    m_racerSelector->setObjectName(names::setup::racerSelector);
    m_racerSelector->setEditable(true);
    m_racerSelector->setInsertPolicy(QComboBox::NoInsert);
    m_racerSelector->setMinimumContentsLength(30);
    m_racerSelector->setAccessibleName(QStringLiteral("Racer selector"));
    m_racerSelector->setEditText(QStringLiteral("Select Name and press ENTER key"));
    m_racerSelector->installEventFilter(this);
    m_racerSelector->lineEdit()->installEventFilter(this);

    struct EntryField {
        QLineEdit *&box;
        QLatin1StringView name;
        QLatin1StringView captionName;
        QString caption;
        QString accessibleName;
    };
    const EntryField entryFields[2] = {
        { m_nameBox, names::setup::nameBox, names::setup::nameCaption, QStringLiteral("Racer Name"),
            QStringLiteral("Racer name") },
        { m_carNumberBox, names::setup::carNumberBox, names::setup::carNumberCaption,
            QStringLiteral("Car Number"), QStringLiteral("Car number") },
    };
    auto *racerGrid = new QGridLayout(racerFrame);
    racerGrid->addWidget(m_racerSelector, 0, 0, 1, 5);
    int row = 1;
    for (const EntryField &e : entryFields) {
        e.box = new QLineEdit(racerFrame);
        e.box->setObjectName(e.name);
        e.box->setAccessibleName(e.accessibleName);
        e.box->setAutoFillBackground(true);
        QLabel *caption = makeLabel(e.captionName, e.caption, racerFrame);
        caption->setBuddy(e.box);
        racerGrid->addWidget(caption, row, 0);
        racerGrid->addWidget(e.box, row, 1, 1, 4);
        connect(e.box, &QLineEdit::textChanged, this, &SetupWindow::boxTextChanged);
        ++row;
    }
    // ENTER in the name box goes on to the car number; in the car number box it enters the racer.
    connect(m_nameBox, &QLineEdit::returnPressed, m_carNumberBox, qOverload<>(&QWidget::setFocus));
    connect(m_carNumberBox, &QLineEdit::returnPressed, this, &SetupWindow::enterDataFromKeyboard);

    // Why a box turned red, or how an entry was stored, in words beside the boxes.
    m_entryNote = makeLabel(names::setup::entryNote, QString(), racerFrame);
    m_entryNote->setAccessibleDescription(QStringLiteral("Entry note"));
    m_entryNote->setWordWrap(true);
    inkAsProblem(m_entryNote);
    m_entryNote->setVisible(false);
    racerGrid->addWidget(m_entryNote, 3, 0, 1, 5);

    auto *groupChoice = new QButtonGroup(this);
    for (int n = 1; n <= 5; ++n) {
        auto *o = new QRadioButton(
            n == 5 ? QStringLiteral("OPEN") : QStringLiteral("Group%1").arg(n), racerFrame);
        o->setObjectName(names::setup::groupOption[size_t(n - 1)]);
        setBackground(o, OptionBackground);
        groupChoice->addButton(o, n);
        racerGrid->addWidget(o, 4, n - 1);
        // The checked state, not the click: a screen reader or the arrow keys check a button without one.
        connect(o, &QRadioButton::toggled, this, [this, n](bool checked) {
            if (checked)
                groupOptionClicked(n);
        });
        m_groupOption[n - 1] = o;
    }

    m_enterData = makeButton(names::setup::enterData, QStringLiteral("Enter Data"), racerFrame);
    m_replace = makeButton(names::setup::replace, QStringLiteral("Replace"), racerFrame);
    m_deleteRacer = makeButton(names::setup::deleteRacer, QStringLiteral("Delete"), racerFrame);
    m_deleteAll = makeButton(names::setup::deleteAll, QStringLiteral("Delete All Entries"), racerFrame);
    auto *racerButtons = new QHBoxLayout;
    for (QPushButton *b : { m_enterData, m_replace, m_deleteRacer, m_deleteAll })
        racerButtons->addWidget(b);
    racerGrid->addLayout(racerButtons, 5, 0, 1, 5);
    connect(m_enterData, &QPushButton::clicked, this, &SetupWindow::enterData);
    connect(m_replace, &QPushButton::clicked, this, &SetupWindow::replaceRacer);
    connect(m_deleteRacer, &QPushButton::clicked, this, &SetupWindow::deleteRacer);
    connect(m_deleteAll, &QPushButton::clicked, this, &SetupWindow::deleteAllEntries);

    // Racer and heat counts.
    auto *eventsFrame = new QGroupBox(QStringLiteral("Group Racing Events"), this);
    eventsFrame->setObjectName(names::setup::eventsFrame);
    auto *eventsGrid = new QGridLayout(eventsFrame);
    eventsGrid->addWidget(
        makeLabel(names::setup::groupsHeading, QStringLiteral("Groups 1-4"), eventsFrame), 0, 1);
    eventsGrid->addWidget(
        makeLabel(names::setup::openHeading, QStringLiteral("Open Class"), eventsFrame), 0, 2);
    eventsGrid->addWidget(makeLabel(names::setup::racersRow, QStringLiteral("Racers:"), eventsFrame), 1, 0);
    eventsGrid->addWidget(makeLabel(names::setup::eventsRow, QStringLiteral("Events:"), eventsFrame), 2, 0);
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
    m_groupRacers = countLabel(names::setup::groupRacers, QStringLiteral("Racers in Groups 1-4"), 1, 1);
    m_openRacers = countLabel(names::setup::openRacers, QStringLiteral("Racers in the Open Class"), 1, 2);
    m_groupHeats = countLabel(names::setup::groupHeats, QStringLiteral("Heats of Groups 1-4"), 2, 1);
    m_openHeats = countLabel(names::setup::openHeats, QStringLiteral("Heats of the Open Class"), 2, 2);
    m_tooFewRacers = makeLabel(names::setup::tooFewRacers, QString(), eventsFrame);
    m_tooFewRacers->setWordWrap(true);
    m_tooFewRacers->setVisible(false);
    eventsGrid->addWidget(m_tooFewRacers, 3, 0, 1, 3);

    // Document icons of the generated schedules.
    const struct {
        QLatin1StringView name;
        const char *label;
        QString file;
    } icons[4] = {
        { names::setup::groupHeatsIcon, "Group Races", groupProgramme().heatFile },
        { names::setup::openHeatsIcon, "Open Races", openClassProgramme().heatFile },
        { names::setup::groupSheetIcon, "Group Races Print", groupProgramme().laneSheet },
        { names::setup::openSheetIcon, "Open Races Print", openClassProgramme().laneSheet },
    };
    auto *iconRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_documentIcon[i]
            = new DocumentIcon(QString::fromLatin1(icons[i].label), m_ctx.root.data(icons[i].file), this);
        m_documentIcon[i]->setObjectName(icons[i].name);
        connect(m_documentIcon[i], &DocumentIcon::problem, this,
            [this](const QString &text) { showNotice({ text }); });
        iconRow->addWidget(m_documentIcon[i]);
    }

    // Rosters.
    auto *namesFrame = new QGroupBox(QStringLiteral("Group Names"), this);
    namesFrame->setObjectName(names::setup::namesFrame);
    auto *namesGrid = new QGridLayout(namesFrame);
    for (int i = 0; i < 5; ++i) {
        QLabel *heading = i < 4
            ? makeLabel(
                names::setup::groupHeading[size_t(i)], QStringLiteral("GROUP %1").arg(i + 1), namesFrame)
            : makeLabel(names::setup::openClassHeading, QStringLiteral("OPEN CLASS"), namesFrame);
        heading->setAlignment(Qt::AlignCenter);
        if (i < 4)
            m_groupHeading[i] = heading;
        m_roster[i] = new QPlainTextEdit(namesFrame);
        m_roster[i]->setObjectName(names::setup::roster[size_t(i)]);
        m_roster[i]->setReadOnly(true);
        m_roster[i]->setAccessibleName(QString::fromLatin1(RosterBoxNames[i]));
        m_roster[i]->setMinimumWidth(170);
        m_rosterCount[i] = makeLabel(names::setup::rosterCount[size_t(i)], QString(), namesFrame);
        m_rosterCount[i]->setAccessibleDescription(QString::fromLatin1(CountNames[i]));
        m_rosterCount[i]->setAlignment(Qt::AlignCenter);
        namesGrid->addWidget(heading, 0, i);
        namesGrid->addWidget(m_roster[i], 1, i);
        namesGrid->addWidget(m_rosterCount[i], 2, i);
    }

    // Notes, problems and the window's own buttons.
    m_clearResultsNote = makeLabel(names::setup::clearResultsNote,
        QStringLiteral("Note: clear race results before starting a new Racing Event!!"), this);
    m_rosterWarning = makeLabel(names::setup::rosterWarning, rosterWarningNote(), this);
    m_rosterWarning->setAccessibleDescription(QStringLiteral("Roster warning"));
    m_rosterWarning->setWordWrap(true);
    setBackground(m_rosterWarning, OptionBackground);
    m_rosterWarning->setVisible(false);
    m_notice = makeLabel(names::setup::notice, QString(), this);
    m_notice->setAccessibleDescription(QStringLiteral("Problems"));
    m_notice->setWordWrap(true);
    inkAsProblem(m_notice);
    m_notice->setVisible(false);
    m_withdrawn = makeLabel(names::setup::withdrawn, QString(), this);
    m_withdrawn->setAccessibleDescription(QStringLiteral("Withdrawn racers"));
    m_withdrawn->setWordWrap(true);
    m_withdrawn->setVisible(false);
    m_clearResults = makeButton(names::setup::clearResults, QStringLiteral("Clear Race Results"), this);
    m_clearResults->setEnabled(false); // given back by the main menu at each visit
    m_exitButton = makeButton(names::setup::exitButton, QStringLiteral("Exit"), this);
    m_redrawHeats = makeButton(names::setup::redrawHeats, QStringLiteral("Redraw Heats..."), this);
    m_redrawHeats->setToolTip(QStringLiteral("Draws the heats of a programme with recorded heats anew, "
                                             "after archiving and clearing its results"));
    connect(m_clearResults, &QPushButton::clicked, this, &SetupWindow::clearResults);
    connect(m_redrawHeats, &QPushButton::clicked, this, &SetupWindow::redrawHeats);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);

    m_captionClock = new QTimer(this);
    m_captionClock->setObjectName(names::setup::captionClock);
    m_captionClock->setInterval(1000);
    connect(m_captionClock, &QTimer::timeout, this, &SetupWindow::tickClock);
    m_warningBlink = new QTimer(this);
    m_warningBlink->setObjectName(names::setup::warningBlink);
    m_warningBlink->setInterval(500);
    connect(m_warningBlink, &QTimer::timeout, this, &SetupWindow::blinkRosterWarning);

    auto *right = new QVBoxLayout;
    right->addWidget(eventsFrame);
    right->addLayout(iconRow);
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(racerFrame, 1);
    top->addLayout(right);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_clearResultsNote, 1);
    bottom->addWidget(m_redrawHeats);
    bottom->addWidget(m_clearResults);
    bottom->addWidget(m_exitButton);
    // The racers on one page, the event's own settings on the other, so the
    // window still fits a laptop's screen.
    auto *racersPage = new QWidget;
    auto *pages = new QStackedWidget;
    pages->setObjectName(names::setup::pages);
    pages->addWidget(racersPage);
    pages->addWidget(new SetupEventPage(m_ctx));
    QPushButton *pageButton[2] = {
        makeButton(names::setup::racersPage, QStringLiteral("Racers"), this),
        makeButton(names::setup::eventPage, QStringLiteral("Event"), this),
    };
    pageButton[0]->setToolTip(QStringLiteral("The racers, their groups and the heats drawn for them"));
    pageButton[1]->setToolTip(QStringLiteral("The site texts, the group names and simulate mode"));
    auto *pageButtons = new QHBoxLayout;
    // One page at a time, by the checked state rather than the click: a
    // screen reader's Toggle checks a button without clicking it.
    auto *pageChoice = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        pageButton[i]->setCheckable(true);
        pageButton[i]->setChecked(i == 0);
        pageButtons->addWidget(pageButton[i]);
        pageChoice->addButton(pageButton[i], i);
    }
    connect(pageChoice, &QButtonGroup::idToggled, this, [pages](int page, bool checked) {
        if (checked)
            pages->setCurrentIndex(page);
    });
    pageButtons->addStretch(1);
    auto *outer = new QVBoxLayout(scrollingContent(this));
    outer->addLayout(pageButtons);
    outer->addWidget(pages);
    outer->addLayout(bottom); // Exit on both pages
    auto *layout = new QVBoxLayout(racersPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(namesFrame, 1);
    layout->addWidget(m_rosterWarning);
    layout->addWidget(m_withdrawn);
    layout->addWidget(m_notice);
}

void SetupWindow::showGroupNames()
{
    for (int g = 0; g < 4; ++g) {
        const QString name = m_ctx.site.groupNames[g];
        setLabelText(m_groupHeading[g], name);
        // The option shows the name as it is: an & would make a shortcut key of the letter after it.
        m_groupOption[g]->setText(QString(name).replace(u'&', QStringLiteral("&&")));
        m_groupOption[g]->setAccessibleName(name);
    }
}

void SetupWindow::openedFromMainMenu()
{
    m_clearResults->setEnabled(true);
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
        setBoxColour(m_nameBox, White);
        setBoxColour(m_carNumberBox, White);
    }
    showOutcome(outcome);
    showEntryNote(outcome.note);
    if (outcome.refusedBox != EntryBox::None) {
        QLineEdit *box = outcome.refusedBox == EntryBox::Name ? m_nameBox : m_carNumberBox;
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
        setLabelText(m_rosterCount[i], r.groupCount[i] > 0 ? QString::number(r.groupCount[i]) : QString());
    }
    setLabelText(m_groupRacers, QString::number(r.groups14Total()));
    setTextColour(m_groupRacers, m_editor.tooFewForGroupHeats() ? Red : PaleYellow);
    setLabelText(m_openRacers, QString::number(r.openClassCount()));
    setTextColour(m_openRacers, m_editor.tooFewForOpenHeats() ? Red : PaleYellow);

    if (r.checkPasses) {
        m_rosterWarning->setVisible(false);
        m_warningBlink->stop();
        m_exitButton->setEnabled(true);
    } else {
        if (!m_warningBlink->isActive())
            m_warningBlink->start();
        m_exitButton->setEnabled(false);
    }

    // A programme too small for a schedule has no heats; the counter says 0.
    setLabelText(m_groupHeats, QString::number(m_editor.groupHeats()));
    setLabelText(m_openHeats, QString::number(m_editor.openHeats()));
    QStringList tooFew;
    for (const QString &why :
        { tooFewRacersText(false, r.groups14Total()), tooFewRacersText(true, r.openClassCount()) })
        if (!why.isEmpty())
            tooFew << why;
    setLabelText(m_tooFewRacers, tooFew.join(u'\n'));
    m_tooFewRacers->setVisible(!tooFew.isEmpty());
    showWithdrawn();
}

void SetupWindow::showWithdrawn()
{
    // Read once for both programmes; a file that cannot be read is said here.
    const Result<QList<LateChange>> changes = readLateChanges(m_ctx.root);
    if (!changes) {
        setLabelText(m_withdrawn, changes.error().text());
        m_withdrawn->setVisible(true);
        return;
    }
    QStringList lines;
    for (const ProgrammeFiles &p : { groupProgramme(), openClassProgramme() }) {
        QStringList racers = withdrawnEntrants(*changes, p.name).values();
        racers.sort();
        if (!racers.isEmpty())
            lines << QStringLiteral("Withdrawn from %1 after racing (no place or award): %2")
                         .arg(p.name, racers.join(QStringLiteral(", ")));
    }
    setLabelText(m_withdrawn, lines.join(u'\n'));
    m_withdrawn->setVisible(!lines.isEmpty());
}

void SetupWindow::refillSelector()
{
    // The selector keeps the text the official picked or typed.
    const QString text = m_racerSelector->currentText();
    m_racerSelector->clear();
    m_racerSelector->addItems(m_editor.names());
    m_racerSelector->setCurrentIndex(-1);
    m_racerSelector->setEditText(text);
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
    if (m_enterData->isEnabled())
        enterData();
}

void SetupWindow::enterData()
{
    const EditOutcome outcome = m_editor.enter(m_nameBox->text(), m_carNumberBox->text());
    showEntryOutcome(outcome);
    if (!outcome.done())
        return;
    m_nameBox->clear();
    m_carNumberBox->clear();
    m_enterData->setEnabled(false);
    m_nameBox->setFocus(); // ready for the next racer
}

void SetupWindow::replaceRacer()
{
    // The boxes keep their text, so a second Replace changes the same racer.
    const QString name = m_nameBox->text();
    const QString car = m_carNumberBox->text();
    std::optional<QDateTime> renameAt;
    if (const auto rename = m_editor.racedRename(name, car)) {
        // "ANNA BELL - 12" -> "ANNA BELL"; the car number is named only when the name stays.
        const QString from = Entrant::parse(rename->from).name;
        const QString to = Entrant::parse(rename->to).name;
        const bool sameName = from == to;
        // No answer is the default: withdrawing him costs six make-up heats.
        enum Answer { Rename, Withdraw, Cancel };
        const int answer = QuestionBox::choose(this, QStringLiteral("REPLACE RACER"),
            QStringLiteral("Rename %1 to %2 in the heats already raced?")
                .arg(sameName ? rename->from : from, sameName ? rename->to : to),
            { QStringLiteral("Rename in his raced heats"), QStringLiteral("Withdraw (six make-up heats)"),
                QStringLiteral("Cancel") },
            Cancel);
        if (answer == Cancel)
            return;
        if (answer == Rename)
            renameAt = m_ctx.clock->now();
    }
    showEntryOutcome(m_editor.replace(name, car, renameAt));
}

void SetupWindow::deleteRacer()
{
    const QString name = m_racerSelector->currentText();
    // A racer of the registry goes only on the official's word; a text that
    // names nobody deletes nothing, so it is not asked about.
    if (m_editor.isWritable() && m_editor.names().contains(name)
        && !QuestionBox::askYesNo(
            this, QStringLiteral("DELETE RACER"), QStringLiteral("Delete %1?").arg(name)))
        return;
    const EditOutcome outcome = m_editor.remove(name);
    if (outcome.status == EditOutcome::Status::Ignored)
        return;
    showOutcome(outcome);
    showEntryNote({});
    if (!outcome.done())
        return;
    m_nameBox->clear();
    m_carNumberBox->clear();
    m_groupOption[m_editor.group() - 1]->setChecked(true);
    showGroup(m_editor.group());
}

void SetupWindow::deleteAllEntries()
{
    showNotice({});
    if (!m_editor.isWritable()) {
        showOutcome(m_editor.unwritable());
        return;
    }
    if (!QuestionBox::askYesNo(
            this, QStringLiteral("DELETE ALL ENTRIES...."), QStringLiteral("Are You Sure?")))
        return;
    showOutcome(m_editor.removeAll());
}

void SetupWindow::clearResults()
{
    showNotice({});
    // The archive is named by the moment of the question, so it is the name asked about.
    const QDateTime when = m_ctx.clock->now();
    const QString archive = clearArchiveName(m_ctx.root, when);
    const QString question = archive.isEmpty()
        ? QStringLiteral("Clear all race results? The results log is empty, so there is nothing to archive.")
        : QStringLiteral("Clear all race results? They are archived first as %1").arg(archive);
    if (!QuestionBox::askYesNo(this, QStringLiteral("CLEAR RACE RESULTS"), question))
        return;
    m_clearResults->setEnabled(false);
    Result<QString> cleared = clearRaceResults(m_ctx.root, when);
    if (!cleared) {
        showNotice({ QStringLiteral("The race results were not cleared."), cleared.error().text() });
        return;
    }
    showNotice({ cleared->isEmpty()
            ? QStringLiteral("The race results were cleared.")
            : QStringLiteral("The race results were cleared. The results log was archived as %1")
                  .arg(QDir::toNativeSeparators(*cleared)) });
}

void SetupWindow::redrawHeats()
{
    showNotice({});
    if (!m_editor.isWritable()) {
        showOutcome(m_editor.unwritable());
        return;
    }
    const QDateTime when = m_ctx.clock->now();
    QStringList said;
    bool anyFrozen = false;
    for (const ProgrammeFiles &p : { groupProgramme(), openClassProgramme() }) {
        if (!hasRecordedHeat(m_ctx.root, p))
            continue;
        anyFrozen = true;
        const QString archive = nextArchiveName(m_ctx.root, p.resultsFile, p.resultsArchive, when);
        const QString question = QStringLiteral("%1 has recorded heats. Draw its heats anew from the racers "
                                                "entered now? Its results are archived first as %2 and then "
                                                "cleared, and every heat of %1 is raced again.")
                                     .arg(p.name, archive);
        if (!QuestionBox::askYesNo(this, QStringLiteral("REDRAW HEATS"), question))
            continue;
        Result<Redrawn> redrawn = redrawProgramme(m_ctx.root, p, when, m_dateTimeText);
        if (!redrawn) {
            said << QStringLiteral("The heats of %1 were not drawn anew.").arg(p.name)
                 << redrawn.error().text();
            continue;
        }
        said << QStringLiteral(
            "The heats of %1 were drawn anew: %2 heats, every one to be raced. Its results "
            "were archived as %3 and cleared.")
                    .arg(p.name)
                    .arg(redrawn->heats)
                    .arg(QDir::toNativeSeparators(redrawn->archive));
    }
    if (!anyFrozen) {
        showNotice({ QStringLiteral("No programme has a recorded heat: the heats already follow the racers "
                                    "entered.") });
        return;
    }
    EditOutcome outcome = m_editor.load(); // the counts follow the new heats
    outcome.notice = said + outcome.notice;
    showOutcome(outcome);
}

void SetupWindow::groupOptionClicked(int group)
{
    m_editor.chooseGroup(group);
    showGroup(group);
}

void SetupWindow::showGroup(int group)
{
    resetGroupOptionColours();
    setTextColour(m_groupOption[group - 1], Yellow);
}

void SetupWindow::resetGroupOptionColours()
{
    for (QRadioButton *o : m_groupOption)
        setTextColour(o, Black);
}

void SetupWindow::boxTextChanged()
{
    m_enterData->setEnabled(true);
    m_replace->setEnabled(true);
    setBoxColour(m_nameBox, White);
}

void SetupWindow::lookUpName(const QString &selectorText)
{
    const PickedRacer picked = m_editor.pick(selectorText);
    if (picked.found) {
        m_nameBox->setText(picked.name);
        m_carNumberBox->setText(picked.carNumber);
        if (!picked.note.isEmpty())
            showEntryNote(picked.note);
        if (picked.group > 0) {
            m_groupOption[picked.group - 1]->setChecked(true);
            showGroup(picked.group);
        }
    }
    setBoxColour(m_nameBox, White);
    setBoxColour(m_carNumberBox, White);
}

bool SetupWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Every key pressed in the selector looks up the text it held before the key.
    if (event->type() == QEvent::KeyPress
        && (watched == m_racerSelector || watched == m_racerSelector->lineEdit()))
        lookUpName(m_racerSelector->currentText());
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

void SetupWindow::tickClock()
{
    m_dateTimeText = dateTimeText(m_ctx.clock->now());
    m_editor.setStamp(m_dateTimeText); // the lane sheets carry the stamp of the last tick
    refreshCaption();
}

void SetupWindow::blinkRosterWarning()
{
    if (m_blinkPhase == 0) {
        m_rosterWarning->setVisible(true);
        setTextColour(m_rosterWarning, Yellow);
        m_blinkPhase = 1;
    } else {
        setTextColour(m_rosterWarning, Black);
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
}

void SetupWindow::refreshCaption()
{
    setWindowTitle(m_setUpTitle + m_dateTimeText);
}

} // namespace hb
