#include "ui/HandTimesDialog.h"

#include "event/day/HandEntry.h"
#include "event/heat/RaceHeat.h"
#include "ui/ControlNames.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

HandTimesDialog::HandTimesDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(names::handTimes::dialog);
    setWindowTitle(QStringLiteral("Enter Times"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(names::handTimes::heading);
    m_heading->setTextFormat(Qt::PlainText);
    layout->addWidget(m_heading);
    auto *grid = new QGridLayout;
    for (size_t i = 0; i < 3; ++i) {
        const int row = int(i);
        auto *lane = new QLabel(QStringLiteral("Lane %1").arg(row + 1), this);
        lane->setObjectName(names::handTimes::lane[i]);
        lane->setTextFormat(Qt::PlainText);
        m_racer[i] = new QLabel(this);
        m_racer[i]->setObjectName(names::handTimes::racer[i]);
        m_racer[i]->setTextFormat(Qt::PlainText); // names come from files
        m_racer[i]->setMinimumWidth(200);
        m_time[i] = new QLineEdit(this);
        m_time[i]->setObjectName(names::handTimes::time[i]);
        m_time[i]->setAccessibleName(QStringLiteral("Lane %1 time in seconds").arg(row + 1));
        m_time[i]->setPlaceholderText(QStringLiteral("0.00"));
        m_time[i]->setMaximumWidth(80);
        lane->setBuddy(m_time[i]);
        m_noFinish[i] = new QCheckBox(QStringLiteral("no finish"), this);
        m_noFinish[i]->setObjectName(names::handTimes::noFinish[i]);
        grid->addWidget(lane, row, 0);
        grid->addWidget(m_racer[i], row, 1);
        grid->addWidget(m_time[i], row, 2);
        grid->addWidget(m_noFinish[i], row, 3);
        connect(m_time[i], &QLineEdit::textChanged, this, &HandTimesDialog::check);
        connect(m_noFinish[i], &QCheckBox::toggled, this, [this, i](bool on) {
            m_time[i]->setEnabled(!on && m_hasRacer[i]);
            check();
        });
    }
    layout->addLayout(grid);
    m_note = new QLabel(this);
    m_note->setObjectName(names::handTimes::note);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("Record Heat"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(names::handTimes::ok);
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(names::handTimes::cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void HandTimesDialog::setHeat(const QString &programme, int heat, const std::array<QString, 3> &entrants,
    const std::optional<std::array<QString, 3>> &recorded)
{
    m_heading->setText(QStringLiteral("%1, heat %2: the times of each lane, as the timer would have "
                                      "shown them.")
                           .arg(programme)
                           .arg(heat));
    for (size_t i = 0; i < 3; ++i) {
        m_hasRacer[i] = !RaceHeat::isEmptyLane(entrants[i]);
        m_racer[i]->setText(m_hasRacer[i] ? entrants[i] : QStringLiteral("(empty lane)"));
        m_time[i]->clear();
        m_noFinish[i]->setChecked(false);
        m_time[i]->setEnabled(m_hasRacer[i]);
        m_noFinish[i]->setEnabled(m_hasRacer[i]);
        // A recorded heat is corrected from the times it has.
        if (recorded && m_hasRacer[i]) {
            const QString &t = (*recorded)[i];
            if (t == QLatin1String("9.99"))
                m_noFinish[i]->setChecked(true);
            else
                m_time[i]->setText(t);
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        if (m_hasRacer[i]) {
            m_time[i]->setFocus();
            break;
        }
    }
    check();
}

std::array<std::optional<int>, 3> HandTimesDialog::times() const
{
    std::array<std::optional<int>, 3> out;
    for (size_t i = 0; i < 3; ++i) {
        if (m_hasRacer[i] && !m_noFinish[i]->isChecked())
            out[i] = parseHandTime(m_time[i]->text());
    }
    return out;
}

void HandTimesDialog::check()
{
    QStringList problems;
    for (size_t i = 0; i < 3; ++i) {
        if (!m_hasRacer[i] || m_noFinish[i]->isChecked())
            continue;
        QString why;
        if (!parseHandTime(m_time[i]->text(), &why))
            problems << QStringLiteral("Lane %1: %2.").arg(int(i) + 1).arg(why);
    }
    m_note->setText(problems.join(u'\n'));
    m_ok->setEnabled(problems.isEmpty());
    m_ok->setDefault(true);
}

} // namespace hb
