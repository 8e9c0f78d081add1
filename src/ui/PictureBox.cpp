#include "ui/PictureBox.h"

#include <QStringList>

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
    box->setMinimumSize(metrics.horizontalAdvance(QString(columns, 'M')),
                        metrics.lineSpacing() * lines);
}

void showLines(QPlainTextEdit* box, const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    box->setPlainText(text.join('\n'));
}

}  // namespace quorvane
