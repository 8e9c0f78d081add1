#include "ui/WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace quorvane {

namespace {

// The property that marks a window whose Alt+letter keys stay in it.
constexpr const char* OwnAcceleratorsProperty = "quorvaneOwnAccelerators";

bool plainKey(const QKeyEvent& key) { return !(key.modifiers() & ~Qt::KeypadModifier); }

bool isEnterKey(const QKeyEvent& key) {
    return plainKey(key) && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

// Shift, Ctrl, Alt or Meta pressed on its own, as it is before the key it modifies.
bool isModifierKey(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            return true;
        default:
            return false;
    }
}

// Alt with a letter or a digit, as an underlined letter is typed.
bool isAltLetter(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
    return (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) ||
           (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9);
}

// True when the caption underlines the letter of the key (Qt's "&" marks it).
bool underlines(const QString& caption, int key) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return !mnemonic.isEmpty() &&
           mnemonic[0] == QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key));
}

// Presses a button for a key that no control of the window has used, as a dialog does with its
// default and cancel buttons: the key event reaches the window only when the control with the
// focus let it pass.
class KeyButtons : public QObject {
public:
    KeyButtons(QWidget* window, std::vector<int> keys, std::initializer_list<QPushButton*> buttons)
        : QObject(window), m_keys(std::move(keys)), m_buttons(buttons.begin(), buttons.end()) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || watched != parent()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!plainKey(*key)) return false;
        if (std::find(m_keys.begin(), m_keys.end(), key->key()) == m_keys.end()) return false;
        for (const QPointer<QPushButton>& button : m_buttons) {
            if (button && button->isVisible() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return false;
    }

private:
    std::vector<int> m_keys;
    std::vector<QPointer<QPushButton>> m_buttons;
};

// Closes the window on an Esc that no control of it has used.
class EscapeCloser : public QObject {
public:
    explicit EscapeCloser(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || watched != parent()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!plainKey(*key) || key->key() != Qt::Key_Escape) return false;
        static_cast<QWidget*>(parent())->close();
        return true;
    }
};

// The controls of the window that underline the letter of the key, in the order they were made.
std::vector<QWidget*> controlsUnderlining(QWidget* window, int key) {
    std::vector<QWidget*> found;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->window() != window || !child->isVisible() || !child->isEnabled()) continue;
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            caption = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(child); label && label->buddy()) {
            caption = label->text();
        }
        if (!caption.isEmpty() && underlines(caption, key)) found.push_back(child);
    }
    return found;
}

// What an underlined letter does to its control.
void actOn(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->buddy()->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    auto* button = static_cast<QAbstractButton*>(control);
    if (button->focusPolicy() & Qt::TabFocus) button->setFocus(Qt::ShortcutFocusReason);
    button->click();
}

