#pragma once

#include "event/AppContext.h"
#include "ui/ChildWindow.h"

class QLabel;
class QPushButton;

namespace hb {

struct Printable;

// Print and export: the lane sheets, the standings, the race results and the
// certificates to the printer (through the print preview) or to a PDF, and the
// day's tables to CSV files for a spreadsheet.
class ResultsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit ResultsWindow(AppContext &context, QWidget *parent = nullptr);

    // What the window said last: where a PDF or the tables went, or why not.
    QString message() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Document { LaneSheets, Standings, ResultsLog, Certificates };
    Printable printable(Document document) const;
    void print(Document document);
    void savePdf(Document document);
    void exportTables();
    void say(const QString &text);

    AppContext &m_ctx;
    QLabel *m_message = nullptr; // ResultsMessage
};

} // namespace hb
