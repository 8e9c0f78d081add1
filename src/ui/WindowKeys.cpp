#include "ui/WindowKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace quorvane {

namespace {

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
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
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

}  // namespace

void pressOnEnter(QWidget* window, std::initializer_list<QPushButton*> buttons) {
    new KeyButtons(window, {Qt::Key_Return, Qt::Key_Enter}, buttons);
}

void pressOnEscape(QWidget* window, QPushButton* button) {
    new KeyButtons(window, {Qt::Key_Escape}, {button});
}

}  // namespace quorvane
