#include "ui/SoundControl.h"

#include "files/DataFiles.h"
#include "ui/ControlNames.h"
#include "ui/MultimediaSoundPlayer.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace hb {

namespace {

struct SoundButton {
    QLatin1StringView control;
    const char *caption;
    const char *sound;
};

constexpr SoundButton soundButtons[] = {
    { names::soundFrame::crash, "Crash", "crash" },
    { names::soundFrame::intro, "Intro", "intro" },
    { names::soundFrame::clap, "Clap", "applause" },
    { names::soundFrame::horns, "Horns", "horns" },
    { names::soundFrame::siren, "Siren", "siren" },
    { names::soundFrame::dog, "Dog", "DogOut" },
    { names::soundFrame::ha, "Ha", "hallelujah" },
    { names::soundFrame::carStart, "Start", "carstart" },
    { names::soundFrame::impossible, "Impos", "impossible" },
    { names::soundFrame::woo, "Woo", "whoo" },
    { names::soundFrame::oldHorn, "Old", "OldHorn" },
    { names::soundFrame::reverse, "Rev", "reverse" },
    { names::soundFrame::speed, "Speed", "speedracer" },
    { names::soundFrame::zell, "Zell", "zelly" },
    { names::soundFrame::steel, "Steel", "steel" },
    { names::soundFrame::duke, "Duke", "dukehorn" },
    { names::soundFrame::tovo, "Tovo", "tovo" },
    { names::soundFrame::smile, "Smile", "smile" },
    { names::soundFrame::yea, "Yea", "yea" },
    { names::soundFrame::moveIt, "Move", "moveit" },
};

// Seven across keeps the frame low enough for a laptop screen.
constexpr int columns = 7;

} // namespace

SoundControl::SoundControl(const DataRoot &root, std::unique_ptr<SoundPlayer> player, QWidget *parent)
    : QGroupBox(QStringLiteral("Sound Control"), parent)
    , m_root(root)
    , m_player(std::move(player))
{
    setObjectName(names::soundFrame::frame);
    if (!m_player)
        m_player = std::make_unique<MultimediaSoundPlayer>();
    m_player->setFailureHandler([this](const Error &error) { showProblem(error); });

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 6);
    grid->setSpacing(2);
    int i = 0;
    for (const SoundButton &b : soundButtons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(b.control);
        // Reached by Tab, but a click does not take the focus from START RACE.
        button->setFocusPolicy(Qt::TabFocus);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        const QString sound = QString::fromLatin1(b.sound);
        connect(button, &QPushButton::clicked, this, [this, sound] { playSound(sound); });
        grid->addWidget(button, i / columns, i % columns);
        ++i;
    }

    // "Sound OFF" takes the rest of the last row, or a row of its own.
    auto *off = new QPushButton(QStringLiteral("Sound OFF"), this);
    off->setObjectName(names::soundFrame::soundOff);
    off->setFocusPolicy(Qt::TabFocus);
    connect(off, &QPushButton::clicked, this, [this] { playSound(QString()); });
    const int freeColumn = i % columns;
    grid->addWidget(off, i / columns, freeColumn, 1, columns - freeColumn);
    const int nextRow = i / columns + 1;

    // Why the last clip did not play; a word on the frame, never a dialog.
    m_message = new QLabel(this);
    m_message->setObjectName(names::soundFrame::message);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    grid->addWidget(m_message, nextRow, 0, 1, columns);
    fitButtonsToCaptions();
}

void SoundControl::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    // The buttons have their new font by now; a smaller console text gives a narrower frame.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitButtonsToCaptions();
}

void SoundControl::fitButtonsToCaptions()
{
    // As wide as the caption needs, not a style's wider minimum.
    for (const SoundButton &b : soundButtons) {
        if (auto *button = findChild<QPushButton *>(b.control, Qt::FindDirectChildrenOnly))
            button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 12);
    }
}

SoundControl::~SoundControl() = default;

void SoundControl::playSound(const QString &wav)
{
    clearMessage();
    m_player->stop();
    // "Sound OFF": the empty name names no clip, so only the stop above happens.
    if (wav.isEmpty())
        return;

    const QString fileName = m_root.path(files::soundClip(wav));
    if (!QFileInfo(fileName).isFile()) {
        showProblem(Error { QDir::toNativeSeparators(fileName), QStringLiteral("sound clip not found") });
        return;
    }
    const Status played = m_player->play(fileName);
    if (!played)
        showProblem(played.error());
}

void SoundControl::clearMessage()
{
    m_message->clear();
}

void SoundControl::showProblem(const Error &error)
{
    const QString text = error.text();
    m_message->setText(text);
    emit problem(text);
}

} // namespace hb
