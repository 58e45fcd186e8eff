#pragma once

#include "event/EventSettings.h"
#include "event/TrackDay.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hb {

// Set-Up's Event page: the site texts, the names of Groups 1-4 and simulate
// mode, saved in setup.ini; and the track controller's device in use, with
// where it was named. The page shows the settings in effect; Save puts what
// the official changed into the file and into effect at once.
class SetupEventPage : public QWidget {
    Q_OBJECT
public:
    explicit SetupEventPage(TrackDay &context, QWidget *parent = nullptr);

private:
    void save();
    void showInEffect();
    void showNote(const QStringList &lines);
    EventSettings wanted() const;
    bool askAboutStandings(const QStringList &files);

    TrackDay &m_ctx;
    // Object names: names::setup in ui/ControlNames.h.
    QLineEdit *m_place = nullptr;
    QLineEdit *m_unitNumber = nullptr;
    QLineEdit *m_region = nullptr;
    std::array<QLineEdit *, 4> m_groupName {};
    QCheckBox *m_simulate = nullptr;
    QLabel *m_port = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_revert = nullptr;
};

} // namespace hb
