#include "ui/StandingsWindow.h"

#include "ui/ControlNames.h"
#include "ui/ProblemInk.h"
#include "ui/ScreenFit.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

namespace {

QString line(const StandingsRow &r)
{
    const QString label = r.place > 0 ? AudienceView::placeText(r.place) : r.award;
    if (!r.taken())
        return QStringLiteral("  %1  -").arg(label, -6);
    QString text = QStringLiteral("  %1  %2  %3  %4  %5 mph")
                       .arg(label, -6)
                       .arg(r.name, -24)
                       .arg(r.carNumber.isEmpty() ? QString() : QStringLiteral("#") + r.carNumber, -6)
                       .arg(r.score, 7)
                       .arg(r.speed);
    if (r.byTieBreaker)
        text += QStringLiteral("  (tie-breaker)");
    return text;
}

void table(QStringList &out, const StandingsTable &t)
{
    out << AudienceView::provisionalCaption(t.title, t.provisional);
    for (const StandingsRow &r : t.places)
        out << line(r);
    for (const StandingsRow &r : t.awards)
        out << line(r);
    out << QString();
}

} // namespace

StandingsWindow::StandingsWindow(AudienceView &view, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_view(view)
{
    namespace n = names::standings;
    setObjectName(n::window);
    setWindowTitle(QStringLiteral("Standings"));
    // Closing the main menu ends the program even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_provisional = new QLabel(this);
    m_provisional->setObjectName(n::provisional);
    m_provisional->setTextFormat(Qt::PlainText);
    m_provisional->setWordWrap(true);
    inkAsProblem(m_provisional);
    QFont bold = m_provisional->font();
    bold.setBold(true);
    m_provisional->setFont(bold);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(n::text);
    m_text->setReadOnly(true);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setMinimumSize(640, 360);
    m_printButton = new QPushButton(QStringLiteral("Print..."), this);
    m_printButton->setObjectName(n::print);
    m_printButton->setVisible(false);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(n::closeButton);

    auto *layout = new QVBoxLayout(scrollingContent(this));
    layout->addWidget(m_provisional);
    layout->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_printButton);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(&m_view, &AudienceView::standingsChanged, this, &StandingsWindow::refresh);
    connect(m_printButton, &QPushButton::clicked, this, &StandingsWindow::print);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    refresh();
}

QString StandingsWindow::compose(const Standings &s)
{
    QStringList out;
    for (const StandingsTable &t : s.groups) {

        table(out, t);
    }
    if (!s.groups.empty()) {
        out << AudienceView::provisionalCaption(
            QStringLiteral("Groups 1-4: Turtle and Rabbit"), s.groupsProvisional);
        for (const StandingsRow &r : s.groupAwards)
            out << line(r);
        out << QString();
    }
    const QStringList ties = s.tieBreakerNotes();
    if (!ties.isEmpty()) {
        out << QStringLiteral("Tie-breakers");
        for (const QString &t : ties)
            out << QStringLiteral("  ") + t;
        out << QString();
    }
    if (s.overall)
        table(out, *s.overall);
    if (s.openClass)
        table(out, *s.openClass);
    if (!s.handEntered.isEmpty()) {
        out << QStringLiteral("Heats entered by hand");
        for (const JournalEntry &e : s.handEntered)
            out << QStringLiteral("  %1 heat %2: %3 at %4")
                       .arg(e.programme)
                       .arg(e.heat)
                       .arg(e.note, e.stamp.toString(QStringLiteral("HH:mm")));
        out << QString();
    }
    for (const QString &p : s.problems)
        out << p;
    return out.join(QLatin1Char('\n')).trimmed();
}

QString StandingsWindow::standingsText() const
{
    return m_text->toPlainText();
}

void StandingsWindow::refresh()
{
    const Standings &s = m_view.standings();
    const bool provisional = (!s.groups.empty() && s.groupsProvisional)
        || (s.overall && s.overall->provisional) || (s.openClass && s.openClass->provisional);
    m_provisional->setText(provisional
            ? QStringLiteral("Provisional standings: the places may still change until the standings pass "
                             "has run. Nothing is written to the data files.")
            : QString());
    m_provisional->setVisible(provisional);
    const QString text = compose(s);
    if (text != m_text->toPlainText())
        m_text->setPlainText(text);
}

void StandingsWindow::setPrintHandler(PrintHandler handler)
{
    m_print = std::move(handler);
    m_printButton->setVisible(bool(m_print));
}

void StandingsWindow::print()
{
    if (m_print)
        m_print(m_view.standings(), this);
}

} // namespace hb
