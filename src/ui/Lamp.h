#pragma once

#include <QColor>
#include <QWidget>

namespace hb {

// A round lamp of one fill colour, as the track's start lights and finish
// lamps are drawn. The colour is the lamp's state: windows set it, tests read it.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(const QColor &color = QColor(192, 192, 192), QWidget *parent = nullptr);
    Lamp(const QString &objectName, const QString &accessibleName, const QColor &color,
        QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace hb
