#pragma once

#include "common/AppContext.h"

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

signals:
    // A child window was made; the app or a test may connect to it.
    void windowCreated(hb::ChildWindow *window);

private:
    void openSetup();
    void openControlPanel();
    void openRaceControl();
    void exitProgram();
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
    DocumentIcon *m_ole1 = nullptr;
};

} // namespace hb
