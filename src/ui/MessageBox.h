#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace hb {

// The one question the program asks (Yes/No). Tests set the next answer so the
// box never waits for a person.
class MessageBox {
public:
    static bool askYesNo(QWidget *parent, const QString &title, const QString &text);
    static void setNextAnswer(bool yes) { s_nextAnswer = yes; }
    static const QString &lastQuestion() { return s_lastQuestion; }

private:
    static std::optional<bool> s_nextAnswer;
    static QString s_lastQuestion;
};

} // namespace hb
