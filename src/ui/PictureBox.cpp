/*
 * Helpers that build, size and fill a window's read-only text box and set it above a row of
 * buttons. Sizing measures the font the box has at that moment, so it belongs after any change of
 * face.
 */
#include "ui/PictureBox.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/QtPrinter.h"

namespace quorvane {

QPlainTextEdit* makePictureBox(QWidget* parent, const char* name, const QString& face,
                               double points) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font;
    font.setFamilies(fixedPitchFamilies(face));
    font.setPointSizeF(points);
    box->setFont(font);
    return box;
}

void sizePictureBox(QPlainTextEdit* box, int columns, int lines) {
    QFontMetrics metrics(box->font());
    // QString(columns, 'M') repeats the letter, so 40 columns and 10 lines ask for the advance of
    // 40 Ms by ten line spacings.
    box->setMinimumSize(metrics.horizontalAdvance(QString(columns, 'M')),
                        metrics.lineSpacing() * lines);
}

void showLines(QPlainTextEdit* box, const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    box->setPlainText(text.join('\n'));
}

void layOutBoxAndButtons(QWidget* window, QWidget* box,
                         std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch goes in first and takes the spare width, which pushes the buttons to the right
    // edge.
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    // Built with the window as parent, this layout becomes the window's own, and it takes over the
    // row added to it.
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(box);
    layout->addLayout(row);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace quorvane
