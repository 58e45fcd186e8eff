/*
 * Filters the window's events from constructor to destructor, swallowing each Close and noting it
 * in a flag, so that the destructor posts a single close however many came.
 */
#include "ui/WindowHold.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace hb {

WindowHold::WindowHold(QWidget *asker, QObject *parent)
    : QObject(parent)
    , m_window(asker ? asker->window() : nullptr)
{
    if (m_window)
        m_window->installEventFilter(this);
}

WindowHold::~WindowHold()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    // The posted call carries its own QPointer, since this object is gone by then.
    if (m_closeWanted) // after the handler that asked has run to its end
        QTimer::singleShot(0, m_window.data(), [w = m_window] {
            if (w)
                w->close();
        });
}

bool WindowHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        m_closeWanted = true;
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hb
