#pragma once

#include <QByteArray>
#include <QString>

namespace hb {

// The data files hold single-byte text (Latin-1). A character outside that set
// has no byte: writers check storeRefusal() first, since encodeText() can only
// put a "?" in its place.
QByteArray encodeText(const QString &text);
QString decodeText(const QByteArray &bytes);
// True when every character of the text has a single-byte form.
bool isSingleByteText(const QString &text);
// Why the text cannot be stored, in plain words ("... cannot be stored: the
// character X is not in the files' character set"); empty when it can.
QString storeRefusal(const QString &text);

} // namespace hb
