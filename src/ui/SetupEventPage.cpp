/*
 * Builds a form over the event settings, fills it from the settings in effect, and on Save turns
 * the whole form into a plan that may be refused, may change nothing, or may need a question
 * answered before the file is written. EventSettings carries the data both ways: showInEffect()
 * puts it into the boxes and wanted() reads it back, so a field added to one must be added to the
 * other. The page keeps no copy of the settings, so undoing is simply filling the boxes again.
 * Every way out of save() leaves a note under the form.
 */
#include "ui/SetupEventPage.h"

#include "event/PortInUse.h"
#include "ui/ClubLogoBox.h"
#include "ui/ControlNames.h"
#include "ui/QuestionBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

namespace {

// Room for what officials write; a longer text from the file is shown whole.
constexpr int SiteTextLength = 60;
constexpr int GroupNameLength = 24;

QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    // Left to itself, QLabel would guess the format and could draw such a text as markup.
    l->setTextFormat(Qt::PlainText); // the texts come from setup.ini and the command line
    return l;
}

QLineEdit *textBox(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

// The limit goes first, because QLineEdit cuts a text that is longer than its limit. With room for
// 24, a name of 30 characters raises the limit to 30, while one of 10 leaves it at 24. The limit
// is worked out again at each fill.
void showText(QLineEdit *box, const QString &text, int room)
{
    box->setMaxLength(qMax(room, int(text.size()))); // never cut what the file holds
    box->setText(text);
}

// Race Control is open while its window is on the screen; one left by its
// Exit button stays loaded, hidden, for the rest of the day.
bool raceControlOpen()
{
    // The console is found by its object name, so the page needs no pointer to it. Qt counts a
    // minimised window as visible, so a minimised console still counts as open.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == names::console::window && w->isVisible())
            return true;
    }
    return false;
}

} // namespace

SetupEventPage::SetupEventPage(TrackDay &context, QWidget *parent)
    : QWidget(parent)
    , m_ctx(context)
{
    setObjectName(names::setup::eventSettings);

    auto *site = new QGroupBox(QStringLiteral("Site"), this);
    site->setObjectName(names::setup::siteFrame);
    auto *siteForm = new QFormLayout(site);
    // Each row refers to a member pointer, so the loop below sets m_place, m_unitNumber and
    // m_region through f.box. The const covers the table, not the pointers it refers to.
    const struct {
        QLineEdit *&box;
        QLatin1StringView name;
        QLatin1StringView captionName;
        const char *caption;
        const char *accessible;
    } siteFields[] = {
        { m_place, names::setup::placeBox, names::setup::placeCaption, "Place:", "Place" },
        { m_unitNumber, names::setup::unitNumberBox, names::setup::unitNumberCaption,
            "Unit number (OUTPOST#):", "Unit number" },
        { m_region, names::setup::regionBox, names::setup::regionCaption, "Region:", "Region" },
    };
    for (const auto &f : siteFields) {
        f.box = textBox(f.name, QString::fromLatin1(f.accessible), site);
        QLabel *caption = plainLabel(f.captionName, QString::fromLatin1(f.caption), site);
        caption->setBuddy(f.box);
        siteForm->addRow(caption, f.box);
    }

    auto *groups = new QGroupBox(QStringLiteral("Group Names"), this);
    groups->setObjectName(names::setup::groupNamesFrame);
    auto *groupForm = new QFormLayout(groups);
    for (size_t g = 0; g < 4; ++g) {
        m_groupName[g]
            = textBox(names::setup::groupNameBox[g], QStringLiteral("Name of Group %1").arg(g + 1), groups);
        QLabel *caption
            = plainLabel(names::setup::groupNameCaption[g], QStringLiteral("Group %1:").arg(g + 1), groups);
        caption->setBuddy(m_groupName[g]);
        groupForm->addRow(caption, m_groupName[g]);
    }

    m_simulate = new QCheckBox(
        QStringLiteral("Simulate mode: the console's simulator stands in for the track controller"), this);
    m_simulate->setObjectName(names::setup::simulateMode);
    m_port = plainLabel(names::setup::portInUse, QString(), this);
    m_port->setWordWrap(true);
    m_port->setAccessibleDescription(QStringLiteral("Track controller port"));
    m_note = plainLabel(names::setup::eventNote, QString(), this);
    m_note->setWordWrap(true);
    m_note->setAccessibleDescription(QStringLiteral("Event settings note"));
    m_note->setVisible(false);

    m_save = new QPushButton(QStringLiteral("Save Event Settings"), this);
    m_save->setObjectName(names::setup::saveEvent);
    m_revert = new QPushButton(QStringLiteral("Undo Changes"), this);
    m_revert->setObjectName(names::setup::revertEvent);
    m_revert->setToolTip(QStringLiteral("Shows the settings in effect again"));
    connect(m_save, &QPushButton::clicked, this, &SetupEventPage::save);
    // Drops whatever was typed since the last fill and clears the note, which spoke of an earlier
    // Save. Nothing is written.
    connect(m_revert, &QPushButton::clicked, this, [this] {
        showInEffect();
        showNote({});
    });

    auto *logo = new ClubLogoBox(m_ctx.root, this);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(site, 3);
    boxes->addWidget(groups, 2);
    boxes->addWidget(logo, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_revert);
    buttons->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(boxes);
    layout->addWidget(m_simulate);
    layout->addWidget(m_port);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    layout->addStretch();

    // Must stay after the building of the controls, since it writes into the boxes, the check box
    // and the port label.
    showInEffect();
}

