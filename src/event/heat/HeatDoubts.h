#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace hb {

// What makes a finished heat need the official's word before it is recorded.
// The console notes each doubt as it comes up during the heat (the link to the
// controller dropped, ...); a heat that ends with doubts is recorded only when
// the official says so. Each kind of doubt is listed once, with the words it
// was first noted with, in the order the kinds came up.
class HeatDoubts {
public:
    // START RACE: a new heat has no doubts.
    void clear() { m_doubts.clear(); }
    void note(const QString &kind, const QString &reason);
    bool any() const { return !m_doubts.isEmpty(); }
    bool has(const QString &kind) const;
    // The reasons, for the official, in the order their kinds came up.
    QStringList reasons() const;

    // The one question asked about a heat with doubts.
    static QString question();
    // The link to the controller failed while the heat ran; clock: the race
    // clock's reading then.
    static QString linkDropped(const QString &device, const QString &clock);

private:
    QList<QPair<QString, QString>> m_doubts;
};

} // namespace hb
