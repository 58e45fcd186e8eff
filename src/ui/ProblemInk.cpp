#include "ui/ProblemInk.h"

#include <QPalette>
#include <QWidget>

namespace hb {

QColor problemInk(const QPalette &palette)
{
    const bool dark = palette.color(QPalette::Window).lightnessF() < 0.5;
    return dark ? QColor(255, 140, 140) : QColor(160, 0, 0);
}

void inkAsProblem(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, problemInk(p));
    w->setPalette(p);
}

} // namespace hb
