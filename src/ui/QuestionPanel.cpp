#include "ui/QuestionPanel.h"

#include "ui/ControlNames.h"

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

    auto *words = new QVBoxLayout;
    words->addWidget(m_reasons);
    words->addWidget(m_question);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addLayout(words, 1);
    row->addWidget(m_yes);
    row->addWidget(m_no);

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
    key(names::question::yesKey, QKeySequence(Qt::Key_Y), [this] { answer(true); });
    key(names::question::noKey, QKeySequence(Qt::Key_N), [this] { answer(false); });
    key(names::question::returnKey, QKeySequence(Qt::Key_Return), [this] { onEnter(); });
    key(names::question::enterKey, QKeySequence(Qt::Key_Enter), [this] { onEnter(); });
    hide();
}

void QuestionPanel::ask(const QStringList &reasons, const QString &question)
{
    m_reasons->setText(reasons.join(QLatin1Char('\n')));
    m_reasons->setVisible(!reasons.isEmpty());
    m_question->setText(question);
    m_open = true;
    show();
    raise();
    m_yes->setFocus();
}

void QuestionPanel::onEnter()
{
    answer(!m_no->hasFocus());
}

void QuestionPanel::answer(bool yes)
{
    if (!m_open)
        return;
    m_open = false;
    hide();
    emit answered(yes);
}

} // namespace hb
