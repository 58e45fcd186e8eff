#pragma once

#include "event/TrackDay.h"
#include "event/report/CertificateSettings.h"
#include "ui/ChildWindow.h"

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace hb {

struct Printable;

// Print and export: the standings, the race results heat by heat, the racer
// sheets, the lane sheets and the certificates as typeset pages to the printer
// (through the print preview) or to a PDF; the certificates' style; the day's
// tables as CSV files and an .xlsx workbook. The club logo is chosen on
// Set-Up's Event page. The data files themselves print as they are from the
// file viewer.
class ResultsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit ResultsWindow(TrackDay &context, QWidget *parent = nullptr);

    // What the window said last: where a PDF or the tables went, or why not.
    QString message() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Document { Standings, Results, RacerSheets, LaneSheets, Certificates };
    // The pages of a document; empty title when there is nothing to print
    // (m_said then says why).
    Printable printable(Document document);
    void print(Document document);
    void savePdf(Document document);
    void printCalibration();
    // The poster of results on phones: the print preview, or a PDF.
    void posterFor(bool asPdf);
    void exportTables();
    void certificateSettingsChanged();
    void say(const QString &text);

    TrackDay &m_ctx;
    QString m_said; // what the last document's making had to say (a logo unread, no awards)
    QLabel *m_message = nullptr; // ResultsMessage
    QComboBox *m_style = nullptr;
    std::array<QDoubleSpinBox *, CertificateFieldCount> m_x {};
    std::array<QDoubleSpinBox *, CertificateFieldCount> m_y {};
    QPushButton *m_calibration = nullptr;
};

} // namespace hb
