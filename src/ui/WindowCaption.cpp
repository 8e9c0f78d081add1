#include "ui/WindowCaption.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

namespace quorvane {

namespace {

// The window icon, the minimize, maximize and close buttons, and the margins around them.
constexpr int TitleBarDecorationPixels = 120;

void widen(QWidget* window) {
    const int needed = captionWidth(window);
    if (window->width() >= needed) return;
    if (window->minimumWidth() == window->maximumWidth()) {
        window->setFixedWidth(needed);
    } else {
        window->resize(needed, window->height());
    }
}

// Widens the window whenever it is shown or its caption changes. The window's own minimum is
// left to its layout, so the window still grows with what it shows.
// Its object name marks it: a class without its own meta-object cannot be found by type.
constexpr const char* CaptionFitterName = "captionFitter";

class CaptionFitter : public QObject {
public:
    explicit CaptionFitter(QWidget* window) : QObject(window) {
        setObjectName(CaptionFitterName);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() &&
            (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)) {
            widen(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

}  // namespace

int captionWidth(const QWidget* window) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + TitleBarDecorationPixels;
}

void fitCaption(QWidget* window) {
    if (!window->findChild<QObject*>(CaptionFitterName, Qt::FindDirectChildrenOnly)) {
        new CaptionFitter(window);
    }
    if (window->isVisible()) widen(window);
}

}  // namespace quorvane