// Overwrites what stands in the boxes. So it runs at the start, on Undo Changes and after a
// successful save, but not when save() gives up: the official's text then stays to be corrected.
void SetupEventPage::showInEffect()
{
    const EventSettings s = eventSettingsInEffect(m_ctx);
    showText(m_place, s.placeLine, SiteTextLength);
    showText(m_unitNumber, s.unitNumber, SiteTextLength);
    showText(m_region, s.regionName, SiteTextLength);
    for (size_t g = 0; g < 4; ++g)
        showText(m_groupName[g], s.groupNames[g], GroupNameLength);
    m_simulate->setChecked(s.simulate);
    m_port->setText(QStringLiteral("Track controller port: %1. --port on the command line and the Control "
                                   "Panel's timer settings come before setup.ini; a change is used from the "
                                   "next start.")
                        .arg(portInUseWords(m_ctx)));
}

// Takes the texts as typed, untrimmed. The port is not part of it, as the page only shows it.
EventSettings SetupEventPage::wanted() const
{
    EventSettings s;
    s.placeLine = m_place->text();
    s.unitNumber = m_unitNumber->text();
    s.regionName = m_region->text();
    for (size_t g = 0; g < 4; ++g)
        s.groupNames[g] = m_groupName[g]->text();
    s.simulate = m_simulate->isChecked();
    return s;
}

void SetupEventPage::save()
{
    // Whether Race Control is open is looked up at each press of Save, because it can open or
    // close while this page is up.
    const EventSettingsPlan plan = planEventSettings(m_ctx, wanted(), raceControlOpen());
    if (!plan.refusal.isEmpty()) {
        showNote({ QStringLiteral("Nothing was saved."), plan.refusal });
        return;
    }
    if (plan.nothingChanged()) {
        showNote({ QStringLiteral("Nothing to save: these are the settings in effect.") });
        return;
    }
    // The question comes up only if the plan lists standings files. A No leaves the new names in
    // the boxes, unsaved.
    if (!plan.standingsWithOldNames.isEmpty() && !askAboutStandings(plan.standingsWithOldNames)) {
        showNote({ QStringLiteral("Nothing was saved: the group names stay as they are.") });
        return;
    }
    const Result<QStringList> saved = saveEventSettings(m_ctx, plan);
    if (!saved) {
        showNote({ QStringLiteral("Nothing was saved."), saved.error().text() });
        return;
    }
    showInEffect();
    // A successful save returns lines of its own, which follow the first one in the note.
    showNote(QStringList { QStringLiteral("The event settings were saved in setup.ini and are in effect.") }
        + *saved);
}

bool SetupEventPage::askAboutStandings(const QStringList &files)
{
    return QuestionBox::askYesNo(this, QStringLiteral("GROUP NAMES"),
        QStringLiteral("The standings already written in %1 carry the group names as they are now, and keep "
                       "them until the standings are written again. Change the group names now?")
            .arg(files.join(QStringLiteral(", "))));
}

// An empty list empties the note and hides it, so it takes no room in the layout. The accessible
// name is set along with the text, since a name left from an earlier note would be read out
// instead.
void SetupEventPage::showNote(const QStringList &lines)
{
    m_note->setText(lines.join(u'\n'));
    m_note->setAccessibleName(m_note->text());
    m_note->setVisible(!lines.isEmpty());
}

} // namespace hb
