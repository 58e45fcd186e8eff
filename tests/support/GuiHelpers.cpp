#include "support/GuiHelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>

namespace hb::test {

void click(QWidget *window, const QString &buttonName)
{
    auto *b = child<QAbstractButton>(window, buttonName);
    if (!b)
        return;
    EXPECT_TRUE(b->isEnabled()) << buttonName.toStdString() << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void type(QWidget *window, const QString &boxName, const QString &text)
{
    auto *e = child<QLineEdit>(window, boxName);
    if (!e)
        return;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

QString textOf(QWidget *window, const QString &name)
{
    QWidget *w = window->findChild<QWidget *>(name);
    EXPECT_NE(w, nullptr) << "no control named " << name.toStdString();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return t->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return {};
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qSleep(1);
    }
    return true;
}

} // namespace hb::test
