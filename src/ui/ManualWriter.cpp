#include "ui/ManualWriter.h"

#include "files/DataFiles.h"
#include "files/FileError.h"
#include "files/TextFile.h"
#include "files/Version.h"
#include "ui/PdfOutline.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <mutex>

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

// Laid out as QTextDocument::print would: on the writer's pages inside 2 cm
// margins, given at 96 units to the inch (the layout scales them to the
// device). A4 is 8.27 in wide.
constexpr int Margin = int(2 / 2.54 * 96);
constexpr qreal TextWidth = 8.27 * 96 - 2 * Margin;

void layOutOnPages(QTextDocument &doc, QPdfWriter &writer)
{
    doc.documentLayout()->setPaintDevice(&writer);
    QTextFrameFormat f = doc.rootFrame()->frameFormat();
    f.setMargin(Margin);
    doc.rootFrame()->setFrameFormat(f);
    doc.setPageSize(QSizeF(writer.width(), writer.height()));
}

// Where a block's text starts: a heading's air above it can sit at the foot of
// one page while the layout moves its first line to the next.
qreal textTop(const QTextDocument &doc, const QTextBlock &block)
{
    doc.pageCount(); // the layout follows edits lazily: finish it before reading a position
    qreal top = doc.documentLayout()->blockBoundingRect(block).top();
    if (block.layout() && block.layout()->lineCount() > 0)
        top += block.layout()->lineAt(0).y();
    return top;
}

int pageOf(const QTextDocument &doc, const QTextBlock &block)
{
    return int(textTop(doc, block) / doc.pageSize().height());
}

QList<QTextBlock> headingBlocks(const QTextDocument &doc)
{
    QList<QTextBlock> headings;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() > 0)
            headings.append(b);
    }
    return headings;
}

// A heading left alone at the foot of a page starts the next page instead.
bool keepHeadingsWithTheirText(QTextDocument &doc, const QList<QTextBlock> &headings)
{
    bool anyMoved = false;
    for (int round = 0; round < 3; ++round) {
        bool moved = false;
        for (const QTextBlock &h : headings) {
            const QTextBlock next = h.next();
            QTextBlockFormat f = h.blockFormat();
            if (!next.isValid() || f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore
                || pageOf(doc, next) == pageOf(doc, h))
                continue;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(h).setBlockFormat(f);
            moved = true;
            anyMoved = true;
        }
        if (!moved)
            break;
    }
    return anyMoved;
}

// The list under "Contents" names the chapters; each line gets the page its
// chapter starts on, at the right margin.
bool addContentsPageNumbers(QTextDocument &doc, const QList<QTextBlock> &headings)
{
    static const QRegularExpression chapterNumber(QStringLiteral("^\\d+\\.\\s+"));
    QHash<QString, QTextBlock> chapters;
    QTextBlock contents;
    for (const QTextBlock &h : headings) {
        if (h.blockFormat().headingLevel() != 2)
            continue;
        if (h.text() == QLatin1String("Contents"))
            contents = h;
        else
            chapters.insert(QString(h.text()).remove(chapterNumber), h);
    }
    if (!contents.isValid())
        return false;
    struct Line {
        QTextBlock item;
        QTextBlock chapter;
        int length;
    };
    QList<Line> lines;
    for (QTextBlock b = contents.next(); b.isValid() && b.textList(); b = b.next()) {
        const auto chapter = chapters.constFind(b.text());
        if (chapter == chapters.constEnd())
            continue;
        QTextBlockFormat f = b.blockFormat();
        // Tab stops count from the list's indent; one exactly at the line's end would wrap.
        const qreal indent = b.textList()->format().indent() * doc.indentWidth();
        f.setTabPositions({ QTextOption::Tab(TextWidth - indent - 2, QTextOption::RightTab) });
        QTextCursor(b).setBlockFormat(f);
        lines.append({ b, *chapter, int(b.length() - 1) });
    }
    // Page numbers in the contents could move the chapters; settle in a few rounds.
    bool anyChange = false;
    for (int round = 0; round < 3; ++round) {
        bool changed = false;
        for (const Line &l : lines) {
            const QString number = u'\t' + QString::number(pageOf(doc, l.chapter) + 1);
            if (l.item.text().mid(l.length) == number)
                continue;
            QTextCursor c(&doc);
            c.setPosition(l.item.position() + l.length);
            c.setPosition(l.item.position() + l.item.length() - 1, QTextCursor::KeepAnchor);
            c.insertText(number);
            changed = true;
            anyChange = true;
        }
        if (!changed)
            break;
    }
    return anyChange;
}

