#pragma once

#include "event/TrackDay.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QThread;
class QPushButton;

namespace hb {

class ChildWindow;
class DocumentIcon;
class PhoneFeed;

// How the main menu makes the windows it opens. An empty factory leaves its
// button disabled.
struct WindowFactories {
    std::function<ChildWindow *(TrackDay &)> setup;
    std::function<ChildWindow *(TrackDay &)> controlPanel;
    std::function<ChildWindow *(TrackDay &)> raceControl;
    std::function<ChildWindow *(TrackDay &)> results;
};

// FRMRCMM: the first window. Shows the site labels and opens the other windows.
class MainMenu : public QWidget {
    Q_OBJECT
public:
    MainMenu(TrackDay &context, WindowFactories factories, QStringList startupProblems = {},
        QWidget *parent = nullptr);
    ~MainMenu() override;

    ChildWindow *setupWindow() const { return m_setup; }
    ChildWindow *raceControlWindow() const { return m_raceControl; }
    ChildWindow *controlPanel() const { return m_controlPanel; }
    ChildWindow *resultsWindow() const { return m_results; }

    // Writes the user manual, when it is missing, once the menu is on the
    // screen, on a thread of its own: laying it out takes longer than the
    // whole start, and the menu must answer the first click at once. The
    // User Manual icon writes it too when it is used first (waiting for that
    // thread if it is still at work).
    void writeManualOnceShown() { m_writeManualOnceShown = true; }
    // Race Control made and loaded, not shown (a start does it in simulate mode).
    void loadRaceControlHidden();

signals:
    // A child window was made; the app or a test may connect to it.
    void windowCreated(hb::ChildWindow *window);
    // The menu has been painted for the first time.
    void shownOnScreen();
    // The manual was written, or found in place, or could not be written (a problem says why).
    void manualChecked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openSetup();
    void openControlPanel();
    void openRaceControl();
    void openResults();
    void exitProgram();
    void showAbout();
    void writeManual();
    void writeManualInBackground();
    void manualWritten(const QString &problem);
    void addProblem(const QString &text);
    void showSiteTexts(); // the place, unit number and region from the site settings
    // "Results on phones": the same switch as the audience display's window.
    void switchPhones(bool on);
    void showPhones();
    ChildWindow *make(const std::function<ChildWindow *(TrackDay &)> &factory, ChildWindow *&slot);

    TrackDay &m_ctx;
    WindowFactories m_factories;
    ChildWindow *m_setup = nullptr;
    ChildWindow *m_controlPanel = nullptr;
    ChildWindow *m_raceControl = nullptr;
    ChildWindow *m_results = nullptr;

    // Object names: names::mainMenu in ui/ControlNames.h.
    QLabel *m_sponsor = nullptr; // Label1
    QLabel *m_banner = nullptr; // Label2
    QLabel *m_unitNumber = nullptr; // Label3
    QLabel *m_region = nullptr; // Label4
    QLabel *m_place = nullptr; // Label6
    QLabel *m_startupNote = nullptr;
    QPushButton *m_setupButton = nullptr; // CMDSU
    QPushButton *m_controlPanelButton = nullptr; // CMDCP
    QPushButton *m_raceControlButton = nullptr; // CMDRC
    QPushButton *m_resultsButton = nullptr; // CMDResults
    QPushButton *m_exitButton = nullptr; // CMDExit
    QPushButton *m_aboutButton = nullptr; // CMDAbout
    QPushButton *m_audienceButton = nullptr; // CMDAudience
    QPushButton *m_standingsButton = nullptr; // CMDStandings
    QPushButton *m_trackButton = nullptr; // CMDTrack
    DocumentIcon *m_userManual = nullptr; // OLE1
    QCheckBox *m_phones = nullptr; // ChkPhones
    PhoneFeed *m_phoneFeed = nullptr; // made once Set-Up has rebuilt the rosters
    QStringList m_problems;
    bool m_writeManualOnceShown = false;
    bool m_painted = false;
    std::unique_ptr<QThread> m_manualWriter; // the background write at start, while it runs
};

} // namespace hb
