#pragma once

class QWidget;

namespace hb {

// How large a window opens when its screen has the room.
enum class OpeningSize {
    Natural, // the size its controls prefer
    FillScreen, // all the room the screen leaves (the race console: the larger the times, the better)
};

// Lays a window's controls out in a scroll area that fills the window, and has
// the window open no larger than the room its screen leaves (the screen less its
// panels and the window's title bar). Where even the smallest layout of the
// controls does not fit (a scale factor of 2 leaves 960x540 of a 1920x1080
// screen), the window scrolls, so every control can still be reached.
// Returns the widget to lay the controls out in.
QWidget *scrollingContent(QWidget *window, OpeningSize opening = OpeningSize::Natural);

} // namespace hb
