#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace hb {

// How a text is fitted to its box on a screen read from far away.
struct FitRule {
    int largestPx = 0; // the size it has when it fits
    int floorPx = 0; // it never goes smaller: below this it is cut short with an ellipsis
    int lines = 1; // 2: a second line is tried at each size before a smaller one
};

struct FittedText {
    QString text; // lines joined by '\n', the last ending in an ellipsis when cut short
    int pixelSize = 0;
    bool shortened = false;
};

// The size of text that fits box: the largest from rule.largestPx down to
// rule.floorPx on one line or, when allowed, two; at the floor, cut short.
FittedText fitText(const QString &text, QFont font, QSize box, const FitRule &rule);

// The smallest pixel size of font whose capital letters stand share of height high.
int pixelSizeForCapHeight(QFont font, int height, double share);

// The width and height text takes in font, lines at '\n', as a label lays it out.
QSize textExtent(const QFont &font, const QString &text);

} // namespace hb
