#include "ui/ManualWriter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace hb;

namespace {

// What a poppler tool prints (poppler-utils, from scripts/install-deps.sh),
// with ligatures such as "fi" spelled out.
QString popplerOutput(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    EXPECT_TRUE(p.waitForFinished(60000))
        << tool.toStdString() << " did not run (is poppler-utils installed?)";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

struct Bookmark {
    QString title;
    int depth;
    int page; // 1-based
};

// The PDF's outline as a reader shows it.
QList<Bookmark> bookmarks(const QString &pdf)
{
    const QString xml = popplerOutput(QStringLiteral("pdftohtml"),
        { QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"), QStringLiteral("-q"),
            pdf });
    const qsizetype from = xml.indexOf(QLatin1String("<outline"));
    const qsizetype to = xml.lastIndexOf(QLatin1String("</outline>"));
    QList<Bookmark> marks;
    if (from < 0 || to < from)
        return marks;
    QXmlStreamReader r(xml.mid(from, to - from + 10));
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("outline")) {
            ++depth;
        } else if (r.isEndElement() && r.name() == QLatin1String("outline")) {
            --depth;
        } else if (r.isStartElement() && r.name() == QLatin1String("item")) {
            const int page = r.attributes().value(QLatin1String("page")).toInt();
            marks.append({ r.readElementText().trimmed(), depth, page });
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return marks;
}

QString pageText(const QString &pdf, int page)
{
    const QString n = QString::number(page);
    return popplerOutput(QStringLiteral("pdftotext"),
        { QStringLiteral("-layout"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf,
            QStringLiteral("-") });
}

} // namespace

TEST(Manual, HasBookmarksAndThePageOfEveryChapterInItsContents)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Heatboard_Manual.pdf"));
    const Status s = writeManualPdf(pdf);
    ASSERT_TRUE(s.ok()) << s.error().text().toStdString();

    const QString markdown = QString::fromUtf8(manualMarkdown());
    static const QRegularExpression chapterHeading(
        QStringLiteral("^## (\\d+\\. .*)$"), QRegularExpression::MultilineOption);
    QStringList chapterTitles;
    for (auto it = chapterHeading.globalMatch(markdown); it.hasNext();)
        chapterTitles.append(it.next().captured(1).remove(u'`'));
    ASSERT_GE(chapterTitles.size(), 10);

    // A bookmark for every chapter, in order, each on the page that shows its heading;
    // the sections sit under their chapters.
    const QList<Bookmark> marks = bookmarks(pdf);
    QList<Bookmark> chapters;
    int sections = 0;
    for (const Bookmark &b : marks) {
        if (b.depth == 1 && chapterTitles.contains(b.title))
            chapters.append(b);
        sections += b.depth == 2;
    }
    ASSERT_EQ(chapters.size(), chapterTitles.size());
    EXPECT_GT(sections, 10);
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        EXPECT_EQ(chapters[i].title, chapterTitles[i]);
        EXPECT_TRUE(pageText(pdf, chapters[i].page).contains(chapters[i].title))
            << chapters[i].title.toStdString() << " is not on page " << chapters[i].page;
    }

    // The contents (on the first page) give each chapter's page at the end of its line.
    const QString contents = pageText(pdf, 1);
    for (const Bookmark &c : chapters) {
        const QRegularExpression line(
            QStringLiteral("^\\s*%1\\s+(\\d+)\\s*$").arg(QRegularExpression::escape(c.title)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(contents);
        ASSERT_TRUE(m.hasMatch()) << c.title.toStdString() << " has no page in the contents";
        EXPECT_EQ(m.captured(1).toInt(), c.page) << c.title.toStdString();
    }
}
