#include "ui/WindowCaption.h"

#include <QApplication>
#include <QFontMetrics>

namespace quorvane {

namespace {

// The window icon, the minimize, maximize and close buttons, and the margins around them.
constexpr int TitleBarDecorationPixels = 120;

}  // namespace

int captionWidth(const QWidget* window) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + TitleBarDecorationPixels;
}

void fitCaption(QWidget* window) {
    const int needed = captionWidth(window);
    if (window->minimumWidth() == window->maximumWidth()) {
        if (window->width() < needed) window->setFixedWidth(needed);
        return;
    }
    if (window->minimumWidth() < needed) window->setMinimumWidth(needed);
    if (window->width() < needed) window->resize(needed, window->height());
}

}  // namespace quorvane
