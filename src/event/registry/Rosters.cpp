#include "event/registry/Rosters.h"

#include "event/registry/Entrant.h"
#include "event/registry/RebuiltFile.h"
#include "event/registry/RosterCheck.h"
#include "files/DataFiles.h"
#include "files/PrintedLine.h"
#include "files/RecordWriter.h"

namespace hb {

namespace {

bool isClassCode(long long code)
{
    return code >= 1 && code <= ClassCount;
}

} // namespace

RosterSummary summarizeRosters(const Registry &entries)
{
    RosterSummary s;
    for (const RegistryEntry &e : entries) {
        if (!isClassCode(e.groupCode)) {
            s.notes.append(QStringLiteral("Racer %1 (car %2) has group code %3, which is no group: "
                                          "the entry is kept as it is, listed in no group, "
                                          "and raced with Groups 1-4.")
                               .arg(e.name, e.carNumber)
                               .arg(e.groupCode));
            continue;
        }
        const int i = static_cast<int>(e.groupCode) - 1;
        s.boxLines[i].append(Entrant::of(e).rosterText());
        ++s.groupCount[i];
    }
    s.empty = EmptyGroups { s.groupCount[1] == 0, s.groupCount[2] == 0, s.groupCount[3] == 0,
        s.groupCount[4] == 0 };
    s.checkPasses = rosterCheckPasses(s.groupCount[0], s.groupCount[1], s.groupCount[2], s.groupCount[3]);
    return s;
}

RosterFiles composeRosterFiles(const Registry &entries, const RosterSummary &summary)
{
    RosterFiles f;
    RecordWriter texts[ClassCount];
    RecordWriter group, open;
    for (const RegistryEntry &e : entries) {
        if (isClassCode(e.groupCode)) {
            const int i = static_cast<int>(e.groupCode) - 1;
            f.nameList[i] += PrintedLine::line(e.name);
            texts[i].record({ Field::text(Entrant::of(e).rosterText()) });
        }
        RecordWriter &racers = e.groupCode == 5 ? open : group;
        racers.record({ Field::text(e.name), Field::text(e.carNumber), Field::number(e.groupCode) });
    }
    for (int i = 0; i < ClassCount; ++i)
        f.rosterText[i] = texts[i].take();
    f.groupRacers = group.take();
    f.openRacers = open.take();
    f.noGroupFlags = composeEmptyGroups(summary.empty);
    return f;
}

QString nameListFile(int classIndex)
{
    if (classIndex == 4)
        return files::openClassNameList;
    return files::groupNameList(classIndex + 1);
}

QString rosterTextFile(int classIndex)
{
    return files::groupRoster(classIndex + 1);
}

QString groupRacersFile()
{
    return files::groupRacers;
}

QString openRacersFile()
{
    return files::openClassRacers;
}

QString noGroupFlagsFile()
{
    return files::noGroupFlags;
}

RosterBuild BuildRosters(const DataRoot &root, const Registry &entries)
{
    RosterBuild build;
    build.summary = summarizeRosters(entries);
    const RosterFiles files = composeRosterFiles(entries, build.summary);
    auto write = [&](const QString &relative, const QByteArray &bytes) {
        if (Status s = writeRebuiltFile(root.data(relative), bytes); !s)
            build.problems.append(s.error());
    };
    for (int i = 0; i < ClassCount; ++i)
        write(nameListFile(i), files.nameList[i]);
    for (int i = 0; i < ClassCount; ++i)
        write(rosterTextFile(i), files.rosterText[i]);
    write(groupRacersFile(), files.groupRacers);
    write(openRacersFile(), files.openRacers);
    write(noGroupFlagsFile(), files.noGroupFlags);
    return build;
}

} // namespace hb
