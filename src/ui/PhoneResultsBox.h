#pragma once

#include "event/TrackDay.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace hb {

class PhoneFeed;

// "Results on phones" in the audience display's placing window: the switch,
// the address and port served on, how racers are named on phones, the QR
// code's page on the display and the poster.
class PhoneResultsBox : public QGroupBox {
    Q_OBJECT
public:
    PhoneResultsBox(TrackDay &context, QWidget *parent = nullptr);

private:
    void fillAddresses();
    void onSwitch(bool on);
    void showState();
    void showNote(); // the feed's note, or the warning for a public address chosen
    void printPoster();

    TrackDay &m_ctx;
    PhoneFeed &m_feed;
    QCheckBox *m_on = nullptr;
    QComboBox *m_address = nullptr;
    QSpinBox *m_port = nullptr;
    QComboBox *m_names = nullptr;
    QCheckBox *m_qrPage = nullptr;
    QPushButton *m_poster = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace hb
