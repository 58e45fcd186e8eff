#include "ui/ScreenFit.h"

#include "ui/ControlNames.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace hb {

namespace {

// A window manager tells the frame only once the window is on the screen;
// until then a title bar and thin borders are assumed.
const QMargins AssumedFrame(2, 32, 2, 2);

// Below this a console's text is too small to read at arm's length: the window scrolls instead.
constexpr qreal SmallestPoints = 6.5;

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
        area->widget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            fit();
        else if (watched == m_window && event->type() == QEvent::Resize && m_opened
            && m_opening == OpeningSize::FillScreen)
            shrinkTextToFit(m_window->size()); // a desktop's panel or the official left it less room
        else if (watched == m_area->widget() && event->type() == QEvent::LayoutRequest)
            growToContent();
        return false;
    }

private:
    // The height the controls prefer at a width: wrapped notes take more
    // lines when narrower.
    int preferredHeight(int width) const
    {
        const QWidget *content = m_area->widget();
        const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : -1;
        return qMax(height > 0 ? height : content->sizeHint().height(), content->minimumSizeHint().height());
    }

    // What the controls prefer, as far as the screen has room, and never so
    // small that the window has to scroll. (Qt's own two thirds of the screen
    // cut windows whose words need more than that.)
    QSize preferredSize(const QSize &room) const
    {
        const QWidget *content = m_area->widget();
        const int width
            = qMax(qMin(content->sizeHint().width(), room.width()), content->minimumSizeHint().width());
        return QSize(width, qMin(preferredHeight(width), room.height()));
    }

    // A note that shows, or a longer text, makes the controls want more room
    // than the window has: it grows as far as its screen allows rather than
    // hide a button below the scroll. It never shrinks under the official.
    void growToContent()
    {
        if (!m_opened || !m_window->isVisible() || m_opening == OpeningSize::FillScreen)
            return;
        const QScreen *screen = m_window->screen();
        if (!screen)
            return;
        const QSize room = roomFor(m_window, screen);
        const int width
            = qMax(m_window->width(), qMin(m_area->widget()->minimumSizeHint().width(), room.width()));
        const QSize wanted
            = QSize(width, qMin(preferredHeight(width), room.height())).expandedTo(m_window->size());
        if (wanted != m_window->size()) {
            m_window->resize(wanted);
            keepOnScreen(screen, wanted);
        }
    }

    // A window that fills its screen steps its text down, as far as it must
    // and no further than SmallestPoints, when a large desktop font or a
    // roomy style would make it scroll on this screen. Each size it tries is
    // worked out from the fonts the window was built with, so the steps
    // never compound.
    void shrinkTextToFit(const QSize &room)
    {
        if (m_fonts.isEmpty())
            rememberFonts();
        QWidget *content = m_area->widget();
        const qreal base = m_fonts.first().second.pointSizeF();
        if (base <= 0)
            return;
        for (qreal points = base;; points -= 0.5) {
            applyTextSize(points / base);
            const QSize least = content->minimumSizeHint();
            if ((least.width() <= room.width() && least.height() <= room.height())
                || points - 0.5 < SmallestPoints)
                return;
        }
    }

    // The window's own font and every font a control set for itself in
    // points (a box that fits its font to its size sets pixels, and is left
    // to do so).
    void rememberFonts()
    {
        m_fonts.append({ m_window, m_window->font() });
        for (QWidget *w : m_window->findChildren<QWidget *>()) {
            const QFont f = w->font();
            const bool fitsItself
                = w->findChild<QObject *>(names::screenFit::fontFitter, Qt::FindDirectChildrenOnly)
                != nullptr;
            if ((f.resolveMask() & QFont::SizeResolved) && f.pointSizeF() > 0 && !fitsItself)
                m_fonts.append({ w, f });
        }
    }

    void applyTextSize(qreal factor)
    {
        for (const auto &[widget, font] : std::as_const(m_fonts)) {
            if (!widget)
                continue;
            QFont f = font;
            f.setPointSizeF(font.pointSizeF() * factor);
            if (widget->font() != f)
                widget->setFont(f);
        }
    }

    void fit()
    {
        const QScreen *screen = m_window->screen();
        if (!screen)
            return;
        const QSize room = roomFor(m_window, screen);
        if (m_opening == OpeningSize::FillScreen)
            shrinkTextToFit(room);
        QSize wanted = m_window->size();
        if (!m_opened) {
            m_opened = true;
            wanted = m_opening == OpeningSize::FillScreen ? room : preferredSize(room);
        }
        const QSize size = wanted.boundedTo(room).expandedTo(m_window->minimumSize());
        if (size != m_window->size())
            m_window->resize(size);

        keepOnScreen(screen, size);
    }

    // The whole frame stays on the screen: centred the first time, moved
    // back onto the screen when it was left partly off it.
    void keepOnScreen(const QScreen *screen, const QSize &size)
    {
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
    QList<std::pair<QPointer<QWidget>, QFont>> m_fonts; // as built, the window's own first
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
