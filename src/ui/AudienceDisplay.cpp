#include "ui/AudienceDisplay.h"

#include "ui/ConsolePresenter.h"
#include "ui/ControlNames.h"
#include "ui/Lamp.h"
#include "ui/TextFit.h"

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

using Display = AudienceDisplay;

// Rows and columns as shares of the window's height and width, all within the
// margins. A row of small text is high enough for one line at the least
// capital height; a lane's name has room for two lines at its own size.
constexpr double Left = Display::Margin;
constexpr double Right = 1.0 - Display::Margin;
constexpr double Top = Display::Margin;
constexpr double Row = 0.068;
constexpr double Small = 0.057; // the size of small text, above the least (0.04 / 0.729 of DejaVu Sans)

// The lane columns: slot i's left edge and width.
constexpr double LaneGap = 0.01;
constexpr double LaneWidth = (Right - Left - 2 * LaneGap) / 3;

constexpr double HeadingTop = Top;
constexpr double HeadingHeight = 0.076;
constexpr double CaptionTop = HeadingTop + HeadingHeight + 0.004;
constexpr double NameTop = CaptionTop + Row + 0.002;
constexpr double NameHeight = 0.152;
constexpr double CarTop = NameTop + NameHeight + 0.002;
constexpr double TimeTop = CarTop + Row + 0.002;
constexpr double TimeHeight = 0.130;
constexpr double PlaceTop = TimeTop + TimeHeight + 0.002;
constexpr double WinnerTop = PlaceTop + Row + 0.002;
constexpr double DeckTop = WinnerTop + Row + 0.014;
constexpr double DeckRow = (Right - DeckTop) / 4;
// On deck: the next heat on the left half; on the right the heat after it,
// or the standings corner once there is one.
constexpr double HalfGap = 0.02;
constexpr double HalfWidth = (Right - Left - HalfGap) / 2;
constexpr double RightHalf = Left + HalfWidth + HalfGap;

