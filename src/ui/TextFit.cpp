#include "ui/TextFit.h"

#include <QFontMetrics>
#include <QStringList>

#include <cmath>

namespace hb {

namespace {

bool fitsBox(const QFont &font, const QString &text, QSize box)
{
    const QSize need = textExtent(font, text);
    return need.width() <= box.width() && need.height() <= box.height();
}

// The longest start of text that fits width, broken after a space or a hyphen
// where it can be, else between letters; the rest follows on the next line.
std::pair<QString, QString> firstLine(const QFont &font, const QString &text, int width)
{
    qsizetype lastBreak = -1;
    qsizetype fitting = 0;
    for (qsizetype n = 1; n <= text.size(); ++n) {
        if (textExtent(font, text.left(n).trimmed()).width() > width)
            break;
        fitting = n;
        const QChar c = text.at(n - 1);
        if (c == u' ' || c == u'-')
            lastBreak = n;
    }
    if (fitting == text.size())
        return { text, QString() };
    const qsizetype at = lastBreak > 0 ? lastBreak : std::max<qsizetype>(1, fitting);
    return { text.left(at).trimmed(), text.mid(at).trimmed() };
}

// text on at most two lines of width, or nothing when it needs more.
QString onTwoLines(const QFont &font, const QString &text, int width)
{
    const auto [first, rest] = firstLine(font, text, width);
    if (rest.isEmpty() || textExtent(font, rest).width() > width)
        return QString();
    return first + u'\n' + rest;
}

// As much of text as fits width, then an ellipsis.
QString elided(const QFont &font, const QString &text, int width)
{
    const QFontMetrics fm(font);
    for (int w = width; w > 0; --w) {
        const QString e = fm.elidedText(text, Qt::ElideRight, w);
        if (textExtent(font, e).width() <= width)
            return e;
    }
    return QString();
}

FittedText fittedAt(const QString &text, QFont &font, QSize box, int lines, int px)
{
    font.setPixelSize(px);
    if (fitsBox(font, text, box))
        return { text, px, false };
    if (lines >= 2) {
        const QString two = onTwoLines(font, text, box.width());
        if (!two.isEmpty() && fitsBox(font, two, box))
            return { two, px, false };
    }
    return { QString(), px, false };
}

} // namespace

QSize textExtent(const QFont &font, const QString &text)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, 100000, 100000), 0, text).size();
}

int pixelSizeForCapHeight(QFont font, int height, double share)
{
    const int cap = int(std::ceil(share * height - 1e-9));
    int px = std::max(1, int(cap / 0.8)); // no font's capitals are taller than 0.8 of its size
    for (;; ++px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).capHeight() >= cap || px > 4 * cap)
            return px;
    }
}

FittedText fitText(const QString &text, QFont font, QSize box, const FitRule &rule)
{
    const int floor = std::max(1, rule.floorPx);
    const int largest = std::max(floor, rule.largestPx);
    if (text.isEmpty()) {
        return { text, largest, false };
    }
    if (FittedText f = fittedAt(text, font, box, rule.lines, largest); !f.text.isEmpty())
        return f;
    FittedText at = fittedAt(text, font, box, rule.lines, floor);
    if (!at.text.isEmpty()) {
        // Fits at the floor: the largest size between that fits.
        int low = floor;
        int high = largest;
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            if (FittedText f = fittedAt(text, font, box, rule.lines, mid); !f.text.isEmpty()) {
                low = mid;
                at = f;
            } else {
                high = mid;
            }
        }
        return at;
    }
    // Too long even at the floor: as much as fits, then an ellipsis.
    font.setPixelSize(floor);
    const bool twoLines
        = rule.lines >= 2 && textExtent(font, QStringLiteral("X\nX")).height() <= box.height();
    if (twoLines) {
        const auto [first, rest] = firstLine(font, text, box.width());
        return { first + u'\n' + elided(font, rest, box.width()), floor, true };
    }
    return { elided(font, text, box.width()), floor, true };
}

} // namespace hb
