#include "ui/ResultsWindow.h"

#include "event/export/DayTables.h"
#include "ui/ControlNames.h"
#include "ui/FileChoice.h"
#include "ui/Printable.h"
#include "ui/ResultsPrinting.h"
#include "ui/ScreenFit.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

ResultsWindow::ResultsWindow(AppContext &context, QWidget *parent)
    : ChildWindow(parent)
    , m_ctx(context)
{
    namespace n = names::results;
    setObjectName(n::window);
    setWindowTitle(QStringLiteral("Print and Export"));
    QWidget *content = scrollingContent(this);
    auto *layout = new QVBoxLayout(content);

    auto *frame = new QGroupBox(QStringLiteral("Print or save as PDF"), content);
    frame->setObjectName(n::printFrame);
    auto *grid = new QGridLayout(frame);
    auto label = [frame](QLatin1StringView name, const QString &text) {
        auto *l = new QLabel(text, frame);
        l->setObjectName(name);
        return l;
    };
    auto button = [frame](QLatin1StringView name, const QString &text) {
        auto *b = new QPushButton(text, frame);
        b->setObjectName(name);
        return b;
    };
    const struct {
        QLatin1StringView caption, print, pdf;
        const char *text;
        Document document;
    } rows[] = {
        { n::laneSheetsCaption, n::laneSheetsPrint, n::laneSheetsPdf, "Lane sheets", Document::LaneSheets },
        { n::standingsCaption, n::standingsPrint, n::standingsPdf, "Standings", Document::Standings },
        { n::resultsLogCaption, n::resultsLogPrint, n::resultsLogPdf, "Race results", Document::ResultsLog },
        { n::certificatesCaption, n::certificatesPrint, n::certificatesPdf, "Certificates",
            Document::Certificates },
    };
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(label(row.caption, QString::fromLatin1(row.text)), r, 0);
        QPushButton *print = button(row.print, QStringLiteral("Print..."));
        QPushButton *pdf = button(row.pdf, QStringLiteral("Save as PDF..."));
        const Document d = row.document;
        connect(print, &QPushButton::clicked, this, [this, d] { this->print(d); });
        connect(pdf, &QPushButton::clicked, this, [this, d] { savePdf(d); });
        grid->addWidget(print, r, 1);
        grid->addWidget(pdf, r, 2);
        ++r;
    }
    layout->addWidget(frame);

    auto *exportRow = new QHBoxLayout;
    auto *exportCaption = new QLabel(
        QStringLiteral(
            "The registry, the heats, their times and the standings as CSV files for a spreadsheet"),
        content);
    exportCaption->setObjectName(n::exportCaption);
    exportCaption->setWordWrap(true);
    auto *exportButton = new QPushButton(QStringLiteral("Export..."), content);
    exportButton->setObjectName(n::exportTables);
    connect(exportButton, &QPushButton::clicked, this, &ResultsWindow::exportTables);
    exportRow->addWidget(exportCaption, 1);
    exportRow->addWidget(exportButton);
    layout->addLayout(exportRow);

    m_message = new QLabel(content);
    m_message->setObjectName(n::message);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_message);

    auto *exitButton = new QPushButton(QStringLiteral("Exit"), content);
    exitButton->setObjectName(n::exitButton);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(exitButton, 0, Qt::AlignRight);
}

QString ResultsWindow::message() const
{
    return m_message->text();
}

void ResultsWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit left();
}

void ResultsWindow::say(const QString &text)
{
    m_message->setText(text);
}

Printable ResultsWindow::printable(Document document) const
{
    const QString heading = siteHeading(m_ctx.site);
    switch (document) {
    case Document::LaneSheets: return printableText(laneSheetsText(m_ctx.root), heading);
    case Document::ResultsLog: return printableText(resultsLogText(m_ctx.root), heading);
    default: return printableText(standingsText(m_ctx.root), heading);
    }
}

void ResultsWindow::print(Document document)
{
    if (document == Document::Certificates) {
        say(printCertificates(this, m_ctx));
        return;
    }
    say(QString());
    openPrintPreview(this, printable(document));
}

void ResultsWindow::savePdf(Document document)
{
    const QString said = document == Document::Certificates ? saveCertificatesPdf(this, m_ctx)
                                                            : savePdfAsked(this, printable(document));
    if (!said.isEmpty())
        say(said);
}

void ResultsWindow::exportTables()
{
    const QString folder = FileChoice::folder(this, QStringLiteral("Export the tables to a folder"));
    if (folder.isEmpty())
        return;
    QStringList written;
    QStringList notes;
    const Status s = exportDayTables(m_ctx.root, m_ctx.site, folder, &written, &notes);
    QStringList lines;
    if (s)
        lines.append(QStringLiteral("%1 tables exported to %2")
                         .arg(written.size())
                         .arg(QDir::toNativeSeparators(folder)));
    else
        lines.append(QStringLiteral("The tables were not all exported. %1").arg(s.error().text()));
    lines.append(notes);
    say(lines.join(u'\n'));
}

} // namespace hb
