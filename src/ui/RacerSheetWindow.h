#pragma once

#include "event/report/DayResults.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace hb {

class ReportTableModel;

// A racer's sheet on screen: his group, score, place and awards, and a table
// of his heats (programme, heat, lane, time, speed, place).
class RacerSheetWindow : public QWidget {
    Q_OBJECT
public:
    explicit RacerSheetWindow(QWidget *parent = nullptr);

    void setRacer(const RacerDay &racer);
    // Sets the racer and brings the window up, his heats in focus.
    void showRacer(const RacerDay &racer);
    const ReportTableModel &model() const { return *m_model; }

private:
    QLabel *m_summary = nullptr;
    QTableView *m_table = nullptr;
    ReportTableModel *m_model = nullptr;
};

} // namespace hb
