#pragma once

#include "event/AppContext.h"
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
    explicit SetupWindow(AppContext &context, QWidget *parent = nullptr);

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
    void groupOptionClicked(int group);
    void boxTextChanged();
    void lookUpName(const QString &selectorText);
    void timer1Tick();
    void timer2Tick();

    // Window procedures: they show what the registry editor says.
    void showOutcome(const EditOutcome &outcome);
    void showEntryOutcome(const EditOutcome &outcome);
    void showRebuilt();
    void showGroup(int group);
    void ResetGroupOptionColors();
    void refillSelector();
    void showNotice(const QStringList &lines);
    void showEntryNote(const QString &text);
    void setBoxColour(QLineEdit *box, const QColor &colour);
    void setLabelText(QLabel *label, const QString &text);
    void refreshCaption();

    AppContext &m_ctx;
    RegistryEditor m_editor;
    int m_blinkPhase = 0;
    QString m_setUpTitle;
    QString m_dateTimeText;

    QComboBox *m_combo1 = nullptr;
    QLineEdit *m_text1[2] = { nullptr, nullptr };
    QRadioButton *m_option[5] = {};
    QPushButton *m_cmdEnterData = nullptr;
    QPushButton *m_cmdReplace = nullptr;
    QPushButton *m_cmdDel = nullptr;
    QPushButton *m_cmdDeleteAll = nullptr;
    QPushButton *m_cmdCRR = nullptr;
    QPushButton *m_cmdExit = nullptr;
    QLabel *m_label7 = nullptr;
    QLabel *m_label8 = nullptr;
    QLabel *m_heading[4] = {}; // Label21-Label24
    QPlainTextEdit *m_roster[5] = {}; // Text11-Text15
    QLabel *m_count[5] = {}; // Label11-Label15
    QLabel *m_label16 = nullptr; // racers of Groups 1-4
    QLabel *m_label17 = nullptr; // racers of the Open Class
    QLabel *m_label10 = nullptr; // heats of Groups 1-4
    QLabel *m_label18 = nullptr; // heats of the Open Class
    DocumentIcon *m_ole[4] = {}; // OLE6, OLE7, OLE1, OLE2
    QLabel *m_notice = nullptr;
    QLabel *m_entryNote = nullptr; // why a box is red, or how an entry was stored
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
};

} // namespace hb
