#include "ui/QuestionPanel.h"

#include "ui/ControlNames.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace hb {

QuestionPanel::QuestionPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(names::question::panel);
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    // Dark text on a light ground, so it stands out on the dark console.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 236, 150));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    m_reasons = new QLabel(this);
    m_reasons->setObjectName(names::question::reasons);
    m_reasons->setTextFormat(Qt::PlainText);
    m_reasons->setWordWrap(true);
    m_question = new QLabel(this);
    m_question->setObjectName(names::question::text);
    m_question->setTextFormat(Qt::PlainText);
    QFont bold = m_question->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_question->setFont(bold);
    m_yes = new QPushButton(QStringLiteral("Yes"), this);
    m_yes->setObjectName(names::question::yes);
    m_no = new QPushButton(QStringLiteral("No"), this);
    m_no->setObjectName(names::question::no);
    for (QPushButton *b : { m_yes, m_no })
        b->setFont(bold);

    // The named choices, with a letter each for the keyboard.
    const QLatin1StringView choiceNames[] = { names::question::choice1, names::question::choice2,
        names::question::choice3, names::question::choice4 };
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(choiceNames[i]);
        b->setFont(bold);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (m_open && m_mode == Mode::Choices) {
                close();
                emit chosen(i);
            }
        });
        m_choices << b;
        auto *k = new QShortcut(this);
        k->setContext(Qt::WindowShortcut);
        k->setAutoRepeat(false);
        connect(k, &QShortcut::activated, b, [this, b] {
            if (m_open && m_mode == Mode::Choices && b->isVisible())
                b->click();
        });
        m_choiceKeys << k;
    }
    const QLatin1StringView laneNames[]
        = { names::question::lane1, names::question::lane2, names::question::lane3 };
    for (size_t i = 0; i < 3; ++i) {
        m_lanes[i] = new QCheckBox(this);
        m_lanes[i]->setObjectName(laneNames[i]);
    }
    m_raceLanes = new QPushButton(QStringLiteral("Race these &lanes"), this);
    m_raceLanes->setObjectName(names::question::raceLanes);
    m_raceLanes->setAccessibleName(QStringLiteral("Race these lanes"));
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setObjectName(names::question::back);
    m_back->setAccessibleName(QStringLiteral("Back"));
    for (QPushButton *b : { m_raceLanes, m_back })
        b->setFont(bold);
    connect(m_raceLanes, &QPushButton::clicked, this, [this] {
        if (!m_open || m_mode != Mode::Lanes)
            return;
        std::array<bool, 3> ticked {};
        for (size_t i = 0; i < 3; ++i)
            ticked[i] = m_lanes[i]->isChecked();
        close();
        emit lanesChosen(ticked);
    });
    connect(m_back, &QPushButton::clicked, this, [this] {
        if (m_open && m_mode == Mode::Lanes) {
            close();
            emit lanesBack();
        }
    });

    auto *words = new QVBoxLayout;
    words->addWidget(m_reasons);
    words->addWidget(m_question);
    auto *laneRow = new QHBoxLayout;
    for (QCheckBox *c : m_lanes)
        laneRow->addWidget(c);
    laneRow->addStretch();
    words->addLayout(laneRow);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addLayout(words, 1);
    row->addWidget(m_yes);
    row->addWidget(m_no);
    // Two rows of two, so the panel stays as wide as the status line.
    auto *choiceGrid = new QVBoxLayout;
    for (int r = 0; r < 2; ++r) {
        auto *pair = new QHBoxLayout;
        pair->addWidget(m_choices[2 * r]);
        pair->addWidget(m_choices[2 * r + 1]);
        choiceGrid->addLayout(pair);
    }
    row->addLayout(choiceGrid);
    row->addWidget(m_raceLanes);
    row->addWidget(m_back);

    connect(m_yes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_no, &QPushButton::clicked, this, [this] { answer(false); });
    // Keys work wherever the console's focus is, but only while the panel shows.
    const auto key = [this](QLatin1StringView name, const QKeySequence &sequence, auto handler) {
        auto *s = new QShortcut(sequence, this);
        s->setObjectName(name);
        s->setContext(Qt::WindowShortcut);
        s->setAutoRepeat(false);
        connect(s, &QShortcut::activated, this, handler);
    };
    key(names::question::yesKey, QKeySequence(Qt::Key_Y), [this] {
        if (m_mode == Mode::YesNo)
            answer(true);
    });
    key(names::question::noKey, QKeySequence(Qt::Key_N), [this] {
        if (m_mode == Mode::YesNo)
            answer(false);
    });
    key(names::question::returnKey, QKeySequence(Qt::Key_Return), [this] { onEnter(); });
    key(names::question::enterKey, QKeySequence(Qt::Key_Enter), [this] { onEnter(); });
    hide();
}

