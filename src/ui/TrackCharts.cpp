/*
 * Turns the lane report, the residuals and the winning margins into Qt charts, and draws a chart
 * that no view shows. The three builders start from newChart, gather their value range while
 * filling the series, and then set the axes from that range. A series is attached to an axis only
 * after both are in the chart, as Qt Charts requires. chartImage prepares a white image and leaves
 * the drawing to paintChart, which borrows the chart for one render and gives it back.
 */
#include "ui/TrackCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

// Indexed by lane from 0, so lane 1 comes first; the box plots and the residual chart share it,
// which keeps a lane's colour the same in both.
const QColor LaneColours[3]
    = { QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c) };

// The quantile by linear interpolation between order statistics.
double quantileOf(const std::vector<double> &sorted, double q)
{
    // size() is unsigned, so the size less one below would wrap round on an empty list.
    if (sorted.empty())
        return 0;
    // The values must be sorted already. With 4 of them and q = 0.25, at is 0.75, so the result
    // lies three quarters of the way from sorted[0] to sorted[1].
    const double at = q * double(sorted.size() - 1);
    const size_t lo = size_t(std::floor(at));
    // At q = 1, lo is already the last index; the limit keeps hi from running past the end.
    const size_t hi = std::min(sorted.size() - 1, lo + 1);
    return sorted[lo] + (at - double(lo)) * (sorted[hi] - sorted[lo]);
}

QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

} // namespace

QChart *contrastChart(const LaneReport &report)
{
    QChart *chart
        = newChart(QStringLiteral("Each car's time in the lane less its mean in the other two (s)"));
    auto *series = new QBoxPlotSeries;
    series->setName(QStringLiteral("%1 cars").arg(report.used()));
    // Starting 0.01 either side of 0 keeps the axis from collapsing when there are no cars or the
    // lanes hardly differ, and keeps 0 in view.
    double low = -0.01;
    double high = 0.01;
    for (size_t lane = 0; lane < 3; ++lane) {
        std::vector<double> c;
        for (const CarContrast &car : report.contrasts)
            c.push_back(car.contrast[lane]);
        std::sort(c.begin(), c.end());
        auto *set = new QBoxSet(QStringLiteral("Lane %1").arg(lane + 1));
        // A lane without values still gets its set, so that the boxes after it stay over their own
        // lane labels.
        if (!c.empty()) {
            set->setValue(QBoxSet::LowerExtreme, c.front());
            set->setValue(QBoxSet::LowerQuartile, quantileOf(c, 0.25));
            set->setValue(QBoxSet::Median, quantileOf(c, 0.5));
            set->setValue(QBoxSet::UpperQuartile, quantileOf(c, 0.75));
            set->setValue(QBoxSet::UpperExtreme, c.back());
            low = std::min(low, c.front());
            high = std::max(high, c.back());
        }
        set->setBrush(LaneColours[lane].lighter(150));
        set->setPen(QPen(LaneColours[lane], 2));
        series->append(set);
    }
    chart->addSeries(series);
    auto *lanes = new QBarCategoryAxis;
    lanes->append({ QStringLiteral("Lane 1"), QStringLiteral("Lane 2"), QStringLiteral("Lane 3") });
    auto *seconds = new QValueAxis;
    // A tenth of the span on each side: -0.01 to 0.03 gives a pad of 0.004 and a range of -0.014
    // to 0.034, which applyNiceNumbers then rounds out.
    const double pad = (high - low) * 0.1;
    seconds->setRange(low - pad, high + pad);
    seconds->applyNiceNumbers();
    seconds->setLabelFormat(QStringLiteral("%.3f"));
    seconds->setTitleText(QStringLiteral("seconds (above 0: slower)"));
    chart->addAxis(lanes, Qt::AlignBottom);
    chart->addAxis(seconds, Qt::AlignLeft);
    series->attachAxis(lanes);
    series->attachAxis(seconds);
    chart->legend()->hide();
    return chart;
}

