#include "app/ui/ManualWriter.h"

#include "common/TextFile.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace hb {

namespace {

const QString ResourceDir = QStringLiteral(":/manual");

// Pictures are addressed in the Markdown by bare file name (as they sit beside
// manual.md in docs/); hand each one to the document under that name.
void addPictures(QTextDocument &doc)
{
    QDirIterator it(ResourceDir, { QStringLiteral("*.png") }, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        QImage image(path);
        if (!image.isNull())
            doc.addResource(QTextDocument::ImageResource, QUrl(QFileInfo(path).fileName()), image);
    }
}

// Screenshots are wider than a page; scale each picture down to the text width.
void fitPictures(QTextDocument &doc, qreal textWidth)
{
    QList<QPair<QTextCursor, QTextImageFormat>> changes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isImageFormat())
                continue;
            QTextImageFormat fmt = f.charFormat().toImageFormat();
            const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(fmt.name())).value<QImage>();
            if (image.isNull() || image.width() <= textWidth)
                continue;
            fmt.setWidth(textWidth);
            fmt.setHeight(image.height() * textWidth / image.width());
            QTextCursor c(&doc);
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            changes.append({ c, fmt });
        }
    }
    for (auto &[cursor, fmt] : changes)
        cursor.setCharFormat(fmt);
}

// Air above headings and inside table cells, so the printed pages read easily.
void styleDocument(QTextDocument &doc)
{
    QTextCursor c(&doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (f.headingLevel() == 0)
            continue;
        f.setTopMargin(f.headingLevel() <= 2 ? 14 : 10);
        f.setBottomMargin(4);
        c.setPosition(b.position());
        c.setBlockFormat(f);
    }
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QTextTableFormat f = table->format();
            f.setCellPadding(3);
            f.setTopMargin(4);
            f.setBottomMargin(8);
            table->setFormat(f);
        }
    }
}

} // namespace

QString manualPdfPath(const DataRoot &root)
{
    return root.path(QStringLiteral("Docs/Heatboard_Manual.pdf"));
}

QByteArray manualMarkdown()
{
    QFile f(ResourceDir + QStringLiteral("/manual.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

Result<QByteArray> renderManualPdf()
{
    const QByteArray markdown = manualMarkdown();
    if (markdown.isEmpty())
        return Error { QStringLiteral("User manual"),
            QStringLiteral("the manual text is missing from this build of the program") };

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Heatboard User Manual"));
        writer.setCreator(QStringLiteral("Heatboard"));
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));

        QTextDocument doc;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        doc.setDefaultFont(font);
        doc.setMarkdown(QString::fromUtf8(markdown));
        addPictures(doc); // after the text: setting the text drops the resources
        // QTextDocument::print lays an unpaginated document out at 96 units to
        // the inch inside 2 cm margins: A4 is 8.27 in wide.
        const qreal textWidth = (8.27 - 2 * 2 / 2.54) * 96.0;
        fitPictures(doc, textWidth);
        styleDocument(doc);
        doc.print(&writer);
    } // the writer finishes the PDF when it goes
    const QByteArray pdf = buffer.data();
    if (!pdf.startsWith("%PDF"))
        return Error { QStringLiteral("User manual"), QStringLiteral("the PDF could not be laid out") };
    return pdf;
}

Status writeManualPdf(const QString &path)
{
    Result<QByteArray> pdf = renderManualPdf();
    if (!pdf)
        return Error { fileError(path, {}).subject, pdf.error().reason };
    return writeFileAtomic(path, *pdf);
}

Status writeManualIfMissing(const DataRoot &root)
{
    const QString path = manualPdfPath(root);
    if (QFileInfo::exists(path))
        return {};
    return writeManualPdf(path);
}

} // namespace hb
