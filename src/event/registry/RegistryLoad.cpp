#include "event/registry/RegistryLoad.h"

#include "event/registry/CarNumber.h"
#include "event/registry/HeatSchedule.h"
#include "event/registry/NameCharacters.h"

namespace hb {

Result<SetupView> LoadRegistry(const DataRoot &root, const QString &path, const QString &dateTimeText)
{
    Result<RegistryRead> read = readRegistry(path);
    if (!read)
        return read.error();
    SetupView view;
    view.registry = std::move(read.value().entries);
    view.problems = std::move(read.value().notes);
    // Named at every load, so a hand-written number is corrected before racing.
    view.problems += carNumberProblems(view.registry);
    view.problems += controlCharacterProblems(view.registry);

    RosterBuild rosters = BuildRosters(root, view.registry);
    view.rosters = std::move(rosters.summary);
    view.problems += view.rosters.notes;
    for (const Error &e : rosters.problems)
        view.problems.append(e.text());

    const HeatCounts heats = BuildHeatSchedules(root, dateTimeText);
    view.groupHeats = heats.groupHeats;
    view.openHeats = heats.openHeats;
    for (const Error &e : heats.problems)
        view.problems.append(e.text());
    view.problems += heats.notes;
    return view;
}

Result<SetupView> SaveRegistry(
    const DataRoot &root, const QString &path, const Registry &entries, const QString &dateTimeText)
{
    if (Status s = writeRegistry(path, entries); !s)
        return s.error();
    return LoadRegistry(root, path, dateTimeText);
}

} // namespace hb
