#pragma once

#include <QWidget>

namespace quorvane {

// Makes Tab and Shift+Tab go through the window's controls in reading order, as the window is
// laid out: bands from top to bottom, and within a band columns from left to right, each read
// the same way (a column of fields beside a grid is read down before the grid). The order
// follows the window as its controls are shown, hidden or moved. When the window is shown and
// none of its controls has been given the focus, the first control in that order takes it; a
// window that names its focus sets it as before.
void setReadingTabOrder(QWidget* window);

}  // namespace quorvane
