#pragma once

#include <QPlainTextEdit>

namespace hb {

// One box of the console's "Racer Results": a racer's line is his name (or
// entrant text), his score and his slowest and fastest times. The box is sized
// from its font for a number of whole lines of a sample line's width, and
// whatever its height it shows whole lines only, so no line is cut in half.
class ResultsBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // sampleLine: a line as long as most the box will hold; leastLine: the
    // line it shows whole at its narrowest (a longer one scrolls sideways);
    // fewest: the lines it shows at the least.
    ResultsBox(const QString &sampleLine, const QString &leastLine, int fewest, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height of one line of text.
    qreal lineHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Ends the text area at a line's foot, so no line shows in part.
    void endAtALine();
    int outerHeight(int lines) const;
    int outerWidth(const QString &line) const;

    QString m_sample;
    QString m_least;
    int m_fewest;
};

} // namespace hb
