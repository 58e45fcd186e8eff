#include "ui/AudienceDisplay.h"

#include "ui/ConsolePresenter.h"
#include "ui/ControlNames.h"
#include "ui/Lamp.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace hb {

namespace {

const QColor White(255, 255, 255);
const QColor Yellow(255, 220, 0);
const QColor Cyan(0, 230, 255);
const QColor Green(0, 255, 80);
const QColor Grey(200, 200, 200);

// The lane columns: left edge of slot i and their width, as fractions of the width.
constexpr double LaneLeft = 0.02;
constexpr double LaneWidth = 0.32;
constexpr double LaneGap = 0.01;

QRectF laneRect(size_t slot, double top, double height)
{
    return QRectF(LaneLeft + double(slot) * (LaneWidth + LaneGap), top, LaneWidth, height);
}

QString laneCaption(int lane)
{
    return QStringLiteral("Lane %1").arg(lane);
}

QString deckText(const AudienceLane &l)
{
    if (l.empty)
        return QStringLiteral("Lane %1: -").arg(l.lane);
    return QStringLiteral("Lane %1: %2 #%3").arg(l.lane).arg(l.name, l.carNumber);
}

QString rowText(const StandingsRow &r)
{
    const QString who = r.carNumber.isEmpty() ? r.name : r.name + QStringLiteral(" #") + r.carNumber;
    return AudienceView::placeText(r.place) + QStringLiteral("  ") + who + QStringLiteral("  ") + r.score;
}

} // namespace

