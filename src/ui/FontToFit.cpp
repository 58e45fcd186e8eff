#include "ui/FontToFit.h"

#include "ui/ControlNames.h"

#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

namespace hb {

namespace {

// Room the box's frame and text margins take around the text.
constexpr int FrameRoom = 12;

class FontFitter : public QObject {
public:
    FontFitter(QWidget *box, const QString &widestText)
        : QObject(box)
        , m_box(box)
        , m_widest(widestText)
        , m_base(box->font())
    {
        setObjectName(names::screenFit::fontFitter);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    bool fits(int pixelSize, const QSize &room) const
    {
        QFont f = m_base;
        f.setPixelSize(pixelSize);
        const QFontMetrics fm(f);
        return fm.height() <= room.height() && fm.horizontalAdvance(m_widest) <= room.width();
    }

    void fit()
    {
        const QSize room = m_box->size() - QSize(FrameRoom, FrameRoom);
        const int smallest = QFontInfo(m_base).pixelSize();
        int low = smallest;
        int high = qMax(smallest, room.height());
        while (low < high) { // the largest size that fits
            const int mid = (low + high + 1) / 2;
            if (fits(mid, room))
                low = mid;
            else
                high = mid - 1;
        }
        if (QFontInfo(m_box->font()).pixelSize() == low)
            return;
        QFont f = m_base;
        f.setPixelSize(low);
        m_box->setFont(f);
    }

    QWidget *m_box;
    QString m_widest;
    QFont m_base;
};

} // namespace

void fitFontToBox(QWidget *box, const QString &widestText)
{
    box->setMinimumSize(box->minimumSize().expandedTo(box->minimumSizeHint()));
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    new FontFitter(box, widestText);
}

} // namespace hb
