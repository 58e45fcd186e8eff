#pragma once

#include <QString>

namespace hb {

// Why a typed racer name cannot be stored, in plain words; empty when it can.
// The registry is single-byte text in quoted fields, so a double quote or a
// character without a single-byte upper-case form cannot be carried.
QString nameRefusal(const QString &name);

// The car number box holds a number: optional blanks and sign, digits with at
// most one decimal point. An empty box does not.
bool isCarNumber(const QString &text);

} // namespace hb
