#pragma once

#include "event/audience/AudienceView.h"

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QScreen;

namespace hb {

class Lamp;

// The audience's own screen: now racing, on deck and the standings, in large
// high-contrast text that scales with the window. It only shows what the
// audience model says and never takes the keyboard focus, so the official's
// console keeps it whatever the display does.
class AudienceDisplay : public QWidget {
    Q_OBJECT
public:
    explicit AudienceDisplay(AudienceView &view, QWidget *parent = nullptr);

    // Full screen on the screen given when the program has more than one
    // screen; otherwise a normal window on the one screen that can be moved.
    // Either way it is shown without taking the focus.
    void showOn(QScreen *screen);

    // Every label of the display, for the checks that nothing is cut.
    QList<QLabel *> labels() const;

    // Every text meant for the hall: capital letters at least this share of
    // the screen's height (5 cm on a picture 1.25 m high, read from 10 m).
    static constexpr double LeastCapHeight = 0.04;
    // Nothing within this share of the screen's width or height from its edges (televisions crop).
    static constexpr double Margin = 0.03;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Each label is fitted on its own: one long name shrinks no other text.
    struct Placed {
        QLabel *label;
        QRectF rect; // fractions of the window's width and height
        double fontShare; // the largest font, as a share of the window's height
        int lines = 1; // 2: a second line before a smaller size
        QString text; // the whole text; the label shows it fitted
    };

    QLabel *addLabel(const QString &name, QRectF rect, double fontShare, const QColor &colour,
        Qt::Alignment align = Qt::AlignCenter, int lines = 1);
    void render();
    void setText(QLabel *label, const QString &text);
    void fit(Placed &p);
    void layoutAll();
    void placeLamps();

    AudienceView &m_view;
    std::vector<Placed> m_placed;
    QHash<const QLabel *, size_t> m_placeOf;
    int m_floorPx = 1; // the smallest size with capitals LeastCapHeight high
    std::array<Lamp *, 3> m_lamps {};

    QLabel *m_site = nullptr;
    QLabel *m_siteSub = nullptr;
    QLabel *m_programme = nullptr;
    QLabel *m_group = nullptr;
    QLabel *m_heat = nullptr;
    std::array<QLabel *, 3> m_laneCaption {};
    std::array<QLabel *, 3> m_laneName {};
    std::array<QLabel *, 3> m_laneCar {};
    std::array<QLabel *, 3> m_laneTime {};
    std::array<QLabel *, 3> m_lanePlace {};
    std::array<QLabel *, 3> m_laneSpeed {};
    std::array<QLabel *, 3> m_laneWinner {};
    std::array<QLabel *, 2> m_deckCaption {};
    std::array<QLabel *, 6> m_deckLane {};
    QLabel *m_corner = nullptr;
    std::array<QLabel *, 3> m_cornerRow {};
    std::array<QLabel *, 3> m_cornerScore {};
    QLabel *m_pageTitle = nullptr;
    QLabel *m_pageCaption = nullptr;
    std::array<QLabel *, 5> m_rowPlace {};
    std::array<QLabel *, 5> m_rowName {};
    std::array<QLabel *, 5> m_rowCar {};
    std::array<QLabel *, 5> m_rowScore {};
    QLabel *m_hiddenNote = nullptr;
    QLabel *m_waiting = nullptr;
};

} // namespace hb
