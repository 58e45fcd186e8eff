#include "ui/StandingsWindow.h"

#include "event/report/DayReports.h"
#include "ui/ControlNames.h"
#include "ui/ProblemInk.h"
#include "ui/RacerSheetWindow.h"
#include "ui/ReportTableModel.h"
#include "ui/ScreenFit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace hb {

StandingsWindow::StandingsWindow(AudienceView &view, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_view(view)
{
    namespace n = names::standings;
    setObjectName(n::window);
    setWindowTitle(QStringLiteral("Standings"));
    // Closing the main menu ends the program even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_provisional = new QLabel(this);
    m_provisional->setObjectName(n::provisional);
    m_provisional->setTextFormat(Qt::PlainText);
    m_provisional->setWordWrap(true);
    inkAsProblem(m_provisional);
    QFont bold = m_provisional->font();
    bold.setBold(true);
    m_provisional->setFont(bold);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(n::tabs);
    m_tabs->setMinimumSize(640, 320);
    // Every tab in view at once, their names cut short on a narrow window rather than scrolled.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideRight);
    m_notes = new QLabel(this);
    m_notes->setObjectName(n::notes);
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setWordWrap(true);
    m_printButton = new QPushButton(QStringLiteral("Print..."), this);
    m_printButton->setObjectName(n::print);
    m_printButton->setVisible(false);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(n::closeButton);

    auto *layout = new QVBoxLayout(scrollingContent(this));
    layout->addWidget(m_provisional);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_notes);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_printButton);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(&m_view, &AudienceView::standingsChanged, this, &StandingsWindow::refresh);
    connect(m_printButton, &QPushButton::clicked, this, &StandingsWindow::print);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    refresh();
}

QString StandingsWindow::notesText(const Standings &s)
{
    QStringList out;
    const QStringList ties = s.tieBreakerNotes();
    if (!ties.isEmpty()) {
        out << QStringLiteral("Tie-breakers");
        for (const QString &t : ties)
            out << QStringLiteral("  ") + t;
    }
    if (!s.handEntered.isEmpty()) {
        out << QStringLiteral("Heats entered by hand");
        for (const JournalEntry &e : s.handEntered)
            out << QStringLiteral("  %1 heat %2: %3 at %4")
                       .arg(e.programme)
                       .arg(e.heat)
                       .arg(e.note, e.stamp.toString(QStringLiteral("HH:mm")));
    }
    out << s.problems;
    return out.join(QLatin1Char('\n'));
}

const ReportTableModel &StandingsWindow::model(int tab) const
{
    return *m_models.at(size_t(tab));
}

int StandingsWindow::tabCount() const
{
    return int(m_models.size());
}

void StandingsWindow::refresh()
{
    const Standings &s = m_view.standings();
    const bool provisional = (!s.groups.empty() && s.groupsProvisional)
        || (s.overall && s.overall->provisional) || (s.openClass && s.openClass->provisional);
    m_provisional->setText(provisional
            ? QStringLiteral("Provisional standings: the places may still change until the standings pass "
                             "has run. Nothing is written to the data files.")
            : QString());
    m_provisional->setVisible(provisional);
    const QString notes = notesText(s);
    m_notes->setText(notes);
    m_notes->setVisible(!notes.isEmpty());

    const std::vector<ReportTable> tables = standingsTables(s);
    const int shown = m_tabs->currentIndex();
    // A table more or fewer (the final's entrants named): the tabs are made again.
    if (tables.size() != m_models.size()) {
        while (m_tabs->count() > 0) {
            QWidget *page = m_tabs->widget(0);
            m_tabs->removeTab(0);
            delete page;
        }
        m_models.clear();
        m_views.clear();
        for (size_t t = 0; t < tables.size(); ++t) {
            auto *model = new ReportTableModel(this);
            auto *proxy = new QSortFilterProxyModel(model);
            proxy->setSourceModel(model);
            proxy->setSortRole(ReportTableModel::SortRole);
            auto *view = new QTableView;
            view->setObjectName(names::standings::table);
            view->setModel(proxy);
            view->setSortingEnabled(true);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setSelectionMode(QAbstractItemView::SingleSelection);
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->setTabKeyNavigation(false);
            view->verticalHeader()->hide();
            view->setWordWrap(true);
            connect(view, &QAbstractItemView::activated, this, &StandingsWindow::openRow);
            m_tabs->addTab(view, QString());
            m_models.push_back(model);
            m_views.push_back(view);
        }
        inPlaceOrder();
    }
    for (size_t t = 0; t < tables.size(); ++t) {
        m_models[t]->setTable(tables[t]);
        // Numbers as wide as they need, the names and notes sharing the rest.
        QHeaderView *header = m_views[t]->horizontalHeader();
        for (int c = 0; c < int(tables[t].columns.size()); ++c)
            header->setSectionResizeMode(c,
                tables[t].columns[size_t(c)].number ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
        // The tab says the table's name; the label above says when the places are provisional.
        QString tab = tables[t].title;
        tab.remove(QStringLiteral(" (provisional)"));
        m_tabs->setTabText(int(t), tab);
        m_tabs->setTabToolTip(int(t), tables[t].title);
        m_views[t]->setAccessibleName(QStringLiteral("Standings: %1").arg(tables[t].title));
        m_views[t]->setAccessibleDescription(tables[t].note);
        m_views[t]->setToolTip(tables[t].note);
    }
    if (shown >= 0 && shown < m_tabs->count())
        m_tabs->setCurrentIndex(shown);
}

void StandingsWindow::inPlaceOrder()
{
    for (QTableView *view : m_views)
        view->sortByColumn(0, Qt::AscendingOrder);
}

void StandingsWindow::showEvent(QShowEvent *event)
{
    inPlaceOrder();
    QWidget::showEvent(event);
}

void StandingsWindow::openRow(const QModelIndex &index)
{
    if (!m_racers || !index.isValid())
        return;
    const QString entrant = index.data(ReportTableModel::KeyRole).toString();
    if (entrant.isEmpty())
        return;
    const std::optional<RacerDay> racer = m_racers(entrant);
    if (!racer)
        return;
    if (!m_sheet)
        m_sheet = new RacerSheetWindow(this);
    m_sheet->showRacer(*racer);
}

void StandingsWindow::setPrintHandler(PrintHandler handler)
{
    m_print = std::move(handler);
    m_printButton->setVisible(bool(m_print));
}

void StandingsWindow::setRacerSource(RacerSource source)
{
    m_racers = std::move(source);
}

void StandingsWindow::print()
{
    if (!m_print)
        return;
    const int tab = m_tabs->currentIndex();
    if (tab < 0 || tab >= tabCount()) {
        m_print(standingsReport(m_view.standings()), this);
        return;
    }
    // As shown: the tab's table, in the order its columns are sorted.
    ReportTable table = m_models[size_t(tab)]->table();
    const QAbstractItemModel *proxy = m_views[size_t(tab)]->model();
    std::vector<ReportRow> rows;
    for (int r = 0; r < proxy->rowCount(); ++r) {
        const QModelIndex source
            = static_cast<const QSortFilterProxyModel *>(proxy)->mapToSource(proxy->index(r, 0));
        rows.push_back(table.rows[size_t(source.row())]);
    }
    table.rows = rows;
    m_print(Report { QStringLiteral("Standings: %1").arg(table.title), { table }, false }, this);
}

} // namespace hb