QChart *residualChart(const std::array<std::vector<ResidualPoint>, 3> &residuals)
{
    QChart *chart = newChart(QStringLiteral("Each time less the car's own mean, over the heats (s), with the "
                                            "running median of the lane's last %1 runs")
                                 .arg(RunningMedianRuns));
    auto *heats = new QValueAxis;
    heats->setTitleText(QStringLiteral("heat in the day"));
    heats->setLabelFormat(QStringLiteral("%d"));
    auto *seconds = new QValueAxis;
    seconds->setTitleText(QStringLiteral("seconds"));
    seconds->setLabelFormat(QStringLiteral("%.3f"));
    chart->addAxis(heats, Qt::AlignBottom);
    chart->addAxis(seconds, Qt::AlignLeft);
    double low = -0.01;
    double high = 0.01;
    // With no points the heat axis is still given a range, 0 to 2.
    int last = 1;
    for (size_t lane = 0; lane < 3; ++lane) {
        auto *points = new QScatterSeries;
        points->setName(QStringLiteral("Lane %1").arg(lane + 1));
        points->setMarkerSize(5);
        points->setColor(LaneColours[lane].lighter(140));
        points->setBorderColor(Qt::transparent);
        auto *median = new QLineSeries;
        median->setName(QStringLiteral("Lane %1 running median").arg(lane + 1));
        median->setPen(QPen(LaneColours[lane], 2.5));
        for (const ResidualPoint &p : residuals[lane]) {
            points->append(p.position, p.residual);
            median->append(p.position, p.runningMedian);
            low = std::min(low, p.residual);
            high = std::max(high, p.residual);
            last = std::max(last, p.position);
        }
        for (QXYSeries *s : { static_cast<QXYSeries *>(points), static_cast<QXYSeries *>(median) }) {
            chart->addSeries(s);
            s->attachAxis(heats);
            s->attachAxis(seconds);
        }
    }
    heats->setRange(0, last + 1);
    heats->applyNiceNumbers();
    const double pad = (high - low) * 0.05;
    seconds->setRange(low - pad, high + pad);
    seconds->applyNiceNumbers();
    return chart;
}

QChart *marginChart(const std::vector<double> &margins)
{
    QChart *chart = newChart(
        QStringLiteral("Winning margins: heats won by each margin (%1 heats)").arg(margins.size()));
    constexpr int Bins = 16; // 0.00 to 0.14 s by hundredths, then 0.15 s and more
    std::array<int, Bins> count {};
    // A margin of 0.034 s rounds to 3 and counts in the bin labelled 0.03; 0.4 s gives 40, which
    // the clamp puts in the last bin, 15. The clamp also keeps a negative margin from indexing
    // before the array.
    for (double m : margins)
        ++count[size_t(std::clamp(int(std::lround(m * 100)), 0, Bins - 1))];
    auto *set = new QBarSet(QStringLiteral("heats"));
    QStringList labels;
    // At least 1, so the axis has a height when no heat was counted.
    int most = 1;
    for (int b = 0; b < Bins; ++b) {
        *set << count[size_t(b)];
        most = std::max(most, count[size_t(b)]);
        labels << (b + 1 < Bins ? QString::number(b / 100.0, 'f', 2)
                                : QStringLiteral("%1+").arg(b / 100.0, 0, 'f', 2));
    }
    set->setColor(QColor(0x55, 0x55, 0x88));
    auto *series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *axis = new QBarCategoryAxis;
    axis->append(labels);
    axis->setTitleText(QStringLiteral("margin, seconds"));
    auto *heats = new QValueAxis;
    heats->setRange(0, most);
    heats->applyNiceNumbers();
    heats->setLabelFormat(QStringLiteral("%d"));
    heats->setTitleText(QStringLiteral("heats"));
    chart->addAxis(axis, Qt::AlignBottom);
    chart->addAxis(heats, Qt::AlignLeft);
    series->attachAxis(axis);
    series->attachAxis(heats);
    chart->legend()->hide();
    return chart;
}

void paintChart(QChart *chart, QPainter &painter, const QRectF &target)
{
    // A chart no view shows, laid out at the target's size in a scene of its own.
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->resize(target.size());
    chart->setPos(0, 0);
    scene.setSceneRect(QRectF(QPointF(0, 0), target.size()));
    scene.render(&painter, target, scene.sceneRect());
    // The scene took ownership in addItem and would delete the chart when it goes out of scope;
    // taking it out hands it back to the caller.
    scene.removeItem(chart);
}

QImage chartImage(QChart *chart, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintChart(chart, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace hb
