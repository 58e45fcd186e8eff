#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace hb::test {

// What a PDF says, as Debian's pdftotext (poppler-utils) reads it.
inline QString pdfToText(const QString &pdf, const QStringList &options = { QStringLiteral("-layout") })
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), options + QStringList { pdf, QStringLiteral("-") });
    EXPECT_TRUE(p.waitForFinished(60000)) << "pdftotext did not finish";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every word's box lies on its page: no text runs off an edge.
inline void expectEveryWordOnItsPage(const QString &pdf)
{
    const QString boxes = pdfToText(pdf, { QStringLiteral("-bbox") });
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                       "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    double width = 0;
    double height = 0;
    int words = 0;
    for (const QString &line : boxes.split(u'\n')) {
        const QRegularExpressionMatch p = page.match(line);
        if (p.hasMatch()) {
            width = p.captured(1).toDouble();
            height = p.captured(2).toDouble();
            continue;
        }
        const QRegularExpressionMatch w = word.match(line);
        if (!w.hasMatch())
            continue;
        ++words;
        EXPECT_GE(w.captured(1).toDouble(), 0) << w.captured(5).toStdString();
        EXPECT_GE(w.captured(2).toDouble(), 0) << w.captured(5).toStdString();
        EXPECT_LE(w.captured(3).toDouble(), width) << w.captured(5).toStdString() << " runs off the page";
        EXPECT_LE(w.captured(4).toDouble(), height) << w.captured(5).toStdString() << " runs off the page";
    }
    EXPECT_GT(words, 0);
}

// The first page's size in points.
inline QSizeF firstPageSize(const QString &pdf)
{
    const QString boxes
        = pdfToText(pdf, { QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1") });
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpressionMatch p = page.match(boxes);
    return p.hasMatch() ? QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble()) : QSizeF();
}

inline QString collapsed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

inline QString withoutBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

} // namespace hb::test
