#include "ui/FileChoice.h"

#include "files/DataFiles.h"
#include "files/DataRoot.h"
#include "ui/ControlNames.h"
#include "ui/WindowHold.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace hb {

namespace {

QString &dataFolder()
{
    static QString folder;
    return folder;
}

QString &settingsPath()
{
    static QString path;
    return path;
}

const QString LastFolderKey = QStringLiteral("lastFolder");

void remember(const QString &folder)
{
    if (settingsPath().isEmpty())
        return;
    // QSettings writes the file whole through a temporary file and a rename.
    QSettings ini(settingsPath(), QSettings::IniFormat);
    ini.setValue(LastFolderKey, folder);
}

QString runDialog(QFileDialog &dialog, QWidget *parent)
{
    dialog.setObjectName(names::fileChoice::dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    const WindowHold hold(parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

void FileChoice::useDataRoot(const DataRoot &root)
{
    dataFolder() = root.data(QString());
    settingsPath() = root.data(files::fileDialogSettings);
}

QString FileChoice::startFolder()
{
    if (!settingsPath().isEmpty()) {
        const QString last = QSettings(settingsPath(), QSettings::IniFormat).value(LastFolderKey).toString();
        if (!last.isEmpty() && QFileInfo(last).isDir())
            return last;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    if (!dataFolder().isEmpty() && QFileInfo(dataFolder()).isDir())
        return QDir::cleanPath(dataFolder());
    return QDir::homePath();
}

QString FileChoice::fileToSave(
    QWidget *parent, const QString &caption, const QString &suggestedName, const QString &filter)
{
    const auto dialog = std::make_unique<QFileDialog>(nullptr, caption, startFolder(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(suggestedName);
    const QString path = runDialog(*dialog, parent);
    if (!path.isEmpty())
        remember(QFileInfo(path).absolutePath());
    return path;
}

QString FileChoice::fileToOpen(QWidget *parent, const QString &caption, const QString &filter)
{
    const auto dialog = std::make_unique<QFileDialog>(nullptr, caption, startFolder(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QString path = runDialog(*dialog, parent);
    if (!path.isEmpty())
        remember(QFileInfo(path).absolutePath());
    return path;
}

QString FileChoice::folder(QWidget *parent, const QString &caption)
{
    const auto dialog = std::make_unique<QFileDialog>(nullptr, caption, startFolder());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const QString path = runDialog(*dialog, parent);
    if (!path.isEmpty())
        remember(QFileInfo(path).absoluteFilePath());
    return path;
}

} // namespace hb
