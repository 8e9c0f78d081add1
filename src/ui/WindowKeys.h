#pragma once

#include <QPushButton>
#include <QWidget>
#include <initializer_list>

namespace quorvane {

// Makes the Enter key (Return and the keypad's Enter) anywhere in the window press the first of
// the buttons that can be seen and used, as a default button does in a dialog. Plain windows have
// no default button of their own.
void pressOnEnter(QWidget* window, std::initializer_list<QPushButton*> buttons);

// Makes the Esc key anywhere in the window press the button, when it can be seen and used: the
// window's cancel key.
void pressOnEscape(QWidget* window, QPushButton* button);

}  // namespace quorvane
