#include "ui/ScreenFit.h"

#include "ui/ControlNames.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace hb {

namespace {

// A window manager tells the frame only once the window is on the screen;
// until then a title bar and thin borders are assumed.
const QMargins AssumedFrame(2, 32, 2, 2);

QMargins frameOf(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    if (outer == inner)
        return AssumedFrame;
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
}

// The room a window may take on this screen: its available area less the
// window's frame.
QSize roomFor(const QWidget *window, const QScreen *screen)
{
    return screen->availableGeometry().size().shrunkBy(frameOf(window));
}

// Sizes and places the window each time it is shown.
class ScreenFitter : public QObject {
public:
    ScreenFitter(QWidget *window, QScrollArea *area, OpeningSize opening)
        : QObject(window)
        , m_window(window)
        , m_area(area)
        , m_opening(opening)
    {
        setObjectName(names::screenFit::fitter);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            fit();
        return false;
    }

private:
    // What the controls prefer, within two thirds of the screen as Qt opens
    // a window, but never so small that the window has to scroll.
    QSize preferredSize(const QSize &room) const
    {
        const QWidget *content = m_area->widget();
        return content->sizeHint().boundedTo(room * 2 / 3).expandedTo(content->minimumSizeHint());
    }

    void fit()
    {
        const QScreen *screen = m_window->screen();
        if (!screen)
            return;
        const QSize room = roomFor(m_window, screen);
        QSize wanted = m_window->size();
        if (!m_opened) {
            m_opened = true;
            wanted = m_opening == OpeningSize::FillScreen ? room : preferredSize(room);
        }
        const QSize size = wanted.boundedTo(room).expandedTo(m_window->minimumSize());
        if (size != m_window->size())
            m_window->resize(size);

        // The whole frame stays on the screen: centred the first time, moved
        // back onto the screen when it was left partly off it.
        const QRect available = screen->availableGeometry();
        QRect outer(m_window->pos(), size.grownBy(frameOf(m_window)));
        if (!m_window->testAttribute(Qt::WA_Moved))
            outer.moveCenter(available.center());
        if (outer.right() > available.right())
            outer.moveRight(available.right());
        if (outer.bottom() > available.bottom())
            outer.moveBottom(available.bottom());
        if (outer.left() < available.left())
            outer.moveLeft(available.left());
        if (outer.top() < available.top())
            outer.moveTop(available.top());
        if (outer.topLeft() != m_window->pos())
            m_window->move(outer.topLeft());
    }

    QWidget *m_window;
    QScrollArea *m_area;
    OpeningSize m_opening;
    bool m_opened = false;
};

} // namespace

QWidget *scrollingContent(QWidget *window, OpeningSize opening)
{
    auto *area = new QScrollArea(window);
    area->setObjectName(names::screenFit::scroll);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *content = new QWidget(area);
    content->setObjectName(names::screenFit::content);
    area->setWidget(content);

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    new ScreenFitter(window, area, opening);
    return content;
}

} // namespace hb
