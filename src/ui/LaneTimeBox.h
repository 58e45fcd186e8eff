#pragma once

#include <QHash>
#include <QImage>
#include <QLineEdit>

namespace hb {

// A lane's time on the console: a read-only box whose text is fitted to fill
// it. Text that large is drawn from the glyphs' outlines every time (the
// painter caches no glyph that big), which made a heat's result slow to show;
// this box keeps each character it has drawn as an image and paints the time
// from those. Anything beyond a plain time on show (focus, a selection, no
// text) paints as any line edit.
class LaneTimeBox : public QLineEdit {
public:
    explicit LaneTimeBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Glyph {
        QImage image;
        int advance = 0;
    };
    const Glyph &glyph(QChar c, const QColor &ink);

    QHash<quint64, Glyph> m_glyphs; // by character and ink
    qreal m_ratio = 0; // the device pixel ratio the images were made at
};

} // namespace hb
