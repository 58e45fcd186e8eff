#pragma once

#include "files/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace hb {

// The values of setup.ini that the official changes in Set-Up. A value left
// unset is not touched: the file keeps it as it stands.
struct SiteEdits {
    std::optional<QString> placeLine; // field 3
    std::optional<QString> unitNumber; // field 5
    std::optional<QString> regionName; // field 7
    std::array<std::optional<QString>, 4> groupNames; // fields 9, 11, 13, 15
    std::optional<bool> simulate; // field 17, written 1 for on and 2 for off

    bool any() const;
};

// Why a text cannot be a value of setup.ini: a double quote or a line break
// would end the field, and a character outside Latin-1 has no byte in the file.
// Empty when it can. what names the setting ("The place").
QString siteTextRefusal(const QString &what, const QString &text);

// setup.ini's bytes with the edited values in their fields. Every other byte
// stays as it is: the labels, the unedited values with their quotes and
// blanks, the line ends, and whatever follows the seventeenth field. A file
// short of fields gets the missing ones appended in the seeded form, with the
// values a short file stands for, so that it then holds all seventeen.
// Text goes in quoted, simulate mode bare; the caller has refused texts that
// siteTextRefusal() turns down.
QByteArray editSiteConfig(const QByteArray &bytes, const SiteEdits &edits);

// Puts the edits into the setup.ini at path, written whole through the
// atomic writer, and only when a byte changes; a missing file is made. The
// file is read as every reader takes it: one a text editor saved as UTF-8 is
// first rewritten in Latin-1, which notices is told. True when the file was
// rewritten.
Result<bool> saveSiteEdits(const QString &path, const SiteEdits &edits, QStringList *notices);

} // namespace hb
