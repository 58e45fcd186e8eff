#include "ui/ResultsWindow.h"

#include "event/export/DayTables.h"
#include "event/export/DayWorkbook.h"
#include "event/report/Awards.h"
#include "event/report/DayResults.h"
#include "files/DataFiles.h"
#include "ui/ControlNames.h"
#include "ui/FileChoice.h"
#include "ui/PhonePoster.h"
#include "ui/Printable.h"
#include "ui/ResultsPrinting.h"
#include "ui/ScreenFit.h"
#include "web/PhoneFeed.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

namespace {
const QString NoAwards = QStringLiteral("No awards yet: the standings name nobody.");
} // namespace

ResultsWindow::ResultsWindow(TrackDay &context, QWidget *parent)
    : ChildWindow(parent)
    , m_ctx(context)
{
    namespace n = names::results;
    setObjectName(n::window);
    setWindowTitle(QStringLiteral("Print and Export"));
    QWidget *content = scrollingContent(this);
    auto *layout = new QVBoxLayout(content);
    // Two columns, so the window fits a small screen: the documents and the
    // export on the left, the certificates' style on the right.
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    layout->addLayout(columns);

    auto *frame = new QGroupBox(QStringLiteral("Print or save as PDF"), content);
    frame->setObjectName(n::printFrame);
    auto *grid = new QGridLayout(frame);
    auto label = [](QWidget *in, QLatin1StringView name, const QString &text) {
        auto *l = new QLabel(text, in);
        l->setObjectName(name);
        return l;
    };
    auto button = [](QWidget *in, QLatin1StringView name, const QString &text) {
        auto *b = new QPushButton(text, in);
        b->setObjectName(name);
        return b;
    };
    const struct {
        QLatin1StringView caption, print, pdf;
        const char *text;
        Document document;
    } rows[] = {
        { n::standingsCaption, n::standingsPrint, n::standingsPdf, "Standings", Document::Standings },
        { n::resultsLogCaption, n::resultsLogPrint, n::resultsLogPdf, "Race results, heat by heat",
            Document::Results },
        { n::racerSheetsCaption, n::racerSheetsPrint, n::racerSheetsPdf, "Racer sheets",
            Document::RacerSheets },
        { n::laneSheetsCaption, n::laneSheetsPrint, n::laneSheetsPdf, "Lane sheets", Document::LaneSheets },
        { n::certificatesCaption, n::certificatesPrint, n::certificatesPdf, "Certificates",
            Document::Certificates },
    };
    int r = 0;
    for (const auto &row : rows) {
        QLabel *caption = label(frame, row.caption, QString::fromLatin1(row.text));
        QPushButton *print = button(frame, row.print, QStringLiteral("Print..."));
        QPushButton *pdf = button(frame, row.pdf, QStringLiteral("Save as PDF..."));
        print->setAccessibleName(QStringLiteral("Print %1").arg(caption->text()));
        pdf->setAccessibleName(QStringLiteral("Save %1 as PDF").arg(caption->text()));
        const Document d = row.document;
        connect(print, &QPushButton::clicked, this, [this, d] { this->print(d); });
        connect(pdf, &QPushButton::clicked, this, [this, d] { savePdf(d); });
        grid->addWidget(caption, r, 0);
        grid->addWidget(print, r, 1);
        grid->addWidget(pdf, r, 2);
        ++r;
    }
    {
        // The poster of results on phones, for the hall's walls.
        QLabel *caption
            = label(frame, names::phones::posterCaption, QStringLiteral("Poster: results on phones"));
        QPushButton *print = button(frame, names::phones::posterPrint, QStringLiteral("Print..."));
        QPushButton *pdf = button(frame, names::phones::posterPdf, QStringLiteral("Save as PDF..."));
        print->setAccessibleName(QStringLiteral("Print %1").arg(caption->text()));
        pdf->setAccessibleName(QStringLiteral("Save %1 as PDF").arg(caption->text()));
        connect(print, &QPushButton::clicked, this, [this] { posterFor(false); });
        connect(pdf, &QPushButton::clicked, this, [this] { posterFor(true); });
        grid->addWidget(caption, r, 0);
        grid->addWidget(print, r, 1);
        grid->addWidget(pdf, r, 2);
        ++r;
    }
    auto *rawNote = new QLabel(QStringLiteral("Data files print as they are from their icons."), frame);
    grid->addWidget(rawNote, r, 0, 1, 3);
    left->addWidget(frame);

    // The certificates' style, and where the texts go on the club's own paper.
    const CertificateSettings settings = readCertificateSettings(m_ctx.root);
    auto *certificates = new QGroupBox(QStringLiteral("Certificates"), content);
    certificates->setObjectName(n::certificateFrame);
    auto *cgrid = new QGridLayout(certificates);
    QLabel *styleCaption = label(certificates, n::certificateStyleCaption, QStringLiteral("Style:"));
    m_style = new QComboBox(certificates);
    m_style->setObjectName(n::certificateStyle);
    for (CertificateStyle s :
        { CertificateStyle::Classic, CertificateStyle::Plain, CertificateStyle::PrePrinted })
        m_style->addItem(styleName(s), int(s));
    m_style->setCurrentIndex(m_style->findData(int(settings.style)));
    styleCaption->setBuddy(m_style);
    cgrid->addWidget(styleCaption, 0, 0);
    cgrid->addWidget(m_style, 0, 1, 1, 2);
    // Pre-printed paper: each text centred on its point, in mm from the paper's top left.
    cgrid->addWidget(new QLabel(QStringLiteral("Pre-printed:"), certificates), 1, 0);
    cgrid->addWidget(new QLabel(QStringLiteral("from left"), certificates), 1, 1);
    cgrid->addWidget(new QLabel(QStringLiteral("from top"), certificates), 1, 2);
    for (int f = 0; f < CertificateFieldCount; ++f) {
        const QString field = fieldName(CertificateField(f));
        cgrid->addWidget(label(certificates, n::positionCaption[size_t(f)], field), 2 + f, 0);
        auto spin = [&](QLatin1StringView name, double value, const QString &axis) {
            auto *s = new QDoubleSpinBox(certificates);
            s->setObjectName(name);
            s->setRange(0, 300);
            s->setDecimals(1);
            s->setSuffix(QStringLiteral(" mm"));
            s->setValue(value);
            s->setAccessibleName(QStringLiteral("%1 %2").arg(field, axis));
            s->setToolTip(
                QStringLiteral("Where the %1 is centred on pre-printed paper, in mm from the "
                               "paper's %2 edge")
                    .arg(field.toLower(),
                        axis == QLatin1String("across") ? QStringLiteral("left") : QStringLiteral("top")));
            connect(s, &QDoubleSpinBox::valueChanged, this, &ResultsWindow::certificateSettingsChanged);
            return s;
        };
        const QPointF at = settings.positionsMm[size_t(f)];
        m_x[size_t(f)] = spin(n::positionX[size_t(f)], at.x(), QStringLiteral("across"));
        m_y[size_t(f)] = spin(n::positionY[size_t(f)], at.y(), QStringLiteral("down"));
        cgrid->addWidget(m_x[size_t(f)], 2 + f, 1);
        cgrid->addWidget(m_y[size_t(f)], 2 + f, 2);
    }
    m_calibration = button(certificates, n::calibrationPrint, QStringLiteral("Print calibration page..."));
    cgrid->addWidget(m_calibration, 2 + CertificateFieldCount, 1, 1, 2);
    connect(m_style, &QComboBox::currentIndexChanged, this, &ResultsWindow::certificateSettingsChanged);
    connect(m_calibration, &QPushButton::clicked, this, &ResultsWindow::printCalibration);
    right->addWidget(certificates);
    right->addStretch();

    auto *exportRow = new QHBoxLayout;
    auto *exportCaption
        = new QLabel(QStringLiteral("The day's tables: CSV files and an .xlsx workbook"), content);
    exportCaption->setObjectName(n::exportCaption);
    exportCaption->setToolTip(QStringLiteral("The registry, the heats, their times and the standings, for a "
                                             "spreadsheet"));
    auto *exportButton = new QPushButton(QStringLiteral("Export..."), content);
    exportButton->setObjectName(n::exportTables);
    connect(exportButton, &QPushButton::clicked, this, &ResultsWindow::exportTables);
    exportRow->addWidget(exportCaption, 1);
    exportRow->addWidget(exportButton);
    left->addLayout(exportRow);
    left->addStretch();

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

    certificateSettingsChanged();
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

Printable ResultsWindow::printable(Document document)
{
    m_said.clear();
    const DayResults day = readDayResults(m_ctx.work(), groupsFinal(m_ctx));
    QStringList said = day.problems;
    Printable p;
    QString logoProblem;
    if (document == Document::Certificates) {
        const std::vector<Award> awards = dayAwards(day.standings);
        if (awards.empty()) {
            m_said = NoAwards;
            return {};
        }
        p = printableCertificates(awards, certificateDesign(m_ctx, &logoProblem));
    } else {
        const DayDocument d = document == Document::Results ? DayDocument::Results
            : document == Document::RacerSheets             ? DayDocument::RacerSheets
            : document == Document::LaneSheets              ? DayDocument::LaneSheets
                                                            : DayDocument::Standings;
        p = printableReport(dayReport(d, day), pageHeading(m_ctx, &logoProblem));
    }
    if (!logoProblem.isEmpty())
        said.prepend(logoProblem);
    m_said = said.join(u'\n');
    return p;
}

void ResultsWindow::print(Document document)
{
    const Printable p = printable(document);
    say(m_said);
    if (!p.paint)
        return;
    openPrintPreview(this, p);
}

void ResultsWindow::savePdf(Document document)
{
    const Printable p = printable(document);
    if (!p.paint) {
        say(m_said);
        return;
    }
    const QString said = savePdfAsked(this, p);
    if (!said.isEmpty() || !m_said.isEmpty())
        say(QStringList { said, m_said }.join(u'\n').trimmed());
}

void ResultsWindow::posterFor(bool asPdf)
{
    const PhoneFeed &feed = phoneFeed(m_ctx);
    if (!feed.isOn()) {
        say(QStringLiteral("Switch results on phones on first (in the Audience Display window): the poster "
                           "shows the address they are served at."));
        return;
    }
    const Printable p = phonePosterPrintable(feed.url(), m_ctx.site.placeLine);
    if (asPdf) {
        if (const QString said = savePdfAsked(this, p); !said.isEmpty())
            say(said);
    } else {
        openPrintPreview(this, p);
    }
}

void ResultsWindow::printCalibration()
{
    QString problem;
    openPrintPreview(this, printableCalibration(certificateDesign(m_ctx, &problem)));
    say(problem);
}

void ResultsWindow::certificateSettingsChanged()
{
    CertificateSettings s;
    s.style = CertificateStyle(m_style->currentData().toInt());
    const bool prePrinted = s.style == CertificateStyle::PrePrinted;
    for (int f = 0; f < CertificateFieldCount; ++f) {
        s.positionsMm[size_t(f)] = QPointF(m_x[size_t(f)]->value(), m_y[size_t(f)]->value());
        m_x[size_t(f)]->setEnabled(prePrinted);
        m_y[size_t(f)]->setEnabled(prePrinted);
    }
    m_calibration->setEnabled(prePrinted);
    if (s == readCertificateSettings(m_ctx.root))
        return;
    if (const Status saved = writeCertificateSettings(m_ctx.root, s); !saved)
        say(QStringLiteral("The certificate settings were not saved. %1").arg(saved.error().text()));
}

void ResultsWindow::exportTables()
{
    const QString folder = FileChoice::folder(this, QStringLiteral("Export the tables to a folder"));
    if (folder.isEmpty())
        return;
    QStringList written;
    QStringList notes;
    Status s = exportDayTables(m_ctx.root, m_ctx.site, folder, &written, &notes);
    const QString workbook = QDir(folder).filePath(files::dayWorkbook);
    if (s)
        s = exportDayWorkbook(m_ctx.work(), groupsFinal(m_ctx), workbook, &notes);
    QStringList lines;
    if (s)
        lines.append(QStringLiteral("%1 tables and the workbook %2 exported to %3")
                         .arg(written.size())
                         .arg(QString(files::dayWorkbook), QDir::toNativeSeparators(folder)));
    else
        lines.append(QStringLiteral("The tables were not all exported. %1").arg(s.error().text()));
    notes.removeDuplicates();
    lines.append(notes);
    say(lines.join(u'\n'));
}

} // namespace hb
