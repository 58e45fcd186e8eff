#include "ui/DocumentIcon.h"

#include "ui/FileViewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>
#include <QUrl>

namespace hb {

namespace {
DocumentIcon::Opener &opener()
{
    static DocumentIcon::Opener o;
    return o;
}
} // namespace

DocumentIcon::DocumentIcon(const QString &label, const QString &path, QWidget *parent)
    : QToolButton(parent)
    , m_path(path)
{
    setText(label);
    setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setAccessibleName(label);
    setAccessibleDescription(QStringLiteral("Opens %1").arg(QFileInfo(path).fileName()));
    connect(this, &QToolButton::clicked, this, &DocumentIcon::activate);
}

void DocumentIcon::setOpener(Opener o)
{
    opener() = std::move(o);
}

FileViewer *DocumentIcon::viewer() const
{
    return m_viewer;
}

bool DocumentIcon::openWithDesktop(const QString &path)
{
    return opener() ? opener()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DocumentIcon::activate()
{
    m_lastProblem.clear();
    if (QFileInfo(m_path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        openOnDesktop();
        return;
    }
    if (m_viewer && m_viewer->path() == m_path) {
        m_viewer->reload();
    } else {
        // A window of its own, kept by the icon's window so it closes with it.
        m_viewer = new FileViewer(m_path, &DocumentIcon::openWithDesktop, window());
    }
    m_viewer->show();
    m_viewer->raise();
    m_viewer->activateWindow();
}

void DocumentIcon::openOnDesktop()
{
    QString problemText;
    if (!QFileInfo(m_path).isFile()) {
        problemText = QStringLiteral("The file \"%1\" was not found.\nIt is expected at %2")
                          .arg(QFileInfo(m_path).fileName(), QDir::toNativeSeparators(m_path));
    } else {
        if (!openWithDesktop(m_path))
            problemText = QStringLiteral("No program could be found to open %1.")
                              .arg(QDir::toNativeSeparators(m_path));
    }
    if (problemText.isEmpty())
        return;
    m_lastProblem = problemText;
    emit problem(problemText);
    if (!opener()) {
        auto *box = new QMessageBox(QMessageBox::Information, text(), problemText, QMessageBox::Ok, window());
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}

} // namespace hb
