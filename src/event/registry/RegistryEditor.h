#pragma once

#include "event/registry/Registry.h"
#include "event/registry/RegistryLoad.h"
#include "event/registry/Rosters.h"
#include "files/DataRoot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace hb {

// The two boxes a racer is typed into.
enum class EntryBox { None, Name, CarNumber };

// What one change of the registry came to, for the set-up window to show.
struct EditOutcome {
    enum class Status {
        Ignored, // nothing to do: the window shows nothing new
        Unwritable, // the registry could not be read at load: only the notice speaks
        Refused, // a box holds what cannot be stored; refusedBox and note say which and why
        Done, // carried out (a racer stored, replaced or deleted, or nobody matched)
    };
    Status status = Status::Ignored;
    EntryBox refusedBox = EntryBox::None; // the box to turn red
    QString note; // why the box is refused, or how the entry was stored; empty when nothing
    QStringList notice; // problems of the action, in plain words; empty when none
    bool listChanged = false; // the racers changed: the name selector is filled again
    bool rebuilt = false; // saved, and the rosters, counts and heats rebuilt from the file

    bool done() const { return status == Status::Done; }
};

// A racer found by the name picked in the selector.
struct PickedRacer {
    bool found = false;
    QString name;
    QString carNumber;
    int group = 0; // 1-5; 0 when no match had a group code of a group
    QString note; // what the official should know about the name shown (plain words)
};

// The set-up window's rules for entering, replacing and deleting racers. Every
// change goes to the registry file at once and rebuilds the rosters and heat
// schedules; the editor keeps what the window shows (the racers, the counts)
// and answers each action with an outcome in plain words.
class RegistryEditor {
public:
    explicit RegistryEditor(const DataRoot &root);

    // The date and time the rebuilt lane sheets carry.
    void setStamp(const QString &dateTimeText) { m_stamp = dateTimeText; }

    // Reads the registry and rebuilds everything derived from it. A registry
    // that cannot be read is never saved over while the editor lives.
    EditOutcome load();

    // The group a new or replaced racer goes to (1-4 Groups, 5 Open Class).
    void chooseGroup(int group) { m_group = group; }
    int group() const { return m_group; }

    // Adds a racer under the chosen group; the name is trimmed and stored in
    // capital letters, the car number in its plain form.
    EditOutcome enter(const QString &name, const QString &carNumber);
    // Finds the racer named exactly so (the last one when several are) and
    // makes it the one Replace changes. A name holding a tab or a line break
    // is offered with a blank in its place, with a note saying so.
    PickedRacer pick(const QString &selectorText);
    // What Replace would rename in heats already raced: the picked racer's
    // entrant text now ("ANNA BELL - 12") and after ("ANNA BELLE - 12"), when
    // only his name or car number changes (he stays in his programme) and a
    // programme with a recorded heat names him. Empty otherwise.
    struct RacedRename {
        QString from;
        QString to;
    };
    std::optional<RacedRename> racedRename(const QString &name, const QString &carNumber) const;
    // Overwrites the picked racer, only while it is still where it was picked.
    // With renameRacedAt his heats already raced are renamed first (see
    // renameRacedEntrant; archive copies stamped then), so they stay his;
    // without it he counts as withdrawn and entered anew.
    EditOutcome replace(
        const QString &name, const QString &carNumber, const std::optional<QDateTime> &renameRacedAt = {});
    // Deletes the first racer named exactly so; an empty text does nothing.
    // Afterwards Group 1 is chosen again.
    EditOutcome remove(const QString &selectorText);
    // Deletes every racer (the window asks first).
    EditOutcome removeAll();

    // Saves before the window closes. It may close when the save was made or
    // the file already holds every racer; otherwise it stays so nobody is lost.
    struct Leaving {
        bool mayClose = true;
        EditOutcome save;
    };
    Leaving leave();

    bool isWritable() const { return m_readable; }
    // Why nothing may be changed; only while the registry is unwritable.
    EditOutcome unwritable() const;

    const QString &path() const { return m_path; }
    QStringList names() const;
    const RosterSummary &rosters() const { return m_rosters; }
    // Fewer racers than the smallest heat schedule takes.
    bool tooFewForGroupHeats() const;
    bool tooFewForOpenHeats() const;
    int groupHeats() const { return m_groupHeats; }
    int openHeats() const { return m_openHeats; }

private:
    EditOutcome save();
    // Takes what a load or save rebuilt; gives back its problems.
    QStringList adopt(SetupView &&view);
    EditOutcome refusal(EntryBox box, const QString &why) const;
    // The warning for a car number another racer (not the one at exceptIndex) has; empty when none.
    QString carNumberShared(const QString &stored, int exceptIndex) const;
    bool pickIsCurrent() const;
    bool nameTakenByAnother(const QString &name, int except) const;

    DataRoot m_root;
    QString m_path;
    QString m_stamp;
    Registry m_registry;
    bool m_readable = true;
    int m_group = 1;
    int m_pickedIndex = -1; // position last picked; -1 when none
    QString m_pickedName; // the name at that position when it was picked
    RosterSummary m_rosters;
    int m_groupHeats = 0;
    int m_openHeats = 0;
};

} // namespace hb
