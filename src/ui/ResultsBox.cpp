#include "ui/ResultsBox.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextDocument>
#include <QtMath>

namespace hb {

namespace {

// The white space around the text. It is kept out of the text area (the
// document has no margin of its own) so that the text area can end exactly at
// a line's foot whether the box is scrolled or not.
constexpr int LeftRoom = 3;
constexpr int TopRoom = 2;
constexpr int BottomRoom = 2;

} // namespace

ResultsBox::ResultsBox(const QString &sampleLine, const QString &leastLine, int fewest, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_sample(sampleLine)
    , m_least(leastLine)
    , m_fewest(fewest)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    document()->setDocumentMargin(0);
    // The room around the text area is painted as the box.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ResultsBox::endAtALine);
    // A sideways scroll bar coming or going changes the text area's height;
    // the box has laid itself out anew by the time the queued call runs.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ResultsBox::endAtALine,
        Qt::QueuedConnection);
}

qreal ResultsBox::lineHeight() const
{
    // A plain text box lays each line out on whole pixels: its line spacing
    // rounded up (at 120 dpi 17.45 becomes 18, and six lines take 108, not 105).
    const QFontMetricsF fm(document()->defaultFont());
    return qCeil(qMax(fm.height(), fm.lineSpacing()));
}

int ResultsBox::outerHeight(int lines) const
{
    return 2 * frameWidth() + TopRoom + qCeil(lines * lineHeight()) + 1 + BottomRoom;
}

int ResultsBox::outerWidth(const QString &line) const
{
    const int text = qCeil(QFontMetricsF(document()->defaultFont()).horizontalAdvance(line));
    // Room for the scroll bar that a long roster brings.
    const int bar = verticalScrollBar()->sizeHint().width();
    return 2 * frameWidth() + LeftRoom + text + cursorWidth() + bar;
}

QSize ResultsBox::sizeHint() const
{
    return { outerWidth(m_sample), outerHeight(m_fewest) };
}

QSize ResultsBox::minimumSizeHint() const
{
    // Narrower than a sample line: a longer line can be scrolled to.
    return { outerWidth(m_least), outerHeight(m_fewest) };
}

void ResultsBox::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    endAtALine();
}

void ResultsBox::endAtALine()
{
    const int room = viewport()->height() + viewportMargins().top() + viewportMargins().bottom() - TopRoom;
    // A box scrolls by whole lines, so when it scrolls its text area ends at a
    // line's foot (within the fraction of a pixel a line's height may hold).
    // When every line fits, the box needs one pixel more than its lines not to scroll.
    const int fit = qMax(1, qFloor((room - 1) / lineHeight()));
    const int area = qCeil(fit * lineHeight()) + (blockCount() <= fit ? 1 : 0);
    const QMargins wanted(LeftRoom, TopRoom, 0, qMax(0, room - area));
    if (wanted != viewportMargins())
        setViewportMargins(wanted);
}

} // namespace hb
