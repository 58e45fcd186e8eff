#pragma once

#include <QPointer>
#include <QToolButton>

#include <functional>

namespace hb {

class FileViewer;

// A labelled icon bound to one file. A text file opens in Heatboard's own
// viewer (which says so when the file is missing); a PDF (the manual) opens
// with the desktop's viewer, and a missing one gets a plain word saying where
// it was expected.
class DocumentIcon : public QToolButton {
    Q_OBJECT
public:
    using Opener = std::function<bool(const QString &path)>;

    DocumentIcon(const QString &label, const QString &path, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    // The last problem shown, empty when the last activation worked.
    const QString &lastProblem() const { return m_lastProblem; }
    // The viewer the icon opened last, while it is open.
    FileViewer *viewer() const;

    // Replaces the desktop opener for every icon and viewer (tests); an empty
    // function restores it.
    static void setOpener(Opener opener);
    // How the desktop opens a file (or the replacement tests set).
    static bool openWithDesktop(const QString &path);

signals:
    void problem(const QString &text);

private:
    void activate();
    void openOnDesktop();
    QString m_path;
    QString m_lastProblem;
    QPointer<FileViewer> m_viewer;
};

} // namespace hb
