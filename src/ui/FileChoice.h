#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace hb {

// Where the official saves a PDF or exports the tables: the desktop's file
// dialogs. Tests set the next choice so no dialog waits for a person.
class FileChoice {
public:
    // A file to write; empty when the official cancelled.
    static QString fileToSave(
        QWidget *parent, const QString &caption, const QString &suggested, const QString &filter);
    // A file to read; empty when the official cancelled.
    static QString fileToOpen(QWidget *parent, const QString &caption, const QString &filter);
    // A folder to write into; empty when the official cancelled.
    static QString folder(QWidget *parent, const QString &caption);

    static void setNext(const QString &path) { s_next = path; }

private:
    static std::optional<QString> s_next;
};

} // namespace hb
