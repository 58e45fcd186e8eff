#include "ui/PdfOutline.h"

#include <QRegularExpression>

#include <algorithm>

namespace hb {

namespace {

Error damaged(const QString &what)
{
    return Error { QStringLiteral("User manual"),
        QStringLiteral("the PDF bookmarks could not be added (%1)").arg(what) };
}

// The text between "N 0 obj" and "endobj", or empty when there is no such object.
QByteArray objectBody(const QByteArray &pdf, int number)
{
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    qsizetype at = pdf.startsWith(head) ? 0 : pdf.indexOf('\n' + head);
    if (at < 0)
        return {};
    if (pdf.at(at) == '\n')
        ++at;
    const qsizetype start = at + head.size();
    const qsizetype end = pdf.indexOf("endobj", start);
    return end < 0 ? QByteArray() : pdf.mid(start, end - start);
}

// The object number of "/Key N 0 R" in a dictionary, or 0.
int reference(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(dictionary));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int integerAfter(const QByteArray &text, const char *key)
{
    const QRegularExpression re(QStringLiteral("%1\\s+(\\d+)").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The page objects in reading order, following nested page trees.
bool collectPages(const QByteArray &pdf, int treeNumber, QList<int> &pages, int depth = 0)
{
    if (depth > 16)
        return false;
    const QByteArray tree = objectBody(pdf, treeNumber);
    static const QRegularExpression kidsList(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    const QRegularExpressionMatch kids = kidsList.match(QString::fromLatin1(tree));
    if (!kids.hasMatch())
        return false;
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (auto it = ref.globalMatch(kids.captured(1)); it.hasNext();) {
        const int kid = it.next().captured(1).toInt();
        const QByteArray body = objectBody(pdf, kid);
        if (body.contains("/Type /Pages")) {
            if (!collectPages(pdf, kid, pages, depth + 1))
                return false;
        } else if (body.contains("/Type /Page")) {
            pages.append(kid);
        } else {
            return false;
        }
    }
    return true;
}

// A text string any reader shows as written: UTF-16 with its byte-order mark, in hex.
QByteArray pdfText(const QString &text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

QByteArray ref(int number)
{
    return QByteArray::number(number) + " 0 R";
}

} // namespace

Result<QByteArray> addPdfOutline(
    const QByteArray &pdf, const QList<OutlineEntry> &entries, qreal pageHeightPoints)
{
    if (entries.isEmpty())
        return pdf;
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startXrefAt < trailerAt)
        return damaged(QStringLiteral("no trailer"));
    const QByteArray trailer = pdf.mid(trailerAt, startXrefAt - trailerAt);
    const int size = integerAfter(trailer, "/Size");
    const int previousXref = integerAfter(pdf.mid(startXrefAt), "startxref");
    const int root = reference(trailer, "Root");
    const int info = reference(trailer, "Info");
    const QByteArray catalog = objectBody(pdf, root).trimmed();
    if (size <= 0 || previousXref < 0 || root == 0 || !catalog.endsWith(">>")
        || catalog.contains("/Outlines"))
        return damaged(QStringLiteral("an unexpected catalog"));
    QList<int> pages;
    if (!collectPages(pdf, reference(catalog, "Pages"), pages) || pages.isEmpty())
        return damaged(QStringLiteral("no page list"));

    // Object numbers: the outline's root, then one per entry in order.
    const int outlineRoot = size;
    const int count = int(entries.size());
    auto itemNumber = [&](int i) { return outlineRoot + 1 + i; };
    QList<int> parent(count, -1); // -1: the outline's root
    QList<QList<int>> children(count);
    QList<int> topLevel;
    {
        QList<int> open; // the entries that can still take children, one per level
        for (int i = 0; i < count; ++i) {
            while (!open.isEmpty() && entries[open.last()].level >= entries[i].level)
                open.removeLast();
            if (open.isEmpty()) {
                topLevel.append(i);
            } else {
                parent[i] = open.last();
                children[open.last()].append(i);
            }
            open.append(i);
        }
    }
    auto siblingsOf
        = [&](int i) -> const QList<int> & { return parent[i] < 0 ? topLevel : children[parent[i]]; };

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    QList<qsizetype> offsets; // root catalog first, then outlineRoot.. in order
    auto object = [&](int number, const QByteArray &body) {
        offsets.append(out.size());
        out += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };

    QByteArray newCatalog = catalog.left(catalog.size() - 2);
    newCatalog += "/Outlines " + ref(outlineRoot) + "\n/PageMode /UseOutlines\n>>";
    object(root, newCatalog);
    object(outlineRoot,
        "<<\n/Type /Outlines\n/First " + ref(itemNumber(topLevel.first())) + "\n/Last "
            + ref(itemNumber(topLevel.last())) + "\n/Count " + QByteArray::number(topLevel.size()) + "\n>>");
    for (int i = 0; i < count; ++i) {
        const OutlineEntry &e = entries[i];
        const int page = std::clamp(e.page, 0, int(pages.size()) - 1);
        const qreal top = std::clamp(pageHeightPoints - e.topPoints, 0.0, pageHeightPoints);
        QByteArray body = "<<\n/Title " + pdfText(e.title) + "\n/Parent "
            + ref(parent[i] < 0 ? outlineRoot : itemNumber(parent[i]));
        const QList<int> &siblings = siblingsOf(i);
        const qsizetype at = siblings.indexOf(i);
        if (at > 0)
            body += "\n/Prev " + ref(itemNumber(siblings[at - 1]));
        if (at + 1 < siblings.size())
            body += "\n/Next " + ref(itemNumber(siblings[at + 1]));
        if (!children[i].isEmpty()) {
            // Closed: a chapter's sections show when the reader opens it.
            body += "\n/First " + ref(itemNumber(children[i].first())) + "\n/Last "
                + ref(itemNumber(children[i].last())) + "\n/Count -" + QByteArray::number(children[i].size());
        }
        body += "\n/Dest [" + ref(pages[page]) + " /XYZ 0 " + QByteArray::number(top, 'f', 2) + " 0]\n>>";
        object(itemNumber(i), body);
    }

    const qsizetype xrefAt = out.size();
    auto entry
        = [](qsizetype offset) { return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n"; };
    out += "xref\n" + QByteArray::number(root) + " 1\n" + entry(offsets.first());
    out += QByteArray::number(outlineRoot) + ' ' + QByteArray::number(count + 1) + '\n';
    for (qsizetype i = 1; i < offsets.size(); ++i)
        out += entry(offsets[i]);
    out += "trailer\n<<\n/Size " + QByteArray::number(outlineRoot + 1 + count) + "\n/Root " + ref(root);
    if (info)
        out += "\n/Info " + ref(info);
    out += "\n/Prev " + QByteArray::number(previousXref) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt)
        + "\n%%EOF\n";
    return out;
}

} // namespace hb
