#pragma once

#include <QWidget>

namespace quorvane {

// The width a window needs to show its whole caption in a title bar: the caption in a bold face
// plus the icon and the buttons beside it.
int captionWidth(const QWidget* window);

// Widens the window, a fixed-size one too, to the width its caption needs, now and whenever
// it is shown again or its caption changes.
void fitCaption(QWidget* window);

}  // namespace quorvane
