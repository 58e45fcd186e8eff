#include "ui/PhoneResultsBox.h"

#include "ui/ControlNames.h"
#include "ui/PhonePoster.h"
#include "web/PhoneFeed.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hb {

PhoneResultsBox::PhoneResultsBox(TrackDay &context, QWidget *parent)
    : QGroupBox(QStringLiteral("Results on phones"), parent)
    , m_ctx(context)
    , m_feed(phoneFeed(context))
{
    namespace n = names::phones;
    setObjectName(n::box);
    m_on = new QCheckBox(QStringLiteral("Results on phones"), this);
    m_on->setObjectName(n::on);
    m_address = new QComboBox(this);
    m_address->setObjectName(n::address);
    m_port = new QSpinBox(this);
    m_port->setObjectName(n::port);
    m_port->setRange(1024, 65535);
    m_port->setValue(m_feed.settings().port);
    m_names = new QComboBox(this);
    m_names->setObjectName(n::names);
    m_names->addItem(QStringLiteral("Full name"), int(PhoneNames::Full));
    m_names->addItem(QStringLiteral("First name and initial"), int(PhoneNames::FirstAndInitial));
    m_names->addItem(QStringLiteral("Car number only"), int(PhoneNames::CarOnly));
    m_names->setCurrentIndex(m_names->findData(int(m_feed.settings().names)));
    m_qrPage = new QCheckBox(QStringLiteral("QR code page on the display"), this);
    m_qrPage->setObjectName(n::qrOnDisplay);
    m_qrPage->setChecked(m_feed.settings().qrOnDisplay);
    m_poster = new QPushButton(QStringLiteral("Print Poster..."), this);
    m_poster->setObjectName(n::poster);
    m_note = new QLabel(this);
    m_note->setObjectName(n::note);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_on);
    auto *form = new QFormLayout;
    auto *where = new QHBoxLayout;
    where->addWidget(m_address, 1);
    where->addWidget(new QLabel(QStringLiteral("Port:"), this));
    where->addWidget(m_port);
    form->addRow(QStringLiteral("Address:"), where);
    form->addRow(QStringLiteral("Names on phones:"), m_names);
    layout->addLayout(form);
    auto *row = new QHBoxLayout;
    row->addWidget(m_qrPage);
    row->addStretch();
    row->addWidget(m_poster);
    layout->addLayout(row);
    layout->addWidget(m_note);

    fillAddresses();
    connect(m_on, &QCheckBox::toggled, this, &PhoneResultsBox::onSwitch);
    connect(m_names, &QComboBox::activated, this,
        [this] { m_feed.setNames(PhoneNames(m_names->currentData().toInt())); });
    connect(m_qrPage, &QCheckBox::toggled, &m_feed, &PhoneFeed::setQrOnDisplay);
    connect(m_poster, &QPushButton::clicked, this, &PhoneResultsBox::printPoster);
    connect(&m_feed, &PhoneFeed::stateChanged, this, &PhoneResultsBox::showState);
    connect(m_address, &QComboBox::currentIndexChanged, this, &PhoneResultsBox::showNote);
    showState();
}

void PhoneResultsBox::fillAddresses()
{
    m_address->clear();
    const std::vector<ServeAddress> all = m_feed.addresses();
    int chosen = -1;
    for (const ServeAddress &a : all) {
        m_address->addItem(a.caption(), a.address);
        if (a.address == m_feed.settings().address)
            chosen = m_address->count() - 1;
        else if (chosen < 0 && a.isDefault && m_feed.settings().address.isEmpty())
            chosen = m_address->count() - 1;
    }
    if (chosen < 0)
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].isDefault)
                chosen = int(i);
    m_address->setCurrentIndex(std::max(0, chosen));
}

void PhoneResultsBox::onSwitch(bool on)
{
    if (on == m_feed.isOn())
        return;
    if (!on) {
        m_feed.switchOff();
        return;
    }
    if (m_address->count() == 0) {
        m_note->setText(QStringLiteral(
            "This computer is on no network phones can reach. Join the hall's Wi-Fi, or start the laptop's "
            "own hotspot, then try again."));
        m_on->setChecked(false);
        return;
    }
    m_feed.switchOn(m_address->currentData().toString(), quint16(m_port->value()));
}

void PhoneResultsBox::showState()
{
    const bool on = m_feed.isOn();
    {
        const QSignalBlocker block(m_on);
        m_on->setChecked(on);
    }
    m_address->setEnabled(!on);
    m_port->setEnabled(!on);
    m_poster->setEnabled(on);
    if (!on)
        fillAddresses();
    showNote();
}

void PhoneResultsBox::showNote()
{
    QString text = m_feed.note();
    // Said before serving too: the official may still choose the hall's address.
    if (!m_feed.isOn())
        if (const QString w = publicAddressWarning(m_address->currentData().toString()); !w.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + w;
    m_note->setText(text);
}

void PhoneResultsBox::printPoster()
{
    openPrintPreview(this, phonePosterPrintable(m_feed.url(), m_ctx.site.placeLine));
}

} // namespace hb
