#pragma once

#include <QByteArray>
#include <QString>

namespace hb {

// Composes text in printed-line form: items joined as composed, print zones of
// 14 columns (starting at 1, 15, 29, ...), column stops and blank runs; every
// line ends with CR LF.
class PrintedLine {
public:
    static constexpr int ZoneWidth = 14;

    // Appends text directly after what is on the line.
    PrintedLine &item(const QString &text);
    // Moves to the next print zone. There is always at least one blank before
    // the next item, so an item that fills its zone to the last column is
    // followed by a full zone of blanks and fields never run together.
    PrintedLine &zone();
    // Moves to column n (from 1); when the line has already passed column n the
    // line is ended and the next item starts at column n of the next line.
    PrintedLine &column(int n);
    PrintedLine &blanks(int n);
    // Ends the current line (a line with no items is an empty line).
    PrintedLine &end();

    // Everything composed so far; an unfinished line is ended first.
    QByteArray bytes() const;
    QByteArray take();

    // One finished line.
    static QByteArray line(const QString &text);

private:
    QByteArray m_done;
    QString m_line;
};

} // namespace hb
