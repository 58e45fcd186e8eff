#include "ui/Printable.h"

#include "files/AtomicFile.h"
#include "ui/FileChoice.h"
#include "ui/PrintedText.h"
#include "ui/WindowHold.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolButton>

namespace hb {

Printable printableText(const PrintedText &text, const QString &siteLine)
{
    Printable p;
    p.title = text.title;
    p.orient = [text](QPageLayout &layout) { TextPageLayout::chooseOrientation(layout, text); };
    p.paint = [text, siteLine](
                  QPagedPaintDevice &device) { return TextPageLayout::paint(device, text, siteLine); };
    return p;
}

int defaultPageSizeId()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

namespace {
const QString PdfSuffix = QStringLiteral("pdf");

QPageLayout layoutFor(const Printable &printable, int pageSizeId)
{
    QPageLayout layout(QPageSize(QPageSize::PageSizeId(pageSizeId < 0 ? defaultPageSizeId() : pageSizeId)),
        QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    if (printable.orient)
        printable.orient(layout);
    return layout;
}
} // namespace

QPrintPreviewDialog *openPrintPreview(QWidget *parent, const Printable &printable)
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageLayout(layoutFor(printable, -1));
    printer->setDocName(printable.title);
    auto *preview = new QPrintPreviewDialog(printer, parent);
    preview->setWindowTitle(QStringLiteral("Print %1").arg(printable.title));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // Its Print button runs the print dialog in a loop of its own: the window
    // under the preview waits to close until the preview has.
    new WindowHold(parent, preview);
    // Qt's preview shows its print button as an icon alone, and a desktop
    // without that icon shows an empty button: it says "Print" in words.
    for (auto *button : preview->findChildren<QToolButton *>()) {
        const QAction *action = button->defaultAction();
        if (action && action->text().remove(u'&').startsWith(QLatin1String("Print"))) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setAccessibleName(QStringLiteral("Print"));
        }
    }
    QObject::connect(preview, &QObject::destroyed, [printer] { delete printer; });
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
        [paint = printable.paint](QPrinter *p) { paint(*p); });
    preview->open();
    return preview;
}

Status writePdf(const QString &path, const Printable &printable, int pageSizeId)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(printable.title);
        writer.setCreator(QStringLiteral("Heatboard"));
        writer.setResolution(600);
        writer.setPageLayout(layoutFor(printable, pageSizeId));
        pages = printable.paint(writer);
    }
    if (pages <= 0)
        return Error { QDir::toNativeSeparators(path), QStringLiteral("the pages could not be laid out") };
    return writeFileAtomic(path, buffer.data());
}

QString savePdfAsked(QWidget *parent, const Printable &printable)
{
    QString base = printable.title;
    base.replace(QRegularExpression(QStringLiteral("\\.[A-Za-z0-9]+$")), QString());
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    QString path = FileChoice::fileToSave(parent, QStringLiteral("Save %1 as PDF").arg(printable.title),
        base + u'.' + PdfSuffix, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().compare(PdfSuffix, Qt::CaseInsensitive) != 0)
        path += u'.' + PdfSuffix;
    const Status s = writePdf(path, printable);
    if (!s)
        return QStringLiteral("The PDF was not saved. %1").arg(s.error().text());
    return QStringLiteral("Saved as %1").arg(QDir::toNativeSeparators(path));
}

} // namespace hb
