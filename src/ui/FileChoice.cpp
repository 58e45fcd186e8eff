#include "ui/FileChoice.h"

#include <QFileDialog>

namespace hb {

std::optional<QString> FileChoice::s_next;

QString FileChoice::fileToSave(
    QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    if (s_next) {
        const QString path = *s_next;
        s_next.reset();
        return path;
    }
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString FileChoice::fileToOpen(QWidget *parent, const QString &caption, const QString &filter)
{
    if (s_next) {
        const QString path = *s_next;
        s_next.reset();
        return path;
    }
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString FileChoice::folder(QWidget *parent, const QString &caption)
{
    if (s_next) {
        const QString path = *s_next;
        s_next.reset();
        return path;
    }
    return QFileDialog::getExistingDirectory(parent, caption);
}

} // namespace hb
