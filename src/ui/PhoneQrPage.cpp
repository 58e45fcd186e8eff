#include "ui/PhoneQrPage.h"

#include "event/audience/AudienceView.h"
#include "track/TimerSource.h"
#include "ui/ControlNames.h"
#include "ui/QrImage.h"
#include "web/PhoneFeed.h"

#include <QEvent>
#include <QPainter>

namespace hb {

PhoneQrPage::PhoneQrPage(AudienceView &view, PhoneFeed &feed, QWidget *display)
    : QWidget(display)
    , m_view(view)
    , m_feed(feed)
{
    setObjectName(names::phones::qrPage);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    display->installEventFilter(this);
    setGeometry(display->rect());
    connect(&feed, &PhoneFeed::stateChanged, this, &PhoneQrPage::update);
    connect(&view, &AudienceView::changed, this, &PhoneQrPage::update);
    connect(&view.timers(), &TimerSource::timedOut, this, &PhoneQrPage::onRotation);
    update();
}

bool PhoneQrPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void PhoneQrPage::onRotation(const QString &timer)
{
    if (timer != QLatin1String(AudienceView::RotationTimer))
        return;
    m_turn = !m_turn;
    update();
}

void PhoneQrPage::update()
{
    const QString url = m_feed.url();
    if (url != m_url) {
        m_url = url;
        m_code = QImage();
        if (!url.isEmpty()) {
            if (const Result<QrMatrix> code = qrCode(url.toUtf8()))
                m_code = qrImage(*code, 1);
        }
    }
    using Scene = AudienceState::Scene;
    const Scene scene = m_view.state().scene;
    if (int(scene) != m_scene) {
        m_scene = int(scene);
        m_turn = false;
    }
    const bool mine = scene == Scene::Waiting || (scene == Scene::Standings && m_turn);
    const bool show = m_feed.isOn() && m_feed.settings().qrOnDisplay && !m_code.isNull() && mine;
    setVisible(show);
    if (show) {
        raise();
        QWidget::update();
    }
}

void PhoneQrPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_code.isNull())
        return;
    const int h = height();
    // Whole pixels per module, so every module is as sharp as the next.
    const int modules = m_code.width();
    const int want = int(h * CodeShare);
    const int per = std::max(1, want / modules);
    const int side = per * modules;
    const QRect box((width() - side) / 2, int(h * 0.2), side, side);
    p.drawImage(box, m_code);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(12, int(h * 0.06)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, int(h * 0.04), width(), int(h * 0.13)), Qt::AlignCenter,
        QStringLiteral("Results on your phone"));
    f.setPixelSize(std::max(12, int(h * 0.07)));
    p.setFont(f);
    p.drawText(QRect(0, box.bottom() + int(h * 0.03), width(), int(h * 0.12)), Qt::AlignCenter, m_url);
}

} // namespace hb
