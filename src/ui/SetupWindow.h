#pragma once

#include "event/TrackDay.h"
#include "event/registry/RegistryEditor.h"
#include "ui/ChildWindow.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace hb {

class DocumentIcon;

// FRMSU: the set-up window. It holds the racer registry; every change saves it
// and rebuilds the group rosters, the heat schedules and the lane sheets.
// Constructing it is the window's load: the registry is read and everything
// derived from it is rebuilt, so the main menu makes it, hidden, at start.
class SetupWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit SetupWindow(TrackDay &context, QWidget *parent = nullptr);

    // "Clear Race Results" may be used once per visit from the main menu.
    void openedFromMainMenu() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();

    // Handlers.
    void enterData();
    void enterDataFromKeyboard(); // ENTER in the car number box
    void replaceRacer();
    void deleteRacer();
    void deleteAllEntries();
    void clearResults();
    void redrawHeats();
    void groupOptionClicked(int group);
    void boxTextChanged();
    void lookUpName(const QString &selectorText);
    void tickClock(); // Timer1
    void blinkRosterWarning(); // Timer2

    // Window procedures: they show what the registry editor says.
    void showOutcome(const EditOutcome &outcome);
    void showEntryOutcome(const EditOutcome &outcome);
    void showRebuilt();
    void showWithdrawn();
    void showGroup(int group);
    void resetGroupOptionColours();
    void showGroupNames(); // over the rosters and on the group options
    void refillSelector();
    void showNotice(const QStringList &lines);
    void showEntryNote(const QString &text);
    void setBoxColour(QLineEdit *box, const QColor &colour);
    void setLabelText(QLabel *label, const QString &text);
    void refreshCaption();

    TrackDay &m_ctx;
    RegistryEditor &m_editor; // the day's, loaded at start-up
    int m_blinkPhase = 0;
    QString m_setUpTitle;
    QString m_dateTimeText;

    // Object names: names::setup in ui/ControlNames.h.
    QComboBox *m_racerSelector = nullptr; // Combo1
    QLineEdit *m_nameBox = nullptr; // Text1_0
    QLineEdit *m_carNumberBox = nullptr; // Text1_1
    QRadioButton *m_groupOption[5] = {}; // Option1-Option5: Groups 1-4, the Open Class
    QPushButton *m_enterData = nullptr; // CMDEnterData
    QPushButton *m_replace = nullptr; // CMDReplace
    QPushButton *m_deleteRacer = nullptr; // CMDDel
    QPushButton *m_deleteAll = nullptr; // CMDDeleteAll
    QPushButton *m_clearResults = nullptr; // CMDCRR
    QPushButton *m_redrawHeats = nullptr; // draws a programme with recorded heats anew
    QPushButton *m_exitButton = nullptr; // CMDExit
    QLabel *m_clearResultsNote = nullptr; // Label7
    QLabel *m_rosterWarning = nullptr; // Label8
    QLabel *m_groupHeading[4] = {}; // Label21-Label24
    QPlainTextEdit *m_roster[5] = {}; // Text11-Text15
    QLabel *m_rosterCount[5] = {}; // Label11-Label15
    QLabel *m_groupRacers = nullptr; // Label16: racers of Groups 1-4
    QLabel *m_openRacers = nullptr; // Label17: racers of the Open Class
    QLabel *m_groupHeats = nullptr; // Label10: heats of Groups 1-4
    QLabel *m_openHeats = nullptr; // Label18: heats of the Open Class
    QLabel *m_tooFewRacers = nullptr; // why a programme with racers has no heats
    DocumentIcon *m_documentIcon[4] = {}; // OLE6, OLE7, OLE1, OLE2
    QLabel *m_notice = nullptr;
    QLabel *m_withdrawn = nullptr; // the racers withdrawn after racing, who take no place
    QLabel *m_entryNote = nullptr; // why a box is red, or how an entry was stored
    QTimer *m_captionClock = nullptr; // Timer1: the date and time in the caption
    QTimer *m_warningBlink = nullptr; // Timer2: blinks the roster warning
};

} // namespace hb
