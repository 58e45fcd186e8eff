#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace hb {

// The colour problems and warnings are written in: a dark red on a light
// window, a light red on a dark one, so a note stands out under a dark
// desktop style as under a light one.
QColor problemInk(const QPalette &palette);

// Writes the widget's words in the problem colour for its own palette.
void inkAsProblem(QWidget *w);

} // namespace hb
