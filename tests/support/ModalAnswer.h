#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMessageBox;

namespace hb::test {

// Answers the next question box that shows, on the real box: a timer set before
// the press that asks finds it (QApplication::activeModalWidget()) once it is
// showing and clicks the button with the given caption ("Yes" matches "&Yes").
// `meanwhile` runs while the box shows, before the click: a second press of
// the official's that arrives under the question. Declare it before the press:
//     BoxAnswer answer(QStringLiteral("Yes"));
//     click(window, names::setup::clearResults);
//     EXPECT_EQ(answer.text(), ...);
class BoxAnswer {
public:
    explicit BoxAnswer(QString button, std::function<void()> meanwhile = {});
    // Answers with the Escape key rather than a button.
    static inline const QString EscapeKey = QStringLiteral("<Escape>");
    ~BoxAnswer(); // fails the test when no box showed

    bool shown() const { return m_shown; }
    const QString &title() const { return m_title; }
    const QString &text() const { return m_text; }
    // The captions of its buttons, '&' left out, and of the default one (empty when none).
    const QStringList &buttons() const { return m_buttons; }
    const QString &defaultButton() const { return m_default; }

    // For a box that comes after a later event: runs the loop until it was answered.
    bool waitAnswered(int timeoutMs = 5000);

private:
    void look();

    QString m_button;
    std::function<void()> m_meanwhile;
    QTimer m_look;
    bool m_shown = false;
    QString m_title;
    QString m_text;
    QStringList m_buttons;
    QString m_default;
};

// Answers the next file dialog that shows with `path` (a file to save or a
// folder), as the official would type it and press the dialog's button; an
// empty path cancels it. startFolder() is where the dialog opened.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(QString path);
    ~FileDialogAnswer(); // fails the test when no dialog showed

    bool shown() const { return m_shown; }
    const QString &startFolder() const { return m_startFolder; }

private:
    void look();

    QString m_path;
    QTimer m_look;
    bool m_shown = false;
    QString m_startFolder;
};

} // namespace hb::test
