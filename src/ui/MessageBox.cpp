#include "ui/MessageBox.h"

#include <QMessageBox>

namespace hb {

std::optional<bool> MessageBox::s_nextAnswer;
QString MessageBox::s_lastQuestion;

bool MessageBox::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    s_lastQuestion = text;
    if (s_nextAnswer) {
        const bool answer = *s_nextAnswer;
        s_nextAnswer.reset();
        return answer;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No); // a stray ENTER must not say Yes
    return box.exec() == QMessageBox::Yes;
}

} // namespace hb