void QuestionPanel::show(Mode mode, const QStringList &reasons, const QString &question)
{
    m_mode = mode;
    m_reasons->setText(reasons.join(QLatin1Char('\n')));
    m_reasons->setVisible(!reasons.isEmpty());
    m_question->setText(question);
    m_yes->setVisible(mode == Mode::YesNo);
    m_no->setVisible(mode == Mode::YesNo);
    for (QPushButton *b : std::as_const(m_choices))
        b->setVisible(mode == Mode::Choices && !b->text().isEmpty());
    for (QCheckBox *c : m_lanes)
        c->setVisible(mode == Mode::Lanes);
    m_raceLanes->setVisible(mode == Mode::Lanes);
    m_back->setVisible(mode == Mode::Lanes);
    m_open = true;
    QFrame::show();
    raise();
}

void QuestionPanel::ask(const QStringList &reasons, const QString &question)
{
    show(Mode::YesNo, reasons, question);
    m_yes->setFocus();
}

void QuestionPanel::askChoices(
    const QStringList &reasons, const QString &question, const QStringList &choices)
{
    for (int i = 0; i < m_choices.size(); ++i) {
        const QString name = i < choices.size() ? choices[i] : QString();
        // Alt and the first letter not yet taken, for the keyboard.
        QChar letter;
        for (const QChar c : name) {
            const QChar l = c.toUpper();
            bool taken = false;
            for (int j = 0; j < i; ++j)
                taken = taken || m_choiceKeys[j]->key() == QKeySequence(QStringLiteral("Alt+") + l);
            if (l.isLetter() && !taken) {
                letter = l;
                break;
            }
        }
        m_choices[i]->setText(name);
        m_choices[i]->setAccessibleName(name);
        const QKeySequence key
            = letter.isNull() ? QKeySequence() : QKeySequence(QStringLiteral("Alt+") + letter);
        m_choiceKeys[i]->setKey(key);
        m_choices[i]->setToolTip(key.toString(QKeySequence::NativeText));
        m_choices[i]->setAccessibleDescription(key.toString(QKeySequence::NativeText));
    }
    show(Mode::Choices, reasons, question);
    // No default: the focus goes to the panel, not to a choice.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

void QuestionPanel::askLanes(const QStringList &reasons, const std::array<QString, 3> &entrants)
{
    for (size_t i = 0; i < 3; ++i) {
        const bool racer = !entrants[i].trimmed().isEmpty() && entrants[i] != QLatin1String("none");
        m_lanes[i]->setText(racer ? QStringLiteral("Lane %1: %2").arg(i + 1).arg(entrants[i].trimmed())
                                  : QStringLiteral("Lane %1: no racer").arg(i + 1));
        m_lanes[i]->setChecked(false);
        m_lanes[i]->setEnabled(racer);
    }
    show(Mode::Lanes, reasons, QStringLiteral("Which lanes race again? The others keep their times."));
    for (QCheckBox *c : m_lanes) {
        if (c->isEnabled()) {
            c->setFocus();
            break;
        }
    }
}

void QuestionPanel::onEnter()
{
    if (m_mode == Mode::YesNo) {
        answer(!m_no->hasFocus());
        return;
    }
    // Enter presses the focused button only: there is no default answer.
    if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isVisible())
        b->click();
}

void QuestionPanel::close()
{
    m_open = false;
    hide();
}

void QuestionPanel::escape()
{
    if (!m_open)
        return;
    if (m_mode == Mode::YesNo)
        answer(false);
    else if (m_mode == Mode::Lanes)
        m_back->click();
}

void QuestionPanel::answer(bool yes)
{
    if (!m_open || m_mode != Mode::YesNo)
        return;
    close();
    emit answered(yes);
}

} // namespace hb
