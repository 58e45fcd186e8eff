#pragma once

#include "event/AppContext.h"
#include "event/ConsoleNotice.h"
#include "event/ConsoleUpdate.h"
#include "event/RaceConsole.h"
#include "event/RecordingStep.h"
#include "event/TimerSource.h"
#include "event/heat/HeatDoubts.h"
#include "event/heat/HeatList.h"
#include "event/heat/RaceHeat.h"
#include "track/ControllerLink.h"
#include "ui/ChildWindow.h"

#include <QColor>
#include <QMap>

#include <array>
#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QPlainTextEdit;

namespace hb {

class DocumentIcon;
class Lamp;
class QuestionPanel;
class SoundControl;

// FRMRC: the race control console. The official loads a programme, steps
// through its heats, starts, times and cancels each heat; the console hands a
// finished heat to its recording step and shows what that step asks for.
//
// Every time is read from the context's clock, so tests drive the race clock
// with a fake one. The timers come from a timer source (ConsoleTimers names
// them "Timer1" to "Timer10"); fireTimer() delivers a running timer's timeout
// at once, so tests deliver the timers by hand instead of waiting for them.
class RaceControlWindow : public ChildWindow {
    Q_OBJECT
public:
    // link: the track controller; nullptr opens the serial port of the context.
    explicit RaceControlWindow(
        AppContext &context, std::unique_ptr<ControllerLink> link = nullptr, QWidget *parent = nullptr);
    ~RaceControlWindow() override;

    // Runs the handler of the named timer when that timer is enabled, and
    // returns whether it did.
    bool fireTimer(const QString &name);
    bool timerEnabled(const QString &name) const;

    // The heat on the console: lane places, times, clock (for tests and benchmarks).
    const RaceHeat &heat() const;
    ControllerLink &link() { return *m_link; }
    // The problems shown to the official now, one per line.
    QString problemText() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Controls (RaceControlLayout.cpp).
    void buildControls();
    QWidget *buildRaceControls();
    QWidget *buildNextToRace();
    QWidget *buildSimulator();
    QWidget *buildDocuments();
    QWidget *buildLightColumn(const QString &housing, Lamp *&top, Lamp *&middle, Lamp *&bottom,
        const QString &topName, const QString &middleName, const QString &bottomName);
    // Keys (RaceControlKeys.cpp).
    void buildKeys();
    void pressIfAvailable(QPushButton *button);
    void onStartRaceKey(); // F5
    void onEscapeKey();

    // Window load.
    void load();

    // Programmes and browsing.
    void loadProgramme(Programme programme);
    void onPrevious();
    void onNext();
    void showEntrants(int heat);
    void showNextToRace(int heat);

    // A heat.
    QStringList recordingFiles() const;
    void onStartRace();
    void onStandingsPass();
    void giveStartRaceBack();
    void onCancel();
    void onHeatEvent(const HeatEffects &effects);
    void onLinkProblem(const QString &text);
    void onLinkRecovered();
    bool linkDown() const;
    void recordHeat(RecordingStep step);

    // Asking before a heat with doubts is recorded (RaceControlQuestion.cpp).
    void buildQuestionPanel();
    void askBeforeRecording(const QStringList &reasons);
    void onQuestionAnswered(bool record);
    void placeQuestionPanel();
    bool sendToController(const QByteArray &message);
    bool heatInProgress() const;

    // ReCalc and OverAll.
    void runButtonStep(RaceConsole::ButtonStep which, void (RaceControlWindow::*step)());
    void onReCalc();
    void onOverAll();

    // What a recording or standings step asks for.
    void applyUpdate(const ConsoleUpdate &update, bool afterRecording);
    void showReadyHeat();
    void showNewHeatList();
    void showComplete();
    void stopHeatTimers();

    // Display.
    void showLanes();
    void showNotice(ConsoleNotice notice, const QString &detail = QString());
    // A caption the recording steps or the heat give (white unless they say otherwise).
    void setStatus(const QString &text, const QColor &colour = Qt::white);
    void setProgrammeTitle(const QString &text, const QColor &colour);
    void showConsole(); // the start lights, the heat's buttons and the lane boxes
    void showControls();
    void onOfficialActed(); // any button pressed
    void showProblem(const QString &source, const QString &text);
    void clearProblem(const QString &source);
    void showProblems();

    AppContext &m_ctx;
    std::unique_ptr<ControllerLink> m_link;
    TimerSource *m_timers = nullptr;
    // Where the heat on the track stands (its timers come from m_timers).
    RaceConsole *m_console = nullptr;
    RaceControlSettings m_settings;

    // Window variables of the heat.
    bool m_closing = false;

    QuestionPanel *m_question = nullptr;

    // Problems shown, by source, in the order they first came.
    QList<QPair<QString, QString>> m_problems;

    QPushButton *m_cmdGrp14 = nullptr;
    QPushButton *m_cmdOpenClass = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_problemLine = nullptr;
    QScrollArea *m_problemArea = nullptr;
    QPushButton *m_cmdPrev = nullptr;
    QPushButton *m_cmdNext = nullptr;
    QLineEdit *m_text4_21 = nullptr;
    QLineEdit *m_text4_22 = nullptr;
    QPushButton *m_cmdStartRace = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    std::array<QLineEdit *, 3> m_text2 {};
    std::array<QLineEdit *, 3> m_text5 {};
    std::array<QLineEdit *, 3> m_text3 {};
    std::array<QLabel *, 3> m_winnerLabel {}; // Label9, Label10, Label11
    std::array<QLineEdit *, 3> m_nextLane {}; // Text7, Text8, Text9
    Lamp *m_shape1 = nullptr, *m_shape2 = nullptr, *m_shape3 = nullptr;
    Lamp *m_shape8 = nullptr, *m_shape7 = nullptr, *m_shape6 = nullptr;
    QGroupBox *m_frame7 = nullptr;
    QLabel *m_label23 = nullptr;
    std::array<QPlainTextEdit *, 5> m_text1 {};
    QPushButton *m_cmdReCalc = nullptr;
    QPushButton *m_cmdOverAll = nullptr;
    SoundControl *m_sound = nullptr;
    QPushButton *m_cmdExit = nullptr;
};

} // namespace hb
