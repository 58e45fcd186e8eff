/*
 * A settings group that shows the state of the club logo and lets the user choose or remove it.
 * Both buttons change the stored file, then read it back through showLogo(), so the text and the
 * Remove button follow what is on disk rather than what was attempted. A failure message is
 * written after that refresh, which would otherwise overwrite it.
 */
#include "ui/ClubLogoBox.h"

#include "ui/ClubLogo.h"
#include "ui/ControlNames.h"
#include "ui/FileChoice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hb {

ClubLogoBox::ClubLogoBox(const DataRoot &root, QWidget *parent)
    : QGroupBox(QStringLiteral("Club Logo"), parent)
    , m_root(root)
{
    namespace n = names::setup;
    setObjectName(n::logoFrame);
    m_status = new QLabel(this);
    m_status->setObjectName(n::logoStatus);
    // The status can hold file paths and error texts, which must not be taken for markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setAccessibleDescription(QStringLiteral("Club logo"));
    auto *choose = new QPushButton(QStringLiteral("Choose Logo..."), this);
    choose->setObjectName(n::logoChoose);
    choose->setToolTip(QStringLiteral("A PNG, JPEG or SVG picture; it is kept at most 1000 pixels a side"));
    m_remove = new QPushButton(QStringLiteral("Remove Logo"), this);
    m_remove->setObjectName(n::logoRemove);
    connect(choose, &QPushButton::clicked, this, &ClubLogoBox::choose);
    connect(m_remove, &QPushButton::clicked, this, &ClubLogoBox::remove);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status, 1, Qt::AlignTop);
    auto *row = new QHBoxLayout;
    row->addWidget(choose);
    row->addWidget(m_remove);
    layout->addLayout(row);
    // Comes last because it writes to both the label and the Remove button.
    showLogo();
}

QString ClubLogoBox::status() const
{
    return m_status->text();
}

void ClubLogoBox::showLogo()
{
    const ClubLogo logo = readClubLogo(m_root);
    if (!logo.problem.isEmpty())
        m_status->setText(logo.problem);
    else if (logo.image.isNull())
        m_status->setText(QStringLiteral("No club logo: the pages print without one."));
    else
        m_status->setText(QStringLiteral("The club logo (%1 x %2 pixels) heads every page and certificate.")
                              .arg(logo.image.width())
                              .arg(logo.image.height()));
    // A logo that cannot be read can still be removed, which clears the problem.
    m_remove->setEnabled(!logo.image.isNull() || !logo.problem.isEmpty());
}

void ClubLogoBox::choose()
{
    const QString path = FileChoice::fileToOpen(
        this, QStringLiteral("Choose the club logo"), QStringLiteral("Pictures (*.png *.jpg *.jpeg *.svg)"));
    // An empty path means no file was chosen; the logo and the status stay as they are.
    if (path.isEmpty())
        return;
    const Status s = importClubLogo(m_root, path);
    showLogo();
    // The refreshed status is appended to the error, so the user also sees which logo, if any, is
    // still in use.
    if (!s)
        m_status->setText(
            QStringLiteral("The logo was not taken. %1 %2").arg(s.error().text(), m_status->text()));
}

void ClubLogoBox::remove()
{
    const Status s = removeClubLogo(m_root);
    showLogo();
    if (!s)
        m_status->setText(QStringLiteral("The logo was not removed. %1").arg(s.error().text()));
}

} // namespace hb
