#pragma once

#include <QWidget>

namespace quorvane {

// The width a window needs to show its whole caption in a title bar: the caption in a bold face
// plus the icon and the buttons beside it.
int captionWidth(const QWidget* window);

// Widens the window, a fixed-size one too, to the width its caption needs.
void fitCaption(QWidget* window);

}  // namespace quorvane
