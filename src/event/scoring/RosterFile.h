#pragma once

#include "files/Result.h"

#include <QString>
#include <QStringList>

namespace hb {

// A roster file (SetUp/Group11.dat ... Group55.dat): one quoted roster text per
// line - name, " - ", car number as typed - in roster order.
struct Roster {
    QStringList names;
    QStringList problems; // lines that could not be read, in plain words
};

// A missing roster is an error: the roster build writes every one of them.
Result<Roster> readRoster(const QString &path);
Roster parseRoster(const QByteArray &bytes, const QString &path);

} // namespace hb
