#pragma once

// Every window the official opens, made as the program makes it, for the tests
// that look at all of them: how each fits its screen and what a screen reader
// finds in it.

#include "support/SampleEventWindows.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <ostream>
#include <span>

namespace hb::test {

using Event = SampleEventWindows;

struct WindowCase {
    const char *name;
    std::function<QWidget *(Event &)> make; // the window, not shown yet; owned by the caller
    bool console = false;
    bool startHeat = false; // START RACE with no controller: the console says why on two more lines
};

inline void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.name;
}

std::span<const WindowCase> windowCases();
const WindowCase &consoleCase();

QScreen *screenNamed(const QString &name);

// One window of one case, opened on a screen (the first screen when none is named).
class Opened {
public:
    explicit Opened(const WindowCase &c, const QString &screenName = QString());
    ~Opened();
    Opened(const Opened &) = delete;
    Opened &operator=(const Opened &) = delete;

    QWidget *window() const { return m_window; }
    // The scroll area the window's controls sit in, if they do.
    QScrollArea *area() const;
    // Where the controls are laid out, and the part of the window that shows them.
    QWidget *content() const;
    QWidget *view() const;

    // Five boxes of racers' lines as the scores fill them: name (or entrant
    // text for the Open Class), score, slowest and fastest time.
    void fillRacerResults(int lines);
    QPlainTextEdit *resultsBox(int n) const;
    void settle() const;

private:
    Event m_event;
    QPointer<QWidget> m_window;
};

// Every control a window shows under a name of its own (not Qt's inner parts).
QList<QWidget *> namedControls(QWidget *window);

} // namespace hb::test
