#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

namespace quorvane {

// Makes the read-only text box that stands for a picture box: text lines in a fixed-pitch face,
// never wrapped, never taking the focus.
QPlainTextEdit* makePictureBox(QWidget* parent, const char* name,
                               const QString& face = "Courier New", double points = 9.75);

// Gives the box room for columns x lines characters of its face.
void sizePictureBox(QPlainTextEdit* box, int columns, int lines);

// Shows the lines in the box, in place of what it held.
void showLines(QPlainTextEdit* box, const std::vector<std::string>& lines);

// Lays a window out as the diskette windows are: the box above, the buttons below at the right.
void layOutBoxAndButtons(QWidget* window, QWidget* box,
                         std::initializer_list<QPushButton*> buttons);

// A command button with its name (objectName) and caption.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption);

}  // namespace quorvane
