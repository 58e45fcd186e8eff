#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace hb {

// Holds a window open while it waits for the official (a question, a file
// dialog): a close that comes meanwhile (a second press of Exit, the close
// box) is kept and carried out once the hold ends and control is back in the
// main loop. So no window is closed or deleted inside the event loop of its own
// question, and the code after the question still has its window.
class WindowHold : public QObject {
public:
    // Holds the window that `asker` is in; nothing when asker is null. Made
    // with a parent, it holds for as long as the parent lives.
    explicit WindowHold(QWidget *asker, QObject *parent = nullptr);
    ~WindowHold() override;

    WindowHold(const WindowHold &) = delete;
    WindowHold &operator=(const WindowHold &) = delete;

    // The window was asked to close while held.
    bool closeWanted() const { return m_closeWanted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_closeWanted = false;
};

} // namespace hb
