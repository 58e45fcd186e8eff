#pragma once

#include "PdfText.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace hb::test {

// A word of a PDF as pdftotext -bbox places it, in points from the page's top left.
struct PdfWord {
    int page = 0; // from 0
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QString &pdf)
{
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                       "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = -1;
    for (const QString &line : pdfToText(pdf, { QStringLiteral("-bbox") }).split(u'\n')) {
        if (line.contains(QStringLiteral("<page "))) {
            ++page;
            continue;
        }
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch())
            words.push_back({ page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                m.captured(3).toDouble(), m.captured(4).toDouble(),
                m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")) });
    }
    return words;
}

// The pages of a PDF's text (-layout), form feeds removed.
inline QStringList pdfPages(const QString &pdf, const QStringList &options = { QStringLiteral("-layout") })
{
    QStringList pages = pdfToText(pdf, options).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace hb::test
