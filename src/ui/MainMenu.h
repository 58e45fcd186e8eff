#pragma once

#include "event/AppContext.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace hb {

class ChildWindow;
class DocumentIcon;

// How the main menu makes the windows it opens. An empty factory leaves its
// button disabled.
struct WindowFactories {
    std::function<ChildWindow *(AppContext &)> setup;
    std::function<ChildWindow *(AppContext &)> controlPanel;
    std::function<ChildWindow *(AppContext &)> raceControl;
};

// FRMRCMM: the first window. Shows the site labels and opens the other windows.
class MainMenu : public QWidget {
    Q_OBJECT
public:
    MainMenu(AppContext &context, WindowFactories factories, QStringList startupProblems = {},
        QWidget *parent = nullptr);
    ~MainMenu() override;

    ChildWindow *setupWindow() const { return m_setup; }
    ChildWindow *raceControlWindow() const { return m_raceControl; }
    ChildWindow *controlPanel() const { return m_controlPanel; }

    // Writes the user manual, when it is missing, once the menu is on the
    // screen: laying it out takes longer than the whole start. The User
    // Manual icon writes it too when it is used first.
    void writeManualOnceShown() { m_writeManualOnceShown = true; }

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
    void exitProgram();
    void showAbout();
    void writeManual();
    void addProblem(const QString &text);
    ChildWindow *make(const std::function<ChildWindow *(AppContext &)> &factory, ChildWindow *&slot);

    AppContext &m_ctx;
    WindowFactories m_factories;
    ChildWindow *m_setup = nullptr;
    ChildWindow *m_controlPanel = nullptr;
    ChildWindow *m_raceControl = nullptr;

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_label5 = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_cmdSU = nullptr;
    QPushButton *m_cmdCP = nullptr;
    QPushButton *m_cmdRC = nullptr;
    QPushButton *m_cmdExit = nullptr;
    QPushButton *m_cmdAbout = nullptr;
    DocumentIcon *m_ole1 = nullptr;
    QStringList m_problems;
    bool m_writeManualOnceShown = false;
    bool m_painted = false;
};

} // namespace hb
