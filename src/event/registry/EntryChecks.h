#pragma once

#include <QString>

namespace hb {

// Why a typed racer name cannot be stored, in plain words; empty when it can.
// A name that is blank, or is "DELETE" or "NO CAR" in any case, would be left
// out of the registry by its next save. The registry is single-byte text in
// quoted fields, so a double quote or a character without a single-byte
// upper-case form cannot be carried either, nor a tab or a line break, which
// the day's files put between their fields. The editor trims a typed name
// before it asks.
QString nameRefusal(const QString &name);

} // namespace hb
