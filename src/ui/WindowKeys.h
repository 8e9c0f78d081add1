#pragma once

#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>

namespace quorvane {

// Makes the Enter key (Return and the keypad's Enter) anywhere in the window press the first of
// the buttons that can be seen and used, as a default button does in a dialog. Plain windows have
// no default button of their own.
void pressOnEnter(QWidget* window, std::initializer_list<QPushButton*> buttons);

// Makes the Esc key anywhere in the window press the first of the buttons that can be seen and
// used: the window's cancel key.
void pressOnEscape(QWidget* window, std::initializer_list<QPushButton*> buttons);
inline void pressOnEscape(QWidget* window, QPushButton* button) { pressOnEscape(window, {button}); }

// Makes the Esc key anywhere in the window close it, as its exit button or its close box does:
// the window's own closing actions (its saves) run.
void closeOnEscape(QWidget* window);

// Keeps the Alt+letter keys typed in the window to the window itself: the letter underlined in
// one of its controls acts on that control (a button is pressed, an option chosen, a label's box
// takes the focus; controls that share a letter take the focus in turn), and any other Alt+letter
// does nothing. So no command of another window's menu bar ever runs from this window.
void keepAcceleratorsInWindow(QWidget* window);

// Makes a letter that several items of the menu bar underline select those items in turn: each
// Alt+letter moves the selection to the next of them (an item with a menu shows its menu, with
// its first command selected), and Enter acts on the selected item. Letters that one item alone
// underlines keep their usual meaning.
void selectSharedMnemonics(QMenuBar* bar);

// Shows the window in front of the others and gives it the keyboard.
void showInFront(QWidget* window);

}  // namespace quorvane
