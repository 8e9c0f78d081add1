#pragma once

#include <QWidget>

#include "ui/WindowKeys.h"

namespace quorvane {

// Which window of its type a command finds before it makes a new one.
enum class WindowReuse {
    // A shown one: a window closed a moment ago is already on its way out.
    Shown,
    // Any one, shown or hidden: the window hides itself when it closes and is shown again.
    Any,
};

// The owner's window of type W that a command shows again (see WindowReuse); nullptr when there
// is none.
template <class W>
W* findSingleWindow(QWidget* owner, WindowReuse reuse) {
    if (reuse == WindowReuse::Any) return owner->findChild<W*>();
    W* window = nullptr;
    for (W* open : owner->findChildren<W*>()) {
        if (open->isVisible()) window = open;
    }
    return window;
}

// Shows the owner's one window of type W: the one found (see WindowReuse), or else the one that
// make() returns, and brings it to the front (show, raise, activate).
template <class W, class Make>
W* showSingleWindow(QWidget* owner, WindowReuse reuse, Make make) {
    W* window = findSingleWindow<W>(owner, reuse);
    if (!window) window = make();
    showInFront(window);
    return window;
}

}  // namespace quorvane
