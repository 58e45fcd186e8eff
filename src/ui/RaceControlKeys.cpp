// The race console's keys: F5 presses START RACE and Esc presses CANCEL, each
// only when that button could be pressed by mouse, so a key never does what
// the button's own rules refuse. Space presses only the focused button (Qt's
// own rule), so a stray key cannot start a heat.

#include "ui/RaceControlWindow.h"

#include "ui/ControlNames.h"
#include "ui/QuestionPanel.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace hb {

void RaceControlWindow::buildKeys()
{
    const auto key
        = [this](const QString &name, const QKeySequence &sequence, void (RaceControlWindow::*handler)()) {
              auto *s = new QShortcut(sequence, this);
              s->setObjectName(name);
              s->setContext(Qt::WindowShortcut);
              s->setAutoRepeat(false);
              connect(s, &QShortcut::activated, this, handler);
          };
    key(names::console::startRaceKey, QKeySequence(Qt::Key_F5), &RaceControlWindow::onStartRaceKey);
    key(names::console::cancelKey, QKeySequence(Qt::Key_Escape), &RaceControlWindow::onEscapeKey);
}

void RaceControlWindow::pressIfAvailable(QPushButton *button)
{
    if (button->isEnabled() && button->isVisible())
        button->click();
}

void RaceControlWindow::onStartRaceKey()
{
    pressIfAvailable(m_startRace);
}

void RaceControlWindow::onEscapeKey()
{
    // An open question comes first: Esc answers it No.
    if (m_question->isOpen())
        m_question->escape();
    else
        pressIfAvailable(m_cancel);
}

} // namespace hb
