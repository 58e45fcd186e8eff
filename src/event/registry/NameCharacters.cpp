/*
 * Finds the racers whose names hold control characters and words the messages about them. One
 * filter, withControlCharacters, serves both uses: a list of problems naming the first few racers,
 * and a single sentence on why a programme cannot be raced. The registry is only read here, and
 * one that cannot be read gives an empty answer.
 */
#include "event/registry/NameCharacters.h"

namespace hb {

namespace {

constexpr int NamedRacersMost = 5;
constexpr long long OpenClassCode = 5;

// The racers of the registry (or of one programme) whose names hold one.
Registry withControlCharacters(const Registry &entries)
{
    Registry out;
    for (const RegistryEntry &e : entries) {
        // The name is tested in upper case because that is how savedForm leaves it, so the entry
        // is judged by the name it would be saved under.
        if (!isDroppedOnSave(e.name.toUpper()) && holdsControlCharacter(e.name))
            out.push_back(e);
    }
    return out;
}

} // namespace

QStringList controlCharacterProblems(const Registry &entries)
{
    const Registry named = withControlCharacters(entries);
    QStringList lines;
    for (size_t i = 0; i < named.size() && i < size_t(NamedRacersMost); ++i) {
        const RegistryEntry &e = named[i];
        // The texts go in with one arg call, which does not search them again, so a name that
        // itself holds "%2" is shown as it stands.
        lines.append(
            QStringLiteral("Racer %1 (car %2) has %3 in the name in the registry, which the day's files "
                           "cannot carry (they put tabs and line breaks between their fields): %4 are not "
                           "raced until it is mended. In Set-Up pick the racer in the name list (the Racer "
                           "Name box shows a blank in its place), check the name and press Replace.")
                .arg(controlCharactersShown(e.name), e.carNumber, controlCharactersNamed(e.name),
                    e.groupCode == OpenClassCode ? QStringLiteral("the Open Class heats")
                                                 : QStringLiteral("Groups 1-4")));
    }
    // Signed on purpose: 3 racers give -2 and no closing line, where an unsigned size would wrap
    // to a huge count. 6 racers give 1 and 7 give 2, hence the two wordings.
    const qsizetype more = qsizetype(named.size()) - NamedRacersMost;
    if (more == 1)
        lines.append(QStringLiteral("1 more racer has a name like these; that racer is named once the ones "
                                    "above are mended."));
    else if (more > 1)
        lines.append(QStringLiteral("%1 more racers have names like these; they are named once the ones "
                                    "above are mended.")
                         .arg(more));
    return lines;
}

QStringList registryNameProblems(const DataRoot &root)
{
    const Result<RegistryRead> read = readRegistry(registryPath(root));
    if (!read)
        return {};
    return controlCharacterProblems(read->entries);
}

QString namesHoldingUpRacing(const DataRoot &root, Programme programme)
{
    const Result<RegistryRead> read = readRegistry(registryPath(root));
    if (!read)
        return {};
    const bool open = programme == Programme::OpenClass;
    Registry held;
    for (const RegistryEntry &e : withControlCharacters(read->entries)) {
        // Only code 5 counts as Open Class. Any other code, even one outside 1-4, holds up Groups
        // 1-4, which agrees with the wording in controlCharacterProblems.
        if ((e.groupCode == OpenClassCode) == open)
            held.push_back(e);
    }
    if (held.empty())
        return {};
    const QString which = open ? QStringLiteral("The Open Class") : QStringLiteral("Groups 1-4");
    QString who;
    if (held.size() == 1) {
        who = QStringLiteral("the name of racer %1 holds %2")
                  .arg(controlCharactersShown(held.front().name), controlCharactersNamed(held.front().name));
    } else {
        QStringList names;
        for (const RegistryEntry &e : held)
            names << controlCharactersShown(e.name);
        who = QStringLiteral("the names of racers %1 hold tabs or line breaks")
                  .arg(names.join(QStringLiteral(", ")));
    }
    return QStringLiteral("%1 cannot be raced yet: %2, which the day's files cannot carry. Mend the name in "
                          "Set-Up (pick the racer, check the name, press Replace), then load the programme "
                          "again.")
        .arg(which, who);
}

} // namespace hb
