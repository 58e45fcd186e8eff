#include "ui/QuestionBox.h"

#include "ui/ControlNames.h"
#include "ui/WindowHold.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <memory>

namespace hb {

namespace {

// A box of its own: a window that goes away cannot take it along.
std::unique_ptr<QMessageBox> makeBox(const QString &title, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text, QMessageBox::NoButton);
    box->setObjectName(names::questionBox::box);
    box->setTextFormat(Qt::PlainText); // names in questions come from files
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

// Over the asking window, as a box it owned would be, and inside its screen.
void placeOver(QMessageBox &box, QWidget *asker)
{
    if (!asker)
        return;
    QWidget *window = asker->window();
    box.adjustSize();
    QRect r = box.frameGeometry();
    r.moveCenter(window->frameGeometry().center());
    if (QScreen *screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        r.moveLeft(std::clamp(r.left(), room.left(), std::max(room.left(), room.right() - r.width())));
        r.moveTop(std::clamp(r.top(), room.top(), std::max(room.top(), room.bottom() - r.height())));
    }
    box.move(r.topLeft());
    box.winId();
    if (box.windowHandle() && window->windowHandle())
        box.windowHandle()->setTransientParent(window->windowHandle());
}

void run(QMessageBox &box, QWidget *asker)
{
    const WindowHold hold(asker);
    placeOver(box, asker);
    box.exec();
}

} // namespace

bool QuestionBox::askYesNo(QWidget *asker, const QString &title, const QString &text)
{
    const auto box = makeBox(title, text);
    QPushButton *yes = box->addButton(QMessageBox::Yes);
    QPushButton *no = box->addButton(QMessageBox::No);
    yes->setObjectName(names::questionBox::yes);
    no->setObjectName(names::questionBox::no);
    box->setDefaultButton(no); // a stray ENTER must not say Yes
    box->setEscapeButton(no);
    run(*box, asker);
    return box->clickedButton() == yes;
}

int QuestionBox::choose(
    QWidget *asker, const QString &title, const QString &text, const QStringList &buttons, int escapeIndex)
{
    const auto box = makeBox(title, text);
    QList<QPushButton *> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QPushButton *b = box->addButton(buttons[i], QMessageBox::ActionRole);
        b->setObjectName(names::questionBox::choice[size_t(std::min<qsizetype>(i, 2))]);
        b->setAutoDefault(false); // ENTER presses nothing: each answer is chosen
        b->setDefault(false);
        added.append(b);
    }
    if (escapeIndex >= 0 && escapeIndex < added.size())
        box->setEscapeButton(added[escapeIndex]);
    run(*box, asker);
    const int index = int(added.indexOf(qobject_cast<QPushButton *>(box->clickedButton())));
    return index < 0 ? escapeIndex : index;
}

} // namespace hb
