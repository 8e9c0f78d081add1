#pragma once

#include <QWidget>

#include "model/Constants.h"

namespace quorvane {

// The height of the window's screen (the primary screen before it has one) in twips, at the
// screen's logical dots per inch.
int screenHeightTwips(const QWidget* window);

// Moves the window to the position given in twips from the top left corner of the screen.
void moveToTwips(QWidget* window, int leftTwips, int topTwips);

// On a low screen, moves the window to its position there (in twips); elsewhere leaves it.
void placeOnLowScreen(QWidget* window, int leftTwips, int topTwips);

}  // namespace quorvane
