/*
 * Watches for a modal dialog with a 5 ms timer and answers it from inside the dialog's own event
 * loop, while the call that opened it is still waiting. Each object answers one dialog: its look()
 * records what was shown, stops the timer and then presses a button or cancels. The destructors
 * turn a dialog that never came into a test failure.
 */
#include "support/ModalAnswer.h"

#include "support/GuiHelpers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace hb::test {

namespace {
// Drops the mnemonic mark, so "&Yes" compares equal to "Yes".
QString caption(const QAbstractButton *b)
{
    return b->text().remove(u'&');
}
} // namespace

BoxAnswer::BoxAnswer(QString button, std::function<void()> meanwhile)
    : m_button(std::move(button))
    , m_meanwhile(std::move(meanwhile))
{
    m_look.setInterval(5);
    QObject::connect(&m_look, &QTimer::timeout, [this] { look(); });
    m_look.start();
}

BoxAnswer::~BoxAnswer()
{
    EXPECT_TRUE(m_shown) << "no question box showed (waiting to answer \"" << m_button.toStdString() << "\")";
}

void BoxAnswer::look()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (!m_shown) {
        m_shown = true;
        m_title = box->windowTitle();
        m_text = box->text();
        for (QAbstractButton *b : box->buttons()) {
            m_buttons << caption(b);
            if (auto *p = qobject_cast<QPushButton *>(b); p && p->isDefault())
                m_default = caption(b);
        }
        if (m_meanwhile) {
            // Answered at the next look: the box's loop runs on in between, as
            // it would while the official reads, and handles what the press posted.
            m_meanwhile();
            return;
        }
    }
    // Stopped before the answer, so that a box opened as a result of the click is left for another
    // BoxAnswer.
    m_look.stop();
    if (m_button == EscapeKey) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    for (QAbstractButton *b : box->buttons())
        if (caption(b) == m_button) {
            b->click();
            return;
        }
    ADD_FAILURE() << "the box has no button \"" << m_button.toStdString() << "\", only "
                  << m_buttons.join(QStringLiteral(", ")).toStdString();
    // Closes the box after the failure; otherwise its loop would go on waiting with the timer
    // already stopped.
    box->reject();
}

bool BoxAnswer::waitAnswered(int timeoutMs)
{
    return waitUntil([this] { return m_shown; }, timeoutMs);
}

FileDialogAnswer::FileDialogAnswer(QString path)
    : m_path(std::move(path))
{
    m_look.setInterval(5);
    QObject::connect(&m_look, &QTimer::timeout, [this] { look(); });
    m_look.start();
}

FileDialogAnswer::~FileDialogAnswer()
{
    EXPECT_TRUE(m_shown) << "no file dialog showed (waiting to answer " << m_path.toStdString() << ")";
}

void FileDialogAnswer::look()
{
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    m_look.stop();
    m_shown = true;
    // Read before selectFile(), which can move the dialog to the folder of the path.
    m_startFolder = dialog->directory().absolutePath();
    if (m_path.isEmpty()) {
        dialog->reject();
        return;
    }
    // As typed into the dialog's file name box, then its Save or Choose button.
    dialog->selectFile(m_path);
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(m_path);
    QAbstractButton *accept = nullptr;
    if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
        for (QAbstractButton *button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                accept = button;
    // QFileDialog::accept() is protected, so without a button it is called by name through the
    // meta-object.
    if (accept)
        accept->click();
    else
        QMetaObject::invokeMethod(dialog, "accept");
    // A refused path leaves the dialog open; rejecting it lets the opener's loop end.
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the file dialog did not take " << m_path.toStdString();
        dialog->reject();
    }
}

} // namespace hb::test
