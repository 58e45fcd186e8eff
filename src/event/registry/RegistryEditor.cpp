#include "event/registry/RegistryEditor.h"

#include "event/registry/CarNumber.h"
#include "event/registry/Entrant.h"
#include "event/registry/EntryChecks.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/NameCharacters.h"
#include "event/registry/RacedRename.h"
#include "event/registry/RegistryLoad.h"
#include "files/Formats.h"
#include "files/TextFile.h"

#include <QDir>

namespace hb {

RegistryEditor::RegistryEditor(const DataRoot &root)
    : m_root(root)
    , m_path(registryPath(root))
{
}

EditOutcome RegistryEditor::load()
{
    EditOutcome out;
    out.listChanged = true;
    Result<SetupView> view = LoadRegistry(m_root, m_path, m_stamp);
    if (!view) {
        // Nothing may be saved over a registry that could not be read.
        m_readable = false;
        m_registry.clear();
        out.status = EditOutcome::Status::Unwritable;
        out.notice = { view.error().text(),
            QStringLiteral("The racers cannot be shown or changed, and the rosters and heat "
                           "schedules were left as they were. Close this window, put the "
                           "registry file right and open the window again.") };
        return out;
    }
    m_readable = true;
    out.status = EditOutcome::Status::Done;
    out.rebuilt = true;
    out.notice = adopt(std::move(view.value()));
    return out;
}

QStringList RegistryEditor::adopt(SetupView &&view)
{
    m_registry = std::move(view.registry);
    m_rosters = std::move(view.rosters);
    m_groupHeats = view.groupHeats;
    m_openHeats = view.openHeats;
    return std::move(view.problems);
}

EditOutcome RegistryEditor::save()
{
    EditOutcome out;
    out.status = EditOutcome::Status::Done;
    out.listChanged = true;
    Result<SetupView> view = SaveRegistry(m_root, m_path, m_registry, m_stamp);
    if (!view) {
        // The change stays in memory and goes to the file with the next save.
        m_registry = savedForm(m_registry);
        out.notice = { view.error().text(),
            QStringLiteral("The registry was not saved, so the rosters and heat schedules were "
                           "not rebuilt. The racers on this window are kept and will be saved "
                           "with the next change.") };
        return out;
    }
    out.rebuilt = true;
    out.notice = adopt(std::move(view.value()));
    return out;
}

EditOutcome RegistryEditor::unwritable() const
{
    EditOutcome out;
    out.status = EditOutcome::Status::Unwritable;
    out.notice = { QStringLiteral("The registry file could not be read when this window was loaded, so "
                                  "nothing is changed from here. Close this window, put %1 right and "
                                  "open the window again.")
                       .arg(QDir::toNativeSeparators(m_path)) };
    return out;
}

EditOutcome RegistryEditor::refusal(EntryBox box, const QString &why) const
{
    EditOutcome out;
    out.status = EditOutcome::Status::Refused;
    out.refusedBox = box;
    out.note = why;
    return out;
}

bool RegistryEditor::pickIsCurrent() const
{
    return m_pickedIndex >= 0 && static_cast<size_t>(m_pickedIndex) < m_registry.size()
        && m_registry[static_cast<size_t>(m_pickedIndex)].name == m_pickedName;
}

bool RegistryEditor::nameTakenByAnother(const QString &name, int except) const
{
    const QString upper = name.toUpper();
    for (size_t i = 0; i < m_registry.size(); ++i) {
        if (static_cast<int>(i) != except && m_registry[i].name.toUpper() == upper)
            return true;
    }
    return false;
}

namespace {
QString joinedNote(const QString &a, const QString &b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : a + u' ' + b;
}
} // namespace

QString RegistryEditor::carNumberShared(const QString &stored, int exceptIndex) const
{
    // As the heats, the audience display and the phone page show it ("012" is 12).
    const QString shown = formatHash(textToNumber(stored));
    if (shown.isEmpty())
        return {};
    QStringList others;
    for (size_t i = 0; i < m_registry.size(); ++i) {
        const RegistryEntry &e = m_registry[i];
        if (int(i) != exceptIndex && !isDroppedOnSave(e.name)
            && formatHash(textToNumber(e.carNumber)) == shown)
            others << e.name;
    }
    if (others.isEmpty())
        return {};
    return QStringLiteral(
        "Car %1 is also %2's: the heats, the audience display and the phone page tell racers "
        "by their cars, so give each racer a number of his own.")
        .arg(shown, others.join(QStringLiteral("'s and ")));
}

EditOutcome RegistryEditor::enter(const QString &typed, const QString &carNumber)
{
    // A pasted name brings blanks, tabs or a line break at its ends.
    const QString name = typed.trimmed();
    if (!m_readable)
        return unwritable();
    const QString nothing = QStringLiteral("Nothing was entered.");
    if (const QString why = nameRefusal(name); !why.isEmpty())
        return refusal(EntryBox::Name, why + u' ' + nothing);
    if (m_registry.size() >= static_cast<size_t>(RegistryCapacity)) {
        return refusal(EntryBox::Name,
            QStringLiteral("The registry is full: it holds %1 racers, the most it "
                           "can take. Delete a racer before entering another.")
                .arg(m_registry.size()));
    }
    if (nameTakenByAnother(name, -1)) {
        return refusal(EntryBox::Name,
            QStringLiteral("A racer named %1 is already entered; give this racer "
                           "another name. %2")
                .arg(name.toUpper(), nothing));
    }
    const CarNumberEntry car = readCarNumber(carNumber);
    if (!car.accepted())
        return refusal(EntryBox::CarNumber, car.refusal + u' ' + nothing);
    const QString sharedCar = carNumberShared(car.stored, -1);
    m_registry.push_back({ name.toUpper(), car.stored, m_group });
    EditOutcome out = save();
    out.note = joinedNote(car.note, sharedCar);
    return out;
}

PickedRacer RegistryEditor::pick(const QString &selectorText)
{
    // Every match is taken in turn, so the last one wins.
    PickedRacer picked;
    for (size_t i = 0; i < m_registry.size(); ++i) {
        const RegistryEntry &e = m_registry[i];
        if (e.name != selectorText)
            continue;
        picked.found = true;
        picked.name = selectorText;
        // Read as it stands, but offered for the mend without what the files cannot carry.
        if (holdsControlCharacter(e.name)) {
            picked.name = controlCharactersAsBlanks(e.name);
            picked.note = QStringLiteral("This racer's name holds %1, which the day's files cannot carry: "
                                         "the Racer Name box shows a blank in its place. Check the name "
                                         "and press Replace to store it so.")
                              .arg(controlCharactersNamed(e.name));
        } else {
            picked.note.clear();
        }
        picked.carNumber = e.carNumber;
        if (e.groupCode >= 1 && e.groupCode <= 5) {
            picked.group = static_cast<int>(e.groupCode);
            m_group = picked.group;
        }
        m_pickedIndex = static_cast<int>(i);
        m_pickedName = e.name;
    }
    return picked;
}

std::optional<RegistryEditor::RacedRename> RegistryEditor::racedRename(
    const QString &typed, const QString &carNumber) const
{
    const QString name = typed.trimmed();
    if (!m_readable || !pickIsCurrent() || !nameRefusal(name).isEmpty()
        || nameTakenByAnother(name, m_pickedIndex))
        return std::nullopt;
    const CarNumberEntry car = readCarNumber(carNumber);
    if (!car.accepted())
        return std::nullopt;
    const RegistryEntry &was = m_registry[static_cast<size_t>(m_pickedIndex)];
    // Open Class racers (group 5) and Groups 1-4 racers race in different programmes.
    if ((was.groupCode == 5) != (m_group == 5))
        return std::nullopt;
    RacedRename rename { Entrant::of(was).heatText(), Entrant { name.toUpper(), car.stored }.heatText() };
    if (rename.from == rename.to || frozenProgrammesWith(m_root, rename.from).isEmpty())
        return std::nullopt;
    return rename;
}

EditOutcome RegistryEditor::replace(
    const QString &typed, const QString &carNumber, const std::optional<QDateTime> &renameRacedAt)
{
    const QString name = typed.trimmed();
    if (!m_readable)
        return unwritable();
    // Only the racer picked in the selector, and only while it is still where it was.
    if (!pickIsCurrent()) {
        return refusal(EntryBox::Name,
            QStringLiteral("Pick the racer to replace in the name list and press ENTER "
                           "first."));
    }
    const QString nothing = QStringLiteral("Nothing was changed.");
    if (const QString why = nameRefusal(name); !why.isEmpty())
        return refusal(EntryBox::Name, why + u' ' + nothing);
    if (nameTakenByAnother(name, m_pickedIndex)) {
        return refusal(EntryBox::Name,
            QStringLiteral("Another racer is already named %1. %2").arg(name.toUpper(), nothing));
    }
    const CarNumberEntry car = readCarNumber(carNumber);
    if (!car.accepted())
        return refusal(EntryBox::CarNumber, car.refusal + u' ' + nothing);
    QStringList renamed;
    if (renameRacedAt) {
        if (const std::optional<RacedRename> rename = racedRename(name, carNumber)) {
            Result<QStringList> done
                = renameRacedEntrant(m_root, rename->from, rename->to, *renameRacedAt, m_stamp);
            if (!done) {
                EditOutcome out;
                out.status = EditOutcome::Status::Done;
                out.notice = { done.error().text(), QStringLiteral("Nothing was changed.") };
                return out;
            }
            renamed = *done;
        }
    }
    const QString sharedCar = carNumberShared(car.stored, m_pickedIndex);
    m_registry[static_cast<size_t>(m_pickedIndex)] = { name, car.stored, m_group };
    // The saved form of the name is what the position holds from now on.
    m_pickedName = name.toUpper();
    EditOutcome out = save();
    out.note = joinedNote(car.note, sharedCar);
    out.notice = renamed + out.notice;
    return out;
}

EditOutcome RegistryEditor::remove(const QString &selectorText)
{
    if (selectorText.isEmpty())
        return {};
    if (!m_readable)
        return unwritable();
    EditOutcome out;
    out.status = EditOutcome::Status::Done;
    for (RegistryEntry &e : m_registry) {
        if (e.name == selectorText) {
            e.name = deletedMark();
            out = save();
            break;
        }
    }
    m_group = 1;
    return out;
}

EditOutcome RegistryEditor::removeAll()
{
    if (!m_readable)
        return unwritable();
    m_registry.clear();
    return save();
}

RegistryEditor::Leaving RegistryEditor::leave()
{
    Leaving leaving;
    if (!m_readable)
        return leaving;
    leaving.save = save();
    if (leaving.save.rebuilt)
        return leaving;
    // Leave only when the file already holds every racer in memory.
    Result<QByteArray> onDisk = readFile(m_path);
    if (!onDisk || *onDisk != composeRegistry(m_registry)) {
        leaving.mayClose = false;
        leaving.save.notice.append(
            QStringLiteral("The window stays open so that no racer is lost; close it again "
                           "once the registry can be saved."));
    }
    return leaving;
}

QStringList RegistryEditor::names() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_registry.size()));
    for (const RegistryEntry &e : m_registry)
        names.append(e.name);
    return names;
}

bool RegistryEditor::tooFewForGroupHeats() const
{
    return m_rosters.groups14Total() < MinScheduleRacers;
}

bool RegistryEditor::tooFewForOpenHeats() const
{
    return m_rosters.openClassCount() < MinScheduleRacers;
}

} // namespace hb
