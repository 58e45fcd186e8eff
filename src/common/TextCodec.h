#pragma once

#include <QByteArray>
#include <QString>

namespace hb {

// The data files hold single-byte text (Latin-1).
QByteArray encodeText(const QString &text);
QString decodeText(const QByteArray &bytes);
// True when every character of the text has a single-byte form.
bool isSingleByteText(const QString &text);

} // namespace hb
