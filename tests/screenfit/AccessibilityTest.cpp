// Every window as a screen reader meets it, through Qt's accessibility
// interface: each label says what it shows, and each button does from its
// accessibility action what a click does.

#include "WindowCases.h"

#include "support/GuiHelpers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace hb;
using namespace hb::test;

namespace {

QString spoken(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return {};
    return QStringList { a->text(QAccessible::Name), a->text(QAccessible::Value),
        a->text(QAccessible::Description) }
        .join(u' ')
        .simplified();
}

QList<QWidget *> everyNamed(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            out << w;
    }
    return out;
}

// What the official sees of a window: which controls show, which can be
// used, which are checked, and what they say.
std::string seen(QWidget *window)
{
    QStringList out;
    for (QWidget *w : everyNamed(window)) {
        QString line = w->objectName()
            + (w->isVisibleTo(window) ? QStringLiteral(" shown") : QStringLiteral(" hidden"))
            + (w->isEnabled() ? QString() : QStringLiteral(" disabled"));
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            line += (b->isChecked() ? QStringLiteral(" checked ") : QStringLiteral(" ")) + b->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            line += u' ' + l->text();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            line += u' ' + e->text();
        else if (auto *s = qobject_cast<QStackedWidget *>(w))
            line += QStringLiteral(" page %1").arg(s->currentIndex());
        out << line;
    }
    // Each window has a data folder of its own: where it is does not count.
    static const QRegularExpression folder(
        QRegularExpression::escape(QDir::tempPath()) + QStringLiteral("/[^/ ]+"));
    // Each serves phones on a free port of its own under test.
    static const QRegularExpression port(QStringLiteral("127\\.0\\.0\\.1:[0-9]+"));
    return out.join(u'\n')
        .replace(folder, QStringLiteral("<data folder>"))
        .replace(port, QStringLiteral("127.0.0.1:<port>"))
        .toStdString();
}

// A label that shows a figure or a note is read as it shows it: a name of its
// own would hide the figure.
void expectLabelsExposeTheirText(const WindowCase &c)
{
    Opened o(c);
    const QString figures = QStringLiteral("Kim Lee - 012  2.37  118.4 mph");
    for (QLabel *l : o.window()->findChildren<QLabel *>()) {
        if (l->objectName().isEmpty() || l->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // As shown, and as a heat's figures would fill it.
        const QString shown = l->text().simplified();
        if (!shown.isEmpty()) {
            EXPECT_TRUE(spoken(l).contains(shown))
                << l->objectName().toStdString() << " shows \"" << shown.toStdString()
                << "\" but is read as \"" << spoken(l).toStdString() << '"';
        }
        const QString before = l->text();
        l->setText(figures);
        EXPECT_TRUE(spoken(l).contains(figures.simplified()))
            << l->objectName().toStdString() << " hides what it shows behind \"" << spoken(l).toStdString()
            << '"';
        l->setText(before);
    }
    for (QLineEdit *e : o.window()->findChildren<QLineEdit *>()) {
        if (e->objectName().isEmpty() || e->objectName().startsWith(QLatin1String("qt_"))
            || e->text().isEmpty())
            continue;
        EXPECT_TRUE(spoken(e).contains(e->text().simplified())) << e->objectName().toStdString();
    }
    // A box of lines (a roster, the racer results, a file) is read whole.
    for (QPlainTextEdit *box : o.window()->findChildren<QPlainTextEdit *>()) {
        if (box->objectName().isEmpty() || box->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString before = box->toPlainText();
        box->setPlainText(figures + QStringLiteral("\nPAT ROE - 007  2.50  2.61  2.44"));
        EXPECT_TRUE(spoken(box).contains(QStringLiteral("PAT ROE - 007 2.50 2.61 2.44")))
            << box->objectName().toStdString() << " is read as \"" << spoken(box).toStdString() << '"';
        box->setPlainText(before);
    }
}

// Every button offers Press, or Toggle when it stays down; a toggled button
// leaves its window as a click leaves a second window of the same kind.
void expectButtonsAnswerTheirActions(const WindowCase &c)
{
    Opened clicked(c);
    Opened toggled(c);
    ASSERT_EQ(seen(clicked.window()), seen(toggled.window()));
    for (QAbstractButton *b : toggled.window()->findChildren<QAbstractButton *>()) {
        const QString name = b->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !b->isVisibleTo(toggled.window())
            || !b->isEnabled())
            continue;
        SCOPED_TRACE(name.toStdString());
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(a, nullptr);
        QAccessibleActionInterface *actions = a->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << "a button without a name";
        if (!b->isCheckable()) {
            EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            continue;
        }
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        auto *twin = clicked.window()->findChild<QAbstractButton *>(name);
        ASSERT_NE(twin, nullptr);
        twin->click();
        actions->doAction(QAccessibleActionInterface::toggleAction());
        clicked.settle();
        toggled.settle();
        EXPECT_EQ(seen(toggled.window()), seen(clicked.window()));
    }
}

TEST(Accessibility, EveryLabelInEveryWindowExposesItsText)
{
    for (const WindowCase &c : windowCases()) {
        SCOPED_TRACE(c.name);
        expectLabelsExposeTheirText(c);
    }
}

TEST(Accessibility, EveryButtonInEveryWindowAnswersItsAction)
{
    for (const WindowCase &c : windowCases()) {
        SCOPED_TRACE(c.name);
        expectButtonsAnswerTheirActions(c);
    }
}

} // namespace
