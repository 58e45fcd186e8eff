#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QShortcut;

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
    // The same with named choices (at most four) instead of Yes and No: no
    // choice is the default and Y, N and Esc choose nothing; a choice is
    // clicked, reached with Tab and pressed with Enter or Space, or taken with
    // Alt and its letter (named in its tooltip).
    void askChoices(const QStringList &reasons, const QString &question, const QStringList &choices);
    // The lanes to race again: a box to tick for each lane (lanes 1 to 3,
    // with its entrant; a lane without a racer cannot be ticked), "Race these
    // lanes" and "Back".
    void askLanes(const QStringList &reasons, const std::array<QString, 3> &entrants);
    bool isOpen() const { return m_open; }
    bool askingChoices() const { return m_open && m_mode != Mode::YesNo; }
    // Closes the panel and emits answered(); nothing when it is not open or
    // asks named choices or lanes.
    void answer(bool yes);
    // Esc: No to a yes-or-no question, Back from the lanes; nothing on named choices.
    void escape();

signals:
    void answered(bool yes);
    // The index of the named choice taken.
    void chosen(int choice);
    // The lanes ticked (lanes 1 to 3), or Back.
    void lanesChosen(const std::array<bool, 3> &lanes);
    void lanesBack();

private:
    enum class Mode { YesNo, Choices, Lanes };
    void onEnter();
    void show(Mode mode, const QStringList &reasons, const QString &question);
    void close();

    QLabel *m_reasons;
    QLabel *m_question;
    QPushButton *m_yes;
    QPushButton *m_no;
    QList<QPushButton *> m_choices;
    QList<QShortcut *> m_choiceKeys; // Alt and a letter of each choice
    std::array<QCheckBox *, 3> m_lanes {};
    QPushButton *m_raceLanes;
    QPushButton *m_back;
    Mode m_mode = Mode::YesNo;
    bool m_open = false;
};

} // namespace hb
