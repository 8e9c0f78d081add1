#include "ui/TabOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <algorithm>
#include <climits>
#include <vector>

namespace quorvane {

namespace {

// The property that marks a window whose Tab order is kept in reading order.
constexpr const char* ReadingOrderProperty = "quorvaneReadingTabOrder";

// Controls whose edges overlap by no more than this many pixels still count as side by side.
constexpr int EdgeTolerance = 2;

bool takesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A control of the window: a widget of the window itself (not of a window of its own) that
// takes the focus by Tab and is not a part of another such control (the editor of a spin box,
// the viewport of a list).
bool isControl(const QWidget* widget, const QWidget* window) {
    if (widget->window() != window || widget == window || !takesTabFocus(widget)) return false;
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (takesTabFocus(up) || up->focusProxy()) return false;
    }
    return true;
}

struct Placed {
    QWidget* widget;
    QRect rect;  // in the window's coordinates
};

// Splits the controls into groups that no control spans: bands across the window, one above
// the other, or (columns) side by side.
std::vector<std::vector<Placed>> splitApart(std::vector<Placed> items, bool columns) {
    auto low = [columns](const Placed& p) { return columns ? p.rect.left() : p.rect.top(); };
    auto high = [columns](const Placed& p) {
        return columns ? p.rect.left() + p.rect.width() : p.rect.top() + p.rect.height();
    };
    auto other = [columns](const Placed& p) { return columns ? p.rect.top() : p.rect.left(); };
    std::stable_sort(items.begin(), items.end(), [&](const Placed& a, const Placed& b) {
        return low(a) != low(b) ? low(a) < low(b) : other(a) < other(b);
    });
    std::vector<std::vector<Placed>> groups;
    int end = INT_MIN;
    for (const Placed& item : items) {
        if (groups.empty() || low(item) > end - EdgeTolerance) groups.emplace_back();
        groups.back().push_back(item);
        end = groups.back().size() == 1 ? high(item) : std::max(end, high(item));
    }
    return groups;
}

void appendInReadingOrder(std::vector<Placed> items, QList<QWidget*>& out) {
    if (items.size() > 1) {
        for (bool columns : {false, true}) {
            std::vector<std::vector<Placed>> groups = splitApart(items, columns);
            if (groups.size() > 1) {
                for (std::vector<Placed>& group : groups)
                    appendInReadingOrder(std::move(group), out);
                return;
            }
        }
        // Controls lying over one another: by their top edge, then their left edge.
        std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top()
                                                : a.rect.left() < b.rect.left();
        });
    }
    for (const Placed& item : items) out << item.widget;
}

// The window's controls: the shown ones in reading order, then the hidden ones, whose place is
// found once they are shown.
QList<QWidget*> readingOrder(QWidget* window) {
    if (QLayout* layout = window->layout()) layout->activate();
    std::vector<Placed> shown;
    QList<QWidget*> hidden;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isControl(widget, window)) continue;
        if (widget->isVisibleTo(window)) {
            shown.push_back({widget, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())});
        } else {
            hidden << widget;
        }
    }
    QList<QWidget*> order;
    appendInReadingOrder(std::move(shown), order);
    order << hidden;
    return order;
}

// Tab leaves grids, lists and text boxes of several lines like any other control: their cells
// and lines are reached with the arrow keys.
void letTabLeave(QWidget* control) {
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) view->setTabKeyNavigation(false);
    if (auto* text = qobject_cast<QPlainTextEdit*>(control)) text->setTabChangesFocus(true);
    if (auto* text = qobject_cast<QTextEdit*>(control)) text->setTabChangesFocus(true);
}

void chainInReadingOrder(QWidget* window) {
    const QList<QWidget*> order = readingOrder(window);
    for (QWidget* control : order) letTabLeave(control);
    for (int i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

// Of a group of option buttons, Tab stops only at the one selected.
bool isUnselectedOption(const QWidget* widget) {
    auto* option = qobject_cast<const QRadioButton*>(widget);
    if (!option || option->isChecked() || !option->autoExclusive()) return false;
    for (const QRadioButton* sibling :
         option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->isChecked() && sibling->autoExclusive() && !sibling->group()) return true;
    }
    return false;
}

bool canTakeFocus(const QWidget* widget, const QWidget* window) {
    return widget && widget->isVisibleTo(window) && widget->isEnabled() &&
           widget->focusPolicy() != Qt::NoFocus && !isUnselectedOption(widget);
}

void focusFirstControl(QWidget* window) {
    if (canTakeFocus(window->focusWidget(), window)) return;
    for (QWidget* control : readingOrder(window)) {
        if (canTakeFocus(control, window)) {
            control->setFocus();
            return;
        }
    }
}

// Watches the whole program for the moments the order matters: a marked window being shown,
// and Tab or Shift+Tab pressed in one.
class ReadingOrderKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        if (!window->property(ReadingOrderProperty).toBool()) return false;
        if (type == QEvent::Show) {
            if (widget == window) {
                chainInReadingOrder(window);
                focusFirstControl(window);
            }
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) chainInReadingOrder(window);
        return false;
    }
};

}  // namespace

void setReadingTabOrder(QWidget* window) {
    static QPointer<ReadingOrderKeeper> keeper;
    if (!keeper && QCoreApplication::instance()) {
        keeper = new ReadingOrderKeeper(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keeper);
    }
    window->setProperty(ReadingOrderProperty, true);
    chainInReadingOrder(window);
}

}  // namespace quorvane
