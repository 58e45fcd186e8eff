#include "ui/AudienceControl.h"

#include "event/TrackDay.h"
#include "event/audience/AudienceView.h"
#include "ui/AudienceDisplay.h"
#include "ui/ControlNames.h"
#include "ui/DayWindows.h"
#include "ui/PhoneResultsBox.h"
#include "ui/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace hb {

namespace {

QString screenCaption(const QScreen *s)
{
    const QRect g = s->geometry();
    return QStringLiteral("%1 (%2x%3)").arg(s->name()).arg(g.width()).arg(g.height());
}

} // namespace

AudienceControl::AudienceControl(TrackDay &context, DayWindows &windows, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ctx(context)
    , m_windows(windows)
{
    const AudienceSettingsRead read = readAudienceSettingsChecked(context.root);
    m_settings = read.settings;
    namespace n = names::audienceControl;
    setObjectName(n::window);
    setWindowTitle(QStringLiteral("Audience Display"));
    // Closing the main menu ends the program even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_screens = new QComboBox(this);
    m_screens->setObjectName(n::screenList);
    m_resultsHidden = new QCheckBox(QStringLiteral("Results hidden until the awards (times only)"), this);
    m_resultsHidden->setObjectName(n::resultsHidden);
    m_resultsHidden->setChecked(m_settings.resultsHidden);
    m_lane1Left
        = new QCheckBox(QStringLiteral("Lane 1 on the left (the console has Lane 3 on the left)"), this);
    m_lane1Left->setObjectName(n::lane1Left);
    m_lane1Left->setChecked(m_settings.lane1Left);
    m_show = new QPushButton(QStringLiteral("Show on this screen"), this);
    m_show->setObjectName(n::show);
    m_hide = new QPushButton(QStringLiteral("Close the display"), this);
    m_hide->setObjectName(n::hide);
    m_showStandings = new QPushButton(QStringLiteral("Show standings"), this);
    m_showStandings->setObjectName(n::showStandings);
    m_showStandings->setToolTip(
        QStringLiteral("The standings on the display, page by page, until the next heat starts"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(n::closeButton);
    m_note = new QLabel(this);
    m_note->setObjectName(n::note);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);

    auto *layout = new QVBoxLayout(scrollingContent(this));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Screen:"), m_screens);
    layout->addLayout(form);
    layout->addWidget(m_resultsHidden);
    layout->addWidget(m_lane1Left);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_show);
    buttons->addWidget(m_hide);
    buttons->addWidget(m_showStandings);
    buttons->addStretch();
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    layout->addWidget(m_note);
    layout->addWidget(new PhoneResultsBox(m_ctx, this));

    fillScreens();
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &AudienceControl::fillScreens);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &AudienceControl::fillScreens);
    connect(m_screens, &QComboBox::activated, this, &AudienceControl::onChanged);
    connect(m_resultsHidden, &QCheckBox::toggled, this, &AudienceControl::onChanged);
    connect(m_lane1Left, &QCheckBox::toggled, this, &AudienceControl::onChanged);
    connect(m_show, &QPushButton::clicked, this, &AudienceControl::showDisplay);
    connect(m_hide, &QPushButton::clicked, this, &AudienceControl::closeDisplay);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_showStandings, &QPushButton::clicked, this, &AudienceControl::onShowStandings);
    connect(&audienceView(m_ctx), &AudienceView::changed, this, &AudienceControl::showViewState);
    apply();
    showViewState();
    if (!read.problems.isEmpty())
        m_note->setText(read.problems.join(u'\n'));
}

void AudienceControl::showViewState()
{
    // The standings wait while a heat is on the track.
    m_showStandings->setEnabled(!audienceView(m_ctx).heatOnTrack());
}

void AudienceControl::onShowStandings()
{
    AudienceView &view = audienceView(m_ctx);
    if (!view.showStandings())
        return;
    if (view.state().standingsDue)
        m_note->setText(QStringLiteral("The standings follow once the last heat has been up %1 s.")
                            .arg(m_settings.lastHeatSeconds));
    else
        m_note->clear();
}

void AudienceControl::fillScreens()
{
    m_screens->clear();
    for (QScreen *s : QGuiApplication::screens())
        m_screens->addItem(screenCaption(s), s->name());
    const int at = m_screens->findData(chosenScreen() ? chosenScreen()->name() : QString());
    m_screens->setCurrentIndex(std::max(0, at));
}

QScreen *AudienceControl::chosenScreen() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *s : screens) {
        if (s->name() == m_settings.screen)
            return s;
    }
    for (QScreen *s : screens) {
        if (s != QGuiApplication::primaryScreen())
            return s;
    }
    return QGuiApplication::primaryScreen();
}

void AudienceControl::onChanged()
{
    m_settings.screen = m_screens->currentData().toString();
    m_settings.resultsHidden = m_resultsHidden->isChecked();
    m_settings.lane1Left = m_lane1Left->isChecked();
    saveSettings();
    apply();
    // A display on the screen moves with the choice.
    if (AudienceDisplay *d = m_windows.displayIfMade(); d && d->isVisible())
        d->showOn(chosenScreen());
}

void AudienceControl::apply()
{
    audienceView(m_ctx).applySettings(m_settings);
}

void AudienceControl::saveSettings()
{
    if (const Status s = writeAudienceSettings(m_ctx.root, m_settings); !s)
        m_note->setText(QStringLiteral("The display's settings were not saved: ") + s.error().text());
}

void AudienceControl::showDisplay()
{
    QScreen *screen = chosenScreen();
    m_windows.display().showOn(screen);
    m_note->setText(QGuiApplication::screens().size() > 1
            ? QStringLiteral("The display fills %1.").arg(screen->name())
            : QStringLiteral(
                "One screen only: the display is a window of its own; move it where the audience "
                "can see it."));
}

void AudienceControl::closeDisplay()
{
    if (AudienceDisplay *d = m_windows.displayIfMade())
        d->hide();
    m_note->clear();
}

} // namespace hb
