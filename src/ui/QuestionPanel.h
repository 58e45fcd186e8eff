#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QPushButton;

namespace hb {

// A question to the official inside the race console: the reasons for it, one
// question, Yes and No. Not a modal box with an event loop of its own: the
// console's timers and the controller keep going while it waits, and the
// official answers when ready, by mouse or by keyboard (Y or Enter: yes; N:
// no; Enter on a focused No: no; the console routes Esc to No).
class QuestionPanel : public QFrame {
    Q_OBJECT
public:
    explicit QuestionPanel(QWidget *parent);

    // Shows the panel with these reasons (one a line) and the question, Yes focused.
    void ask(const QStringList &reasons, const QString &question);
    bool isOpen() const { return m_open; }
    // Closes the panel and emits answered(); nothing when it is not open.
    void answer(bool yes);

signals:
    void answered(bool yes);

private:
    void onEnter();

    QLabel *m_reasons;
    QLabel *m_question;
    QPushButton *m_yes;
    QPushButton *m_no;
    bool m_open = false;
};

} // namespace hb
