/*
 * Shows one racer's day in a window of its own, with a text summary above a table of rows. The
 * constructor builds the widgets once, and setRacer() can then refill them any number of times. It
 * turns the racer into a ReportTable with racerSheet() and spreads that over the window title, the
 * summary and the model behind the table.
 */
#include "ui/RacerSheetWindow.h"

#include "event/report/DayReports.h"
#include "ui/ControlNames.h"
#include "ui/ReportTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace hb {

RacerSheetWindow::RacerSheetWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    namespace n = names::racerSheet;
    setObjectName(n::window);
    // Closing this window never counts as closing the application's last one.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_summary = new QLabel(this);
    m_summary->setObjectName(n::summary);
    // A label left to guess the format could read markup in a name as rich text; plain text also
    // keeps the line break setRacer() puts after the title.
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);
    m_model = new ReportTableModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(n::table);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setMinimumSize(520, 240);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(n::closeButton);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void RacerSheetWindow::setRacer(const RacerDay &racer)
{
    const ReportTable sheet = racerSheet(racer);
    setWindowTitle(sheet.title);
    m_summary->setText(sheet.title + u'\n' + sheet.note);
    m_model->setTable(sheet);
    m_table->setAccessibleName(QStringLiteral("Heats of %1").arg(racer.name));
}

void RacerSheetWindow::showRacer(const RacerDay &racer)
{
    setRacer(racer);
    show();
    raise();
    m_table->setFocus();
}

} // namespace hb
