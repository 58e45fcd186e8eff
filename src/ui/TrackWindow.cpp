/*
 * Shows the figures of the day's lane runs as a verdict, a report and three charts, and prints
 * them or saves them as PDF. The constructor builds the widgets and ends with refresh, which needs
 * them to exist. refresh reads the day's files into m_figures and fills the verdict and the pages
 * from it. print and savePdf work from the same m_figures without reading again, so the paper
 * matches what the last refresh showed.
 */
#include "ui/TrackWindow.h"

#include "event/stats/LaneWords.h"
#include "ui/ControlNames.h"
#include "ui/ResultsPrinting.h"
#include "ui/ScreenFit.h"
#include "ui/TrackCharts.h"
#include "ui/TrackPrint.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace hb {

namespace {

QChartView *chartView(QLatin1StringView name, QWidget *parent)
{
    auto *view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(520, 260);
    return view;
}

QPushButton *button(QLatin1StringView name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// setChart gives the new chart to the view and releases the old one to the caller, so without the
// delete each refresh would leak a chart. The delete comes after the swap, when the view no longer
// uses the old one. On the first call that is the empty chart QChartView makes for itself.
void showChart(QChartView *view, QChart *chart)
{
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace

// The context is kept by reference and must outlive the window. Qt::Window makes this a top-level
// window even when it has a parent.
TrackWindow::TrackWindow(TrackDay &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ctx(context)
{
    setObjectName(names::track::window);
    setWindowTitle(QStringLiteral("Track: is it fair?"));
    auto *root = new QVBoxLayout(scrollingContent(this));

    m_verdict = new QLabel(this);
    m_verdict->setObjectName(names::track::verdict);
    // Plain text keeps a < or & in the words from being taken as markup.
    m_verdict->setTextFormat(Qt::PlainText);
    m_verdict->setWordWrap(true);
    QFont big = m_verdict->font();
    big.setPointSizeF(big.pointSizeF() * 1.1);
    big.setBold(true);
    m_verdict->setFont(big);
    root->addWidget(m_verdict);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(names::track::pages);
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(names::track::report);
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_contrasts = chartView(names::track::contrastChart, this);
    m_residuals = chartView(names::track::residualChart, this);
    m_margins = chartView(names::track::marginChart, this);
    // A button per page, as on the Control Panel.
    auto *pageButtons = new QHBoxLayout;
    const std::pair<QLatin1StringView, QString> pages[] = {
        { names::track::reportPage, QStringLiteral("Report") },
        { names::track::contrastPage, QStringLiteral("Lanes on the same cars") },
        { names::track::residualPage, QStringLiteral("Over the heats") },
        { names::track::marginPage, QStringLiteral("Winning margins") },
    };
    // Same order as pages above: i picks the button, its widget and the stack index, so a new page
    // needs an entry in both lists and a higher loop limit.
    QWidget *const pageWidgets[] = { m_report, m_contrasts, m_residuals, m_margins };
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = button(pages[i].first, pages[i].second, this);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setChecked(i == 0);
        m_pages->addWidget(pageWidgets[i]);
        // Checked by a click or by assistive technology alike.
        connect(b, &QPushButton::toggled, this, [this, i](bool on) {
            // The button being left sends toggled too, with false; only the one switched on may
            // pick the page.
            if (on)
                m_pages->setCurrentIndex(i);
        });
        pageButtons->addWidget(b);
    }
    pageButtons->addStretch(1);
    root->addLayout(pageButtons);
    m_pages->setMinimumSize(800, 320);
    root->addWidget(m_pages, 1);

    m_message = new QLabel(this);
    m_message->setObjectName(names::track::message);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->hide();
    root->addWidget(m_message);

    auto *buttons = new QHBoxLayout;
    QPushButton *refreshButton = button(names::track::refresh, QStringLiteral("Refresh"), this);
    QPushButton *printButton = button(names::track::print, QStringLiteral("Print..."), this);
    QPushButton *pdfButton = button(names::track::savePdf, QStringLiteral("Save as PDF..."), this);
    QPushButton *closeButton = button(names::track::close, QStringLiteral("Close"), this);
    buttons->addWidget(refreshButton);
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addWidget(closeButton);
    root->addLayout(buttons);
    connect(refreshButton, &QPushButton::clicked, this, &TrackWindow::refresh);
    connect(printButton, &QPushButton::clicked, this, &TrackWindow::print);
    connect(pdfButton, &QPushButton::clicked, this, &TrackWindow::savePdf);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Read before the first show, so the window opens at the size of what it shows.
    refresh();
}

void TrackWindow::showEvent(QShowEvent *event)
{
    // The first show reads the files again after the constructor did, so heats recorded in between
    // are shown as well.
    refresh();
    QWidget::showEvent(event);
}

void TrackWindow::refresh()
{
    m_figures = trackFigures(readDayLaneRuns(m_ctx.root));
    m_verdict->setText(verdictLines(m_figures.report).join(QLatin1Char('\n')));
    QStringList lines = m_figures.lines;
    if (!m_figures.problems.isEmpty())
        lines << QString() << QStringLiteral("Could not be read:") << m_figures.problems;
    m_report->setPlainText(lines.join(QLatin1Char('\n')));
    showChart(m_contrasts, contrastChart(m_figures.report));
    showChart(m_residuals, residualChart(m_figures.residuals));
    showChart(m_margins, marginChart(m_figures.margins));
    // This replaces what savePdf last wrote here, and hides the line when there were no problems.
    m_message->setVisible(!m_figures.problems.isEmpty());
    m_message->setText(m_figures.problems.isEmpty()
            ? QString()
            : QStringLiteral("Some of the day's files could not be read; the Report page says which."));
}

void TrackWindow::print()
{
    // The pages hold their own copy of the figures, so a later refresh does not change them.
    openPrintPreview(this, trackPrintable(m_figures, pageHeading(m_ctx)));
}

void TrackWindow::savePdf()
{
    const QString said = savePdfAsked(this, trackPrintable(m_figures, pageHeading(m_ctx)));
    // An empty answer leaves the message line as it was; other text stays there until the next
    // save or refresh.
    if (said.isEmpty())
        return;
    m_message->setText(said);
    m_message->show();
}

} // namespace hb
