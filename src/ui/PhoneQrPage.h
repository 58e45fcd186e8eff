#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace hb {

class AudienceView;
class PhoneFeed;

// The audience display's page for phones: the QR code of the results page,
// at least a quarter of the screen's height so it scans from the back of the
// hall, and the address in words. It lies over the display between
// programmes, and takes its turn with the standings pages, while "Results on
// phones" is on and its page is chosen.
class PhoneQrPage : public QWidget {
    Q_OBJECT
public:
    static constexpr double CodeShare = 0.5; // the code's side, as a share of the display's height

    PhoneQrPage(AudienceView &view, PhoneFeed &feed, QWidget *display);

    QImage code() const { return m_code; }
    QString address() const { return m_url; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void onRotation(const QString &timer);

    AudienceView &m_view;
    PhoneFeed &m_feed;
    QString m_url;
    QImage m_code;
    bool m_turn = false; // with the standings: every other rotation is this page's
    int m_scene = -1; // the scene last seen: the standings start with their own first page
};

} // namespace hb
