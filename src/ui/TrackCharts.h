#pragma once

#include "event/stats/TrackFigures.h"

class QChart;
class QImage;
class QPainter;
class QRectF;
class QSize;

namespace hb {

// The Track window's charts, made from the figures; the caller owns each chart.
// Per lane, box plots of the cars' contrasts (time in the lane less the mean of
// the other two lanes).
QChart *contrastChart(const LaneReport &report);
// Each lane's residuals (a time less the car's own mean) over the heats, with
// a running median, where a drifting sensor shows.
QChart *residualChart(const std::array<std::vector<ResidualPoint>, 3> &residuals);
// How many heats were won by how much.
QChart *marginChart(const std::vector<double> &margins);

// Paints a chart that no view shows into a rectangle of a page or an image, at that size.
void paintChart(QChart *chart, QPainter &painter, const QRectF &target);
// The chart drawn offscreen, for the manual and the tests.
QImage chartImage(QChart *chart, const QSize &size);

} // namespace hb