// Each page as QTextDocument::print paints it, with its number at the foot.
void paintPages(const QTextDocument &doc, QPainter &painter, QPdfWriter &writer)
{
    const QSizeF page = doc.pageSize();
    const qreal deviceMargin = Margin * writer.resolution() / 96.0;
    const QFontMetricsF metrics(doc.defaultFont(), &writer);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        const QRectF view(0, i * page.height(), page.width(), page.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(doc.defaultFont());
        const QString number = QString::number(i + 1);
        painter.drawText(
            QPointF(page.width() - deviceMargin - metrics.horizontalAdvance(number),
                view.bottom() - deviceMargin + metrics.ascent() + 5 * writer.resolution() / 72.0),
            number);
        painter.restore();
    }
}

} // namespace

QString manualPdfPath(const DataRoot &root)
{
    return root.path(files::manualPdf);
}

QString manualCachePath()
{
    // Without a home folder Qt would name a cache at the top of the disk.
    if (qEnvironmentVariableIsEmpty("XDG_CACHE_HOME") && qEnvironmentVariableIsEmpty("HOME"))
        return {};
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + u'/' + QString(files::cachedManualPdf).arg(heatboardVersion());
}

QByteArray manualMarkdown()
{
    QFile f(ResourceDir + QStringLiteral("/manual.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

namespace {

Result<QByteArray> layOutManualPdf()
{
    const QByteArray markdown = manualMarkdown();
    if (markdown.isEmpty())
        return Error { QStringLiteral("User manual"),
            QStringLiteral("the manual text is missing from this build of the program") };

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QList<OutlineEntry> outline;
    qreal pageHeightPoints = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Heatboard User Manual"));
        writer.setCreator(QStringLiteral("Heatboard"));
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        pageHeightPoints = writer.pageLayout().fullRect(QPageLayout::Point).height();

        QTextDocument doc;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        doc.setDefaultFont(font);
        doc.setMarkdown(QString::fromUtf8(markdown));
        addPictures(doc); // after the text: setting the text drops the resources
        fitPictures(doc, TextWidth);
        styleDocument(doc);
        layOutOnPages(doc, writer);
        const QList<QTextBlock> headings = headingBlocks(doc);
        // Each edit is laid out piecemeal, which can leave a block unpainted;
        // the whole manual is laid out afresh after them, and the page numbers
        // taken again from that layout until they hold.
        for (int round = 0; round < 5; ++round) {
            const bool moved = keepHeadingsWithTheirText(doc, headings);
            const bool numbered = addContentsPageNumbers(doc, headings);
            if (!moved && !numbered)
                break;
            doc.markContentsDirty(0, doc.characterCount());
            doc.pageCount();
        }

        QPainter painter(&writer);
        if (!painter.isActive())
            return Error { QStringLiteral("User manual"), QStringLiteral("the PDF could not be started") };
        paintPages(doc, painter, writer);
        const qreal pageHeight = doc.pageSize().height();
        const qreal pointsPerUnit = 72.0 / writer.resolution();
        for (const QTextBlock &b : headings) {
            const int level = b.blockFormat().headingLevel();
            if (level < 2) // the title: the outline is the manual's own
                continue;
            const qreal top = textTop(doc, b);
            const int page = int(top / pageHeight);
            // A little above the heading, so it is not flush with the window's edge.
            const qreal y = std::max(0.0, (top - page * pageHeight) * pointsPerUnit - 8);
            outline.append({ b.text(), level - 1, page, y });
        }
    } // the writer finishes the PDF when it goes
    const QByteArray pdf = buffer.data();
    if (!pdf.startsWith("%PDF"))
        return Error { QStringLiteral("User manual"), QStringLiteral("the PDF could not be laid out") };
    return addPdfOutline(pdf, outline, pageHeightPoints);
}

} // namespace

Result<QByteArray> renderManualPdf()
{
    // The text and pictures are built in, so the pages come out the same every
    // time: laid out once a run, and a second write (the user's cache, a copy
    // deleted while Heatboard runs) takes no second second of layout. Called
    // from the start's writer thread and the menu's thread alike.
    static std::mutex guard;
    static QByteArray laidOut;
    const std::lock_guard lock(guard);
    if (laidOut.isEmpty()) {
        Result<QByteArray> pdf = layOutManualPdf();
        if (!pdf)
            return pdf;
        laidOut = *pdf;
    }
    return laidOut;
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
    return writeManualIfMissing(manualPdfPath(root));
}

Status writeManualIfMissing(const QString &path)
{
    if (QFileInfo::exists(path))
        return {};
    // The cache's folder may be new. Where no folder can be made (a file has
    // its name) that is said at once, before a second of laying out pages.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder) && !QFileInfo(folder).isDir())
        return fileError(path, reasonForErrno(ENOENT, path));
    return writeManualPdf(path);
}

} // namespace hb
