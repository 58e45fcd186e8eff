#pragma once

#include <QString>
#include <QStringList>

namespace hb {

// A data file read for reading only: as Heatboard wrote it (single-byte,
// CR LF) or as a text editor left it (UTF-8, with or without a byte-order
// mark). Nothing is rewritten, unlike the readers that go on to use the file.
struct ViewedFile {
    QString path;
    QStringList lines; // without their line ends
    QString problem; // why there is nothing to show, in plain words; empty when read
    QString note; // what the official should know about what is shown (only its start, empty)
    bool missing = false;
};

ViewedFile readForViewing(const QString &path);

// What the file viewer shows, bounded whatever the file holds: at most
// ViewerBytes from its start (a huge file is shown in part, and note says so)
// and lines cut at ViewerLineChars; note says so too, and names an empty file.
constexpr qint64 ViewerBytes = 4LL * 1024 * 1024;
constexpr int ViewerLineChars = 1000;
ViewedFile readStartForViewing(const QString &path);
// The lines of file content, whichever form it is in.
QStringList viewedLines(const QByteArray &raw);

} // namespace hb
