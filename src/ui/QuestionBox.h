#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace hb {

// The questions the windows put to the official. Each is a box of its own that
// no window owns, and the asking window is held open until the box is answered
// (ui/WindowHold.h): a window closed meanwhile closes after the answer.
class QuestionBox {
public:
    // Yes or No; No is the default, so a stray ENTER does not say Yes.
    static bool askYesNo(QWidget *asker, const QString &title, const QString &text);

    // One of `buttons`, by index, with no default (ENTER answers nothing);
    // Escape or the box's close button answer `escapeIndex`.
    static int choose(QWidget *asker, const QString &title, const QString &text, const QStringList &buttons,
        int escapeIndex);
};

} // namespace hb
