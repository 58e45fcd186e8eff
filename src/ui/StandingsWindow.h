#pragma once

#include "event/AudienceView.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace hb {

// The standings on screen: per group the places with name, car and score, the
// Turtle and the Rabbit, the places tie-breakers decided, the overall final
// and the Open Class. Provisional standings say so until the standings pass
// has run; the window follows every recorded heat.
class StandingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StandingsWindow(AudienceView &view, QWidget *parent = nullptr);

    // The standings as the window shows them, line by line.
    QString standingsText() const;
    static QString compose(const Standings &standings);

    // "Print..." hands the standings to this; the button shows once it is set.
    using PrintHandler = std::function<void(const Standings &, QWidget *window)>;
    void setPrintHandler(PrintHandler handler);

public slots:
    void refresh();
    void print();

private:
    AudienceView &m_view;
    PrintHandler m_print;
    QLabel *m_provisional = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace hb