AudienceDisplay::AudienceDisplay(AudienceView &view, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowDoesNotAcceptFocus)
    , m_view(view)
{
    namespace n = names::audience;
    setObjectName(n::window);
    setWindowTitle(QStringLiteral("Heatboard - Audience Display"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the main menu ends the program even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setMinimumSize(640, 360);

    // The heading: site texts, programme and group, heat n of N.
    m_site = addLabel(n::site, QRectF(0.02, 0.01, 0.96, 0.06), 0.05, Grey);
    m_programme = addLabel(
        n::programme, QRectF(0.02, 0.075, 0.46, 0.08), 0.065, Yellow, Qt::AlignLeft | Qt::AlignVCenter);
    m_group = addLabel(n::group, QRectF(0.49, 0.075, 0.24, 0.08), 0.06, Cyan);
    m_heat
        = addLabel(n::heat, QRectF(0.74, 0.075, 0.24, 0.08), 0.065, White, Qt::AlignRight | Qt::AlignVCenter);

    for (size_t i = 0; i < 3; ++i) {
        auto *lamp = new Lamp(QColor(40, 40, 40), this);
        lamp->setObjectName(i == 0 ? n::red : i == 1 ? n::yellow : n::green);
        lamp->setFocusPolicy(Qt::NoFocus);
        m_lamps[i] = lamp;
    }
    for (size_t i = 0; i < 3; ++i) {
        m_laneCaption[i] = addLabel(n::laneCaption[i], laneRect(i, 0.25, 0.05), 0.04, Grey);
        m_laneName[i] = addLabel(n::laneName[i], laneRect(i, 0.30, 0.075), 0.065, White, Qt::AlignCenter, 1);
        m_laneCar[i] = addLabel(n::laneCar[i], laneRect(i, 0.375, 0.05), 0.045, Grey);
        m_laneTime[i] = addLabel(n::laneTime[i], laneRect(i, 0.425, 0.14), 0.12, Yellow, Qt::AlignCenter, 2);
        m_lanePlace[i] = addLabel(n::lanePlace[i], laneRect(i, 0.565, 0.065), 0.055, White);
        m_laneSpeed[i] = addLabel(n::laneSpeed[i], laneRect(i, 0.63, 0.05), 0.045, Grey);
        m_laneWinner[i] = addLabel(n::laneWinner[i], laneRect(i, 0.68, 0.07), 0.06, Green);
    }
    for (size_t d = 0; d < 2; ++d) {
        const double top = 0.76 + double(d) * 0.115;
        m_deckCaption[d] = addLabel(
            n::deckCaption[d], QRectF(0.02, top, 0.66, 0.045), 0.04, Cyan, Qt::AlignLeft | Qt::AlignVCenter);
        for (size_t s = 0; s < 3; ++s)
            m_deckLane[d * 3 + s] = addLabel(n::deckLane[d * 3 + s],
                QRectF(0.02 + double(s) * 0.222, top + 0.045, 0.215, 0.06), 0.04, White, Qt::AlignCenter, 3);
    }
    m_corner = addLabel(n::corner, QRectF(0.70, 0.76, 0.28, 0.05), 0.035, Cyan);
    for (size_t r = 0; r < 3; ++r)
        m_cornerRow[r] = addLabel(n::cornerRow[r], QRectF(0.70, 0.81 + double(r) * 0.06, 0.28, 0.055), 0.04,
            White, Qt::AlignLeft | Qt::AlignVCenter, 4);

    // A standings page.
    m_siteSub = addLabel(n::siteSub, QRectF(0.02, 0.075, 0.96, 0.05), 0.04, Grey);
    m_pageTitle = addLabel(n::pageTitle, QRectF(0.02, 0.14, 0.96, 0.10), 0.08, Yellow);
    m_pageCaption = addLabel(n::pageCaption, QRectF(0.02, 0.24, 0.96, 0.05), 0.04, Grey);
    for (size_t r = 0; r < 5; ++r) {
        const double top = 0.31 + double(r) * 0.13;
        m_rowPlace[r] = addLabel(
            n::rowPlace[r], QRectF(0.03, top, 0.12, 0.11), 0.08, Yellow, Qt::AlignLeft | Qt::AlignVCenter);
        m_rowName[r] = addLabel(
            n::rowName[r], QRectF(0.16, top, 0.50, 0.11), 0.08, White, Qt::AlignLeft | Qt::AlignVCenter, 5);
        m_rowCar[r] = addLabel(n::rowCar[r], QRectF(0.67, top, 0.12, 0.11), 0.07, Grey);
        m_rowScore[r] = addLabel(
            n::rowScore[r], QRectF(0.80, top, 0.17, 0.11), 0.08, White, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_hiddenNote = addLabel(n::hiddenNote, QRectF(0.05, 0.40, 0.90, 0.20), 0.10, Yellow);
    m_waiting = addLabel(n::waiting, QRectF(0.05, 0.40, 0.90, 0.20), 0.08, White);

    connect(&m_view, &AudienceView::changed, this, &AudienceDisplay::render);
    layoutAll();
    render();
}

QLabel *AudienceDisplay::addLabel(
    const QString &name, QRectF rect, double fontShare, const QColor &colour, Qt::Alignment align, int set)
{
    auto *l = new QLabel(this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // racer names come from the registry
    l->setAlignment(align);
    l->setFocusPolicy(Qt::NoFocus);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    m_placed.push_back(Placed { l, rect, fontShare, set });
    return l;
}

QList<QLabel *> AudienceDisplay::labels() const
{
    QList<QLabel *> out;
    for (const Placed &p : m_placed)
        out << p.label;
    return out;
}

void AudienceDisplay::showOn(QScreen *screen)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screen || !screens.contains(screen))
        screen = QGuiApplication::primaryScreen();
    if (screens.size() > 1) {
        setScreen(screen);
        setGeometry(screen->geometry());
        // Not showFullScreen(): it asks for the focus as well.
        setWindowState(windowState() | Qt::WindowFullScreen);
        show();
    } else {
        // One screen: the console's. A window the official can move and size.
        if (isFullScreen())
            setWindowState(windowState() & ~Qt::WindowFullScreen);
        const QRect room = screen->availableGeometry();
        resize(std::max(640, room.width() * 2 / 3), std::max(360, room.height() * 2 / 3));
        show();
    }
}

void AudienceDisplay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutAll();
}

void AudienceDisplay::layoutAll()
{
    const double w = width();
    const double h = height();
    for (const Placed &p : m_placed) {
        p.label->setGeometry(QRectF(p.rect.x() * w, p.rect.y() * h, p.rect.width() * w, p.rect.height() * h)
                                 .toAlignedRect()
                                 .intersected(rect()));
        fit(p);
    }
    const int lamp = int(h * 0.065);
    for (size_t i = 0; i < 3; ++i)
        m_lamps[i]->setGeometry(int(w / 2 + (double(i) - 1.5) * lamp * 1.3), int(h * 0.17), lamp, lamp);
}

// The largest font up to its share of the height with which the text fits
// its rectangle whole.
int AudienceDisplay::fittedSize(const Placed &p) const
{
    const QLabel *l = p.label;
    const QString text = l->text();
    QFont f = l->font();
    f.setBold(true);
    auto fits = [&](int px) {
        f.setPixelSize(px);
        const QRect need = QFontMetrics(f).boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        return need.width() <= l->width() && need.height() <= l->height();
    };
    int low = 6; // the smallest font, taken when even it does not fit
    int high = std::max(low, int(p.fontShare * height()));
    if (fits(high))
        return high;
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    return low;
}

void AudienceDisplay::fit(const Placed &p)
{
    int px = fittedSize(p);
    if (p.set != 0) {
        for (const Placed &q : m_placed) {
            if (q.set == p.set && q.label != p.label && !q.label->text().isEmpty())
                px = std::min(px, fittedSize(q));
        }
    }
    for (const Placed &q : m_placed) {
        if (q.label == p.label || (p.set != 0 && q.set == p.set)) {
            QFont f = q.label->font();
            f.setBold(true);
            f.setPixelSize(px);
            q.label->setFont(f);
        }
    }
}

void AudienceDisplay::setText(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    for (const Placed &p : m_placed) {
        if (p.label == label)
            fit(p);
    }
}

void AudienceDisplay::render()
{
    const AudienceState &s = m_view.state();
    using Scene = AudienceState::Scene;
    const bool racing = s.scene == Scene::Racing;
    const bool standings = s.scene == Scene::Standings;

    setText(m_site, s.siteTitle);
    m_site->setVisible(!s.siteTitle.isEmpty());
    setText(m_siteSub, s.siteSubtitle);
    m_siteSub->setVisible(!racing && !s.siteSubtitle.isEmpty());

    // Racing.
    setText(m_programme, s.programmeTitle);
    setText(m_group, s.groupTitle);
    setText(m_heat, s.heatCaption);
    for (QLabel *l : { m_programme, m_group, m_heat })
        l->setVisible(racing && !l->text().isEmpty());
    const bool lit
        = racing && (s.stage == AudienceState::Stage::Lights || s.stage == AudienceState::Stage::Running);
    using L = ConsolePresenter::Lamp;
    m_lamps[0]->setColor(ConsolePresenter::lamp(L::Red, s.lights.red));
    m_lamps[1]->setColor(ConsolePresenter::lamp(L::Yellow, s.lights.yellow));
    m_lamps[2]->setColor(ConsolePresenter::lamp(L::Green, s.lights.green));
    for (Lamp *lamp : m_lamps)
        lamp->setVisible(lit);
    for (size_t i = 0; i < 3; ++i) {
        const AudienceLane &l = s.lanes[i];
        setText(m_laneCaption[i], laneCaption(l.lane));
        setText(m_laneName[i], l.empty ? QStringLiteral("-") : l.name);
        setText(m_laneCar[i],
            l.empty || l.carNumber.isEmpty() ? QString() : QStringLiteral("Car #") + l.carNumber);
        setText(m_laneTime[i], l.time);
        setText(m_lanePlace[i], l.place);
        setText(m_laneSpeed[i], l.speed);
        setText(m_laneWinner[i], l.winner ? QStringLiteral("WINNER") : QString());
        for (QLabel *q : { m_laneCaption[i], m_laneName[i], m_laneCar[i], m_laneTime[i], m_lanePlace[i],
                 m_laneSpeed[i], m_laneWinner[i] })
            q->setVisible(racing && !q->text().isEmpty());
    }
    for (size_t d = 0; d < 2; ++d) {
        const bool shown = racing && d < s.onDeck.size();
        setText(m_deckCaption[d], shown ? s.onDeck[d].caption : QString());
        m_deckCaption[d]->setVisible(shown);
        for (size_t k = 0; k < 3; ++k) {
            setText(m_deckLane[d * 3 + k], shown ? deckText(s.onDeck[d].lanes[k]) : QString());
            m_deckLane[d * 3 + k]->setVisible(shown);
        }
    }
    const bool corner = racing && s.corner.has_value();
    setText(m_corner,
        corner ? AudienceView::provisionalCaption(s.corner->title, s.corner->provisional) : QString());
    m_corner->setVisible(corner);
    for (size_t r = 0; r < 3; ++r) {
        const bool row = corner && r < s.corner->rows.size();
        setText(m_cornerRow[r], row ? rowText(s.corner->rows[r]) : QString());
        m_cornerRow[r]->setVisible(row);
    }

    // Standings.
    const bool page = standings && s.page.has_value();
    setText(
        m_pageTitle, page ? AudienceView::provisionalCaption(s.page->title, s.page->provisional) : QString());
    setText(m_pageCaption, page ? s.pageCaption : QString());
    m_pageTitle->setVisible(page);
    m_pageCaption->setVisible(page);
    for (size_t r = 0; r < 5; ++r) {
        const bool row = page && r < s.page->rows.size();
        const StandingsRow none;
        const StandingsRow &sr = row ? s.page->rows[r] : none;
        const bool award = row && sr.place == 0;
        setText(m_rowPlace[r], !row ? QString() : award ? sr.award : AudienceView::placeText(sr.place));
        setText(m_rowName[r], row ? sr.name : QString());
        setText(m_rowCar[r], row && !sr.carNumber.isEmpty() ? QStringLiteral("#") + sr.carNumber : QString());
        setText(m_rowScore[r], row ? sr.score : QString());
        for (QLabel *q : { m_rowPlace[r], m_rowName[r], m_rowCar[r], m_rowScore[r] })
            q->setVisible(row && !q->text().isEmpty());
    }
    setText(m_hiddenNote, s.hiddenNote);
    m_hiddenNote->setVisible(!s.hiddenNote.isEmpty());
    setText(m_waiting, s.scene == Scene::Waiting ? QStringLiteral("Racing begins soon") : QString());
    m_waiting->setVisible(s.scene == Scene::Waiting);
}

} // namespace hb
