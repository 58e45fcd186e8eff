#pragma once

#include "event/audience/AudienceView.h"
#include "event/report/DayResults.h"
#include "event/report/ReportTable.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace hb {

class RacerSheetWindow;
class ReportTableModel;

// The standings on screen as tables: a tab for each group, the overall final,
// the Open Class and the Turtle and Rabbit (place, name, car, score, mph; a
// place decided by a tie-breaker marked). Columns sort by a click on their
// heading; every opening starts in place order. Provisional standings say so
// until the standings pass has run; the window follows every recorded heat.
// A row opened (Enter or a double click) shows that racer's sheet.
class StandingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StandingsWindow(AudienceView &view, QWidget *parent = nullptr);

    // The tie-breakers, the heats entered by hand and what could not be read,
    // as the line under the tables says them.
    static QString notesText(const Standings &standings);

    // The table of each tab, as shown.
    const ReportTableModel &model(int tab) const;
    int tabCount() const;

    // "Print..." hands the shown table to this; the button shows once it is set.
    using PrintHandler = std::function<void(const Report &shown, QWidget *window)>;
    void setPrintHandler(PrintHandler handler);
    // Where a racer's sheet comes from ("NAME - CAR"); without it rows open nothing.
    using RacerSource = std::function<std::optional<RacerDay>(const QString &entrant)>;
    void setRacerSource(RacerSource source);
    RacerSheetWindow *racerSheet() const { return m_sheet; }

public slots:
    void refresh();
    void print();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openRow(const QModelIndex &index);
    void inPlaceOrder();

    AudienceView &m_view;
    PrintHandler m_print;
    RacerSource m_racers;
    QLabel *m_provisional = nullptr;
    QTabWidget *m_tabs = nullptr;
    std::vector<ReportTableModel *> m_models;
    std::vector<QTableView *> m_views;
    QLabel *m_notes = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_close = nullptr;
    RacerSheetWindow *m_sheet = nullptr;
};

} // namespace hb
