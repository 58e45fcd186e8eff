#pragma once

#include <QToolButton>

#include <functional>

namespace hb {

// A labelled icon bound to one file; activating it opens the file with the
// desktop's viewer. A missing file gets a plain word saying where it was expected.
class DocumentIcon : public QToolButton {
    Q_OBJECT
public:
    using Opener = std::function<bool(const QString &path)>;

    DocumentIcon(const QString &label, const QString &path, QWidget *parent = nullptr);

    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    // The last problem shown, empty when the last activation worked.
    const QString &lastProblem() const { return m_lastProblem; }

    // Replaces the desktop opener for every icon (tests); an empty function restores it.
    static void setOpener(Opener opener);

signals:
    void problem(const QString &text);

private:
    void activate();
    QString m_path;
    QString m_lastProblem;
};

} // namespace hb