// One filter of the application for every window that keeps its Alt+letter keys: the key is
// taken before any shortcut of another window is looked for.
class AcceleratorKeeper : public QObject {
public:
    static void keep(QWidget* window) {
        static QPointer<AcceleratorKeeper> keeper;
        if (!keeper && QCoreApplication::instance()) {
            keeper = new AcceleratorKeeper(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(keeper);
        }
        window->setProperty(OwnAcceleratorsProperty, true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        if (!window->property(OwnAcceleratorsProperty).toBool()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isAltLetter(*key)) return false;
        // The key is this window's: no shortcut is looked for, and it comes back as a key press.
        event->accept();
        if (type == QEvent::KeyPress) useLetter(window, key->key());
        return true;
    }

private:
    using QObject::QObject;

    static void useLetter(QWidget* window, int key) {
        const std::vector<QWidget*> controls = controlsUnderlining(window, key);
        if (controls.empty()) return;
        if (controls.size() == 1) {
            actOn(controls.front());
            return;
        }
        // Controls that share the letter take the focus in turn, and none of them acts.
        QWidget* focus = window->focusWidget();
        auto holds = [focus](QWidget* control) {
            auto* label = qobject_cast<QLabel*>(control);
            return control == focus || (label && label->buddy() == focus);
        };
        auto current = std::find_if(controls.begin(), controls.end(), holds);
        QWidget* next = current == controls.end() || current + 1 == controls.end()
                            ? controls.front()
                            : *(current + 1);
        auto* label = qobject_cast<QLabel*>(next);
        (label ? label->buddy() : next)->setFocus(Qt::ShortcutFocusReason);
    }
};

// Moves the selection between the items of a menu bar that underline the same letter.
class SharedMnemonics : public QObject {
public:
    explicit SharedMnemonics(QMenuBar* bar) : QObject(bar), m_bar(bar) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress) {
            clearSelection();
            return false;
        }
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !belongsToBar(widget->window())) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (isAltLetter(*key)) {
            const std::vector<QAction*> items = itemsUnderlining(key->key());
            if (items.size() < 2) return false;
            event->accept();
            if (type == QEvent::KeyPress) selectNext(items);
            return true;
        }
        if (type != QEvent::KeyPress || !plainItemSelected() || isModifierKey(*key)) return false;
        if (isEnterKey(*key)) {
            QPointer<QAction> item = m_selected;
            clearSelection();
            if (item) item->trigger();
            return true;
        }
        const bool escape = plainKey(*key) && key->key() == Qt::Key_Escape;
        clearSelection();
        return escape;
    }

private:
    bool belongsToBar(QWidget* window) const {
        if (window == m_bar->window()) return true;
        auto* menu = qobject_cast<QMenu*>(window);
        if (!menu) return false;
        const QList<QAction*> items = m_bar->actions();
        return std::any_of(items.begin(), items.end(),
                           [menu](QAction* item) { return item->menu() == menu; });
    }

    std::vector<QAction*> itemsUnderlining(int key) const {
        std::vector<QAction*> items;
        for (QAction* item : m_bar->actions()) {
            if (item->isVisible() && item->isEnabled() && !item->isSeparator() &&
                underlines(item->text(), key)) {
                items.push_back(item);
            }
        }
        return items;
    }

    bool plainItemSelected() const {
        return m_selected && !m_selected->menu() && m_bar->activeAction() == m_selected;
    }

    void selectNext(const std::vector<QAction*>& items) {
        auto current = std::find(items.begin(), items.end(), m_bar->activeAction());
        QAction* next =
            current == items.end() || current + 1 == items.end() ? items.front() : *(current + 1);
        m_selected = next;
        m_bar->setActiveAction(next);
        if (QMenu* menu = next->menu()) {
            for (QAction* command : menu->actions()) {
                if (!command->isSeparator() && command->isEnabled() && command->isVisible()) {
                    menu->setActiveAction(command);
                    break;
                }
            }
        }
    }

    void clearSelection() {
        if (!m_selected) return;
        if (m_bar->activeAction() == m_selected && !m_selected->menu()) {
            m_bar->setActiveAction(nullptr);
        }
        m_selected = nullptr;
    }

    QMenuBar* m_bar;
    QPointer<QAction> m_selected;
};

}  // namespace

void pressOnEnter(QWidget* window, std::initializer_list<QPushButton*> buttons) {
    new KeyButtons(window, {Qt::Key_Return, Qt::Key_Enter}, buttons);
}

void pressOnEscape(QWidget* window, std::initializer_list<QPushButton*> buttons) {
    new KeyButtons(window, {Qt::Key_Escape}, buttons);
}

void closeOnEscape(QWidget* window) { new EscapeCloser(window); }

void keepAcceleratorsInWindow(QWidget* window) { AcceleratorKeeper::keep(window); }

void selectSharedMnemonics(QMenuBar* bar) {
    if (QCoreApplication::instance()) new SharedMnemonics(bar);
}

void showInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace quorvane
