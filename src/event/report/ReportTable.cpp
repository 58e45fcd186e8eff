/*
 * Lists a table's headings and reads the number a cell begins with.
 */
#include "event/report/ReportTable.h"

#include <QRegularExpression>

namespace hb {

QStringList ReportTable::headings() const
{
    QStringList out;
    for (const ReportColumn &c : columns)
        out << c.heading;
    return out;
}

double cellNumber(const QString &cell, bool *ok)
{
    // Only the start counts: "-1.5 s" gives -1.5, while ".5" has no leading digit and gives 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch m = leading.match(cell);
    if (ok)
        *ok = m.hasMatch();
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace hb
