#pragma once

#include "event/TrackDay.h"
#include "event/stats/TrackFigures.h"

#include <QWidget>

class QChartView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace hb {

// "Track": is the track fair? The lanes compared on the same cars from the
// day's recorded heats, in words and charts, printed and saved as PDF. It reads
// the files each time it is shown or refreshed.
class TrackWindow : public QWidget {
    Q_OBJECT
public:
    explicit TrackWindow(TrackDay &context, QWidget *parent = nullptr);

    const TrackFigures &figures() const { return m_figures; }

public slots:
    void refresh();
    void print();
    void savePdf();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TrackDay &m_ctx;
    TrackFigures m_figures;
    QLabel *m_verdict = nullptr;
    QStackedWidget *m_pages = nullptr;
    QPlainTextEdit *m_report = nullptr;
    QChartView *m_contrasts = nullptr;
    QChartView *m_residuals = nullptr;
    QChartView *m_margins = nullptr;
    QLabel *m_message = nullptr;
};

} // namespace hb
