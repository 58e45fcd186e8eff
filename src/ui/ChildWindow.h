#pragma once

#include <QWidget>

namespace hb {

// A window opened from the main menu. It emits left() when the official leaves
// it (its exit button or its close box), so the main menu can come back.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Called by the main menu each time it opens this window, before show().
    virtual void openedFromMainMenu() { }

signals:
    void left();
};

} // namespace hb
