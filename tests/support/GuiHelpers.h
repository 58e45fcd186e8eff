#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace hb::test {

// Finds a control by its objectName and fails the test when it is missing.
template <typename T> T *child(QWidget *window, const QString &name)
{
    T *w = window->findChild<T *>(name);
    EXPECT_NE(w, nullptr) << "no control named " << name.toStdString();
    return w;
}

// Clicks a button as the official would (it must be visible and enabled).
void click(QWidget *window, const QString &buttonName);
// Types into a text box, replacing what it holds.
void type(QWidget *window, const QString &boxName, const QString &text);
QString textOf(QWidget *window, const QString &name);

// Runs the event loop until done() holds or timeoutMs pass; returns done().
// Use it as ASSERT_TRUE(waitUntil(...)): Qt's QTRY_ macros report nothing to
// GoogleTest, so a wait that times out under them passes silently.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000);

} // namespace hb::test