QRectF laneRect(size_t slot, double top, double height)
{
    return QRectF(Left + double(slot) * (LaneWidth + LaneGap), top, LaneWidth, height);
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
    return AudienceView::placeText(r.place) + QStringLiteral("  ") + who;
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
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    // The heading: programme, group, heat n of N.
    const double third = (Right - Left) / 3;
    m_programme
        = addLabel(n::programme, QRectF(Left, HeadingTop, third + 0.03, HeadingHeight), 0.062, Yellow, left);
    m_group = addLabel(
        n::group, QRectF(Left + third + 0.04, HeadingTop, third - 0.08, HeadingHeight), 0.062, Cyan);
    m_heat = addLabel(
        n::heat, QRectF(Right - third - 0.03, HeadingTop, third + 0.03, HeadingHeight), 0.062, White, right);

    for (size_t i = 0; i < 3; ++i) {
        auto *lamp = new Lamp(ConsolePresenter::lamp(ConsolePresenter::Lamp::Red, false), this);
        lamp->setObjectName(i == 0 ? n::red : i == 1 ? n::yellow : n::green);
        lamp->setFocusPolicy(Qt::NoFocus);
        m_lamps[i] = lamp;
    }
    for (size_t i = 0; i < 3; ++i) {
        m_laneCaption[i] = addLabel(n::laneCaption[i], laneRect(i, CaptionTop, Row), Small, Grey);
        m_laneName[i]
            = addLabel(n::laneName[i], laneRect(i, NameTop, NameHeight), 0.064, White, Qt::AlignCenter, 2);
        m_laneCar[i] = addLabel(n::laneCar[i], laneRect(i, CarTop, Row), Small, Grey);
        m_laneTime[i] = addLabel(n::laneTime[i], laneRect(i, TimeTop, TimeHeight), 0.108, Yellow);
        // "1st  218.2 mph" in the middle of the lane, the place right-aligned before the gap.
        const QRectF place = laneRect(i, PlaceTop, Row);
        m_lanePlace[i] = addLabel(
            n::lanePlace[i], QRectF(place.x(), place.y(), place.width() * 0.3, Row), Small, White, right);
        m_laneSpeed[i] = addLabel(n::laneSpeed[i],
            QRectF(place.x() + place.width() * 0.34, place.y(), place.width() * 0.66, Row), Small, Grey,
            left);
        m_laneWinner[i] = addLabel(n::laneWinner[i], laneRect(i, WinnerTop, Row), Small, Green);
    }
    for (size_t d = 0; d < 2; ++d) {
        const double x = d == 0 ? Left : RightHalf;
        m_deckCaption[d]
            = addLabel(n::deckCaption[d], QRectF(x, DeckTop, HalfWidth, DeckRow), Small, Cyan, left);
        for (size_t s = 0; s < 3; ++s)
            m_deckLane[d * 3 + s] = addLabel(n::deckLane[d * 3 + s],
                QRectF(x, DeckTop + double(s + 1) * DeckRow, HalfWidth, DeckRow), Small, White, left);
    }
    m_corner = addLabel(n::corner, QRectF(RightHalf, DeckTop, HalfWidth, DeckRow), Small, Cyan, left);
    const double scoreWidth = 0.12;
    for (size_t r = 0; r < 3; ++r) {
        const double top = DeckTop + double(r + 1) * DeckRow;
        m_cornerRow[r] = addLabel(n::cornerRow[r],
            QRectF(RightHalf, top, HalfWidth - scoreWidth - 0.01, DeckRow), Small, White, left);
        m_cornerScore[r] = addLabel(
            n::cornerScore[r], QRectF(Right - scoreWidth, top, scoreWidth, DeckRow), Small, Grey, right);
    }

    // A standings page, and the waiting screen: the site texts on top.
    m_site = addLabel(n::site, QRectF(Left, Top, Right - Left, Row), Small, Grey);
    m_siteSub = addLabel(n::siteSub, QRectF(Left, Top + Row, Right - Left, Row), Small, Grey);
    const double titleTop = Top + 2 * Row;
    m_pageTitle = addLabel(n::pageTitle, QRectF(Left, titleTop, Right - Left, 0.085), 0.072, Yellow);
    m_pageCaption = addLabel(n::pageCaption, QRectF(Left, titleTop + 0.085, Right - Left, Row), Small, Grey);
    const double rowsTop = titleTop + 0.085 + Row + 0.002;
    const double rowHeight = (Right - rowsTop) / 5;
    for (size_t r = 0; r < 5; ++r) {
        const double top = rowsTop + double(r) * rowHeight;
        m_rowPlace[r] = addLabel(n::rowPlace[r], QRectF(Left, top, 0.17, rowHeight), 0.075, Yellow, left);
        m_rowName[r] = addLabel(n::rowName[r], QRectF(0.21, top, 0.47, rowHeight), 0.075, White, left, 2);
        m_rowCar[r] = addLabel(n::rowCar[r], QRectF(0.69, top, 0.12, rowHeight), 0.065, Grey);
        m_rowScore[r]
            = addLabel(n::rowScore[r], QRectF(0.82, top, Right - 0.82, rowHeight), 0.075, White, right);
    }
    m_hiddenNote = addLabel(n::hiddenNote, QRectF(Left, 0.40, Right - Left, 0.20), 0.10, Yellow);
    m_waiting = addLabel(n::waiting, QRectF(Left, 0.40, Right - Left, 0.20), 0.08, White);

    connect(&m_view, &AudienceView::changed, this, &AudienceDisplay::render);
    layoutAll();
    render();
}

