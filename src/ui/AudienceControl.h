#pragma once

#include "event/TrackDay.h"
#include "event/audience/AudienceSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScreen;

namespace hb {

class DayWindows;

// Where the official puts the audience display: the screen (the connected
// screens as the system names them), results hidden until the awards, and the
// lane order. The choices are kept in data/system/audience.ini.
class AudienceControl : public QWidget {
    Q_OBJECT
public:
    AudienceControl(TrackDay &context, DayWindows &windows, QWidget *parent = nullptr);

    // The screen the settings name, else the first that is not the primary one
    // (a projector beside the laptop), else the primary screen.
    QScreen *chosenScreen() const;
    // Puts the display on the chosen screen without taking the focus.
    void showDisplay();
    void closeDisplay();
    const AudienceSettings &settings() const { return m_settings; }

private:
    void fillScreens();
    void onChanged();
    void apply();
    void saveSettings();
    void onShowStandings();
    void showViewState();

    TrackDay &m_ctx;
    DayWindows &m_windows;
    AudienceSettings m_settings;

    QComboBox *m_screens = nullptr;
    QCheckBox *m_resultsHidden = nullptr;
    QCheckBox *m_lane1Left = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_hide = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_showStandings = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace hb
