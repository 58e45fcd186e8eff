#pragma once

#include <QString>

class QWidget;

namespace hb {

class DataRoot;

// Where the official saves a PDF or exports the tables. The dialogs open in the
// folder chosen last (kept in data/system), else the documents folder, else
// the data folder; they belong to no window, and the window that asks is held
// open until the dialog is answered.
class FileChoice {
public:
    // The data folder the dialogs fall back on and remember in; set at start.
    static void useDataRoot(const DataRoot &root);

    // A file to write; empty when the official cancelled. `suggestedName` is
    // a file name without a folder.
    static QString fileToSave(
        QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter);
    // A file to read; empty when the official cancelled.
    static QString fileToOpen(QWidget *parent, const QString &caption, const QString &filter);
    // A folder to write into; empty when the official cancelled.
    static QString folder(QWidget *parent, const QString &caption);

    // The folder the next dialog opens in.
    static QString startFolder();
};

} // namespace hb