QLabel *AudienceDisplay::addLabel(
    const QString &name, QRectF rect, double fontShare, const QColor &colour, Qt::Alignment align, int lines)
{
    auto *l = new QLabel(this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // racer names come from the registry
    l->setAlignment(align);
    l->setFocusPolicy(Qt::NoFocus);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    m_placeOf.insert(l, m_placed.size());
    m_placed.push_back(Placed { l, rect, fontShare, lines, QString() });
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
    QFont bold = font();
    bold.setBold(true);
    m_floorPx = pixelSizeForCapHeight(bold, height(), LeastCapHeight);
    // Inside the margins whatever the rounding.
    const QRect inner = QRectF(Margin * w, Margin * h, (1 - 2 * Margin) * w, (1 - 2 * Margin) * h)
                            .toAlignedRect()
                            .adjusted(1, 1, -1, -1);
    for (Placed &p : m_placed) {
        p.label->setGeometry(QRectF(p.rect.x() * w, p.rect.y() * h, p.rect.width() * w, p.rect.height() * h)
                                 .toRect()
                                 .intersected(inner));
        fit(p);
    }
    placeLamps();
}

void AudienceDisplay::placeLamps()
{
    // In the middle of the time row, before any lane has a time.
    const int h = height();
    const int side = int(TimeHeight * h * 0.9);
    const int step = side * 5 / 4;
    const int top = int((TimeTop + TimeHeight / 2) * h) - side / 2;
    for (size_t i = 0; i < 3; ++i)
        m_lamps[i]->setGeometry(width() / 2 + (int(i) - 1) * step - side / 2, top, side, side);
}

void AudienceDisplay::fit(Placed &p)
{
    const FitRule rule { int(p.fontShare * height()), m_floorPx, p.lines };
    const FittedText fitted = fitText(p.text, p.label->font(), p.label->size(), rule);
    QFont f = p.label->font();
    f.setPixelSize(fitted.pixelSize);
    p.label->setFont(f);
    p.label->setText(fitted.text);
    // The whole text, for a screen reader and for the tests, when it is shortened.
    p.label->setAccessibleName(p.text);
}

void AudienceDisplay::setText(QLabel *label, const QString &text)
{
    Placed &p = m_placed[m_placeOf.value(label)];
    if (p.text == text)
        return;
    p.text = text;
    fit(p);
}

void AudienceDisplay::render()
{
    const AudienceState &s = m_view.state();
    using Scene = AudienceState::Scene;
    const bool racing = s.scene == Scene::Racing;
    const bool standings = s.scene == Scene::Standings;

    // The site texts head the waiting screen and the standings pages.
    setText(m_site, s.siteTitle);
    m_site->setVisible(!racing && !s.siteTitle.isEmpty());
    setText(m_siteSub, s.siteSubtitle);
    m_siteSub->setVisible(!racing && !s.siteSubtitle.isEmpty());

    // Racing.
    setText(m_programme, s.programmeTitle);
    setText(m_group, s.groupTitle);
    // A third of the heading cannot hold a partial re-run's words: each lane's caption says its part.
    setText(m_heat, s.heatAlone());
    for (QLabel *l : { m_programme, m_group, m_heat })
        l->setVisible(racing && !l->text().isEmpty());
    bool anyTime = false;
    for (const AudienceLane &l : s.lanes)
        anyTime = anyTime || !l.time.isEmpty();
    // The start lights stand where the times come, until the first one does.
    const bool lit = racing && !anyTime
        && (s.stage == AudienceState::Stage::Lights || s.stage == AudienceState::Stage::Running);
    using L = ConsolePresenter::Lamp;
    m_lamps[0]->setColor(ConsolePresenter::lamp(L::Red, s.lights.red));
    m_lamps[1]->setColor(ConsolePresenter::lamp(L::Yellow, s.lights.yellow));
    m_lamps[2]->setColor(ConsolePresenter::lamp(L::Green, s.lights.green));
    for (Lamp *lamp : m_lamps)
        lamp->setVisible(lit);
    for (size_t i = 0; i < 3; ++i) {
        const AudienceLane &l = s.lanes[i];
        setText(m_laneCaption[i],
            l.rerun.isEmpty() ? laneCaption(l.lane) : laneCaption(l.lane) + QStringLiteral(": ") + l.rerun);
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
    const bool corner = racing && s.corner.has_value();
    for (size_t d = 0; d < 2; ++d) {
        // The corner takes the second heat's place.
        const bool shown = racing && d < s.onDeck.size() && !(d == 1 && corner);
        setText(m_deckCaption[d], shown ? s.onDeck[d].caption : QString());
        m_deckCaption[d]->setVisible(shown);
        for (size_t k = 0; k < 3; ++k) {
            setText(m_deckLane[d * 3 + k], shown ? deckText(s.onDeck[d].lanes[k]) : QString());
            m_deckLane[d * 3 + k]->setVisible(shown);
        }
    }
    setText(m_corner,
        corner ? AudienceView::provisionalCaption(s.corner->title, s.corner->provisional) : QString());
    m_corner->setVisible(corner);
    for (size_t r = 0; r < 3; ++r) {
        const bool row = corner && r < s.corner->rows.size();
        setText(m_cornerRow[r], row ? rowText(s.corner->rows[r]) : QString());
        setText(m_cornerScore[r], row ? s.corner->rows[r].score : QString());
        m_cornerRow[r]->setVisible(row);
        m_cornerScore[r]->setVisible(row && !m_cornerScore[r]->text().isEmpty());
    }

    // Standings: a page of its kind fills the screen.
    const bool page = standings && s.page.has_value() && s.page->kind == AudiencePage::Kind::Standings;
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
