#include "ui/PhonePoster.h"

#include "ui/QrImage.h"
#include "web/QrCode.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace hb {

bool paintPhonePoster(QPagedPaintDevice &device, const QString &url, const QString &siteTitle)
{
    const Result<QrMatrix> code = qrCode(url.toUtf8());
    if (!code)
        return false;
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QRect page = p.viewport();
    const int w = page.width();
    const int h = page.height();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(std::max(10, h / 22));
    p.setFont(f);
    p.drawText(QRect(0, h / 20, w, h / 10), Qt::AlignCenter | Qt::TextWordWrap,
        siteTitle.isEmpty() ? QStringLiteral("Race results") : siteTitle);
    f.setPixelSize(std::max(10, h / 30));
    p.setFont(f);
    p.drawText(QRect(0, h / 6, w, h / 14), Qt::AlignCenter, QStringLiteral("Results on your phone"));
    // Two thirds of the page's width: it scans from several metres away.
    const QImage image = qrImage(*code, 1);
    const int per = std::max(1, (w * 2 / 3) / image.width());
    const int side = per * image.width();
    const QRect box((w - side) / 2, h / 4, side, side);
    p.drawImage(box, image);
    f.setBold(false);
    f.setPixelSize(std::max(10, h / 34));
    p.setFont(f);
    p.drawText(QRect(0, box.bottom() + h / 40, w, h / 14), Qt::AlignCenter, url);
    f.setPixelSize(std::max(8, h / 60));
    p.setFont(f);
    p.drawText(QRect(w / 10, box.bottom() + h / 10, w * 8 / 10, h / 8), Qt::AlignCenter | Qt::TextWordWrap,
        QStringLiteral(
            "Join the hall's Wi-Fi, then scan the code with your phone's camera or type the address. "
            "Nothing to install."));
    return p.end();
}

Printable phonePosterPrintable(const QString &url, const QString &siteTitle)
{
    Printable p;
    p.title = QStringLiteral("Results on phones poster");
    p.orient = [](QPageLayout &layout) { layout.setOrientation(QPageLayout::Portrait); };
    p.paint = [url, siteTitle](
                  QPagedPaintDevice &device) { return paintPhonePoster(device, url, siteTitle) ? 1 : 0; };
    return p;
}

} // namespace hb
