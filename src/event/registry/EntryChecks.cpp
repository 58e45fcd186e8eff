#include "event/registry/EntryChecks.h"

#include "event/registry/NameCharacters.h"
#include "event/registry/Registry.h"
#include "files/RecordWriter.h"
#include "files/TextCodec.h"

namespace hb {

QString nameRefusal(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Type the racer's name: the Racer Name box is empty.");
    if (isDroppedOnSave(name.toUpper()))
        return QStringLiteral("A racer cannot be named \"%1\": the registry leaves out every entry named "
                              "DELETE or NO CAR, so this one would not be kept.")
            .arg(name.toUpper());
    if (holdsControlCharacter(name))
        return QStringLiteral("The name holds %1 (one often comes along when a name is pasted from a "
                              "spreadsheet): the day's files put tabs and line breaks between their "
                              "fields, so a racer's name cannot hold one. Type the name again on one line.")
            .arg(controlCharactersNamed(name));
    if (!RecordWriter::canCarry(name))
        return QStringLiteral("A racer's name cannot hold a double quote (\"); "
                              "the registry file has no way to store one.");
    if (const QString why = storeRefusal(name); !why.isEmpty())
        return why + QStringLiteral(". Please type the name with plain letters.");
    // Names are stored in upper case, and a few letters (such as \u00FF) have an
    // upper-case form outside the single-byte set.
    if (const QString why = storeRefusal(name.toUpper()); !why.isEmpty())
        return why
            + QStringLiteral(" (names are stored in capital letters). Please type the name with "
                             "plain letters.");
    return {};
}

} // namespace hb
