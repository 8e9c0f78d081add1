/*
 * Builds the setup window and moves text between its boxes and m_form. The constructor fills
 * m_form from the tournament and shows it. After that a click on a toggle box and the Save button
 * follow one path: readForm copies the boxes into m_form, a function of the setup rules works on
 * it, and showForm writes the outcome back. The window closes after a save only if the result is
 * Saved.
 */
#include "ui/frmSetup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/TabOrder.h"
#include "ui/WindowKeys.h"

namespace quorvane {

SetupToggleBox::SetupToggleBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
}

// The base class handles the press first; then the left button emits clicked at the press, not at
// the release.
void SetupToggleBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

// Space counts as a click and goes no further. Other keys keep what a read-only line edit does
// with them, such as moving the cursor or copying.
void SetupToggleBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

frmSetup::frmSetup(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_tournament(tournament),
      m_services(services) {
    setObjectName("frmSetup");
    setWindowTitle("Tournament Setup");
    // Closing deletes the window, so it must be created with new, and no pointer to it may be used
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    // The label column.
    Pic1 = new QWidget(this);
    Pic1->setObjectName("Pic1");
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    auto* labelColumn = new QVBoxLayout(Pic1);
    labelColumn->setContentsMargins(0, 0, 0, 0);
    labelColumn->setSpacing(0);

    // The boxes, row by row beside their labels.
    auto* boxPanel = new QWidget(this);
    auto* boxColumn = new QVBoxLayout(boxPanel);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(0);

    QFontMetrics metrics(font());
    for (int number = 1; number <= SetupBoxes; ++number) {
        QLineEdit* edit =
            isSetupToggle(number) ? new SetupToggleBox(boxPanel) : new QLineEdit(boxPanel);
        edit->setObjectName(QString("Text%1").arg(number));
        // A length of 0 or less leaves the default limit of QLineEdit in place.
        const int maxLength = setupBoxMaxLength(number);
        if (maxLength > 0) edit->setMaxLength(maxLength);
        const int chars = number == 3 ? 22 : 12;
        edit->setFixedWidth(metrics.horizontalAdvance(QString(chars, '0')));
        // Boxes are stored under their own number, so slot 0 stays null and the array needs
        // SetupBoxes + 1 slots.
        m_boxes[static_cast<std::size_t>(number)] = edit;
    }
    Text1 = box(1);
    Text2 = box(2);
    Text3 = box(3);
    Text4 = box(4);
    Text5 = box(5);
    // This cast, like those for boxes 12 and 13, holds only while isSetupToggle is true for that
    // number, because the loop above chose the class by it.
    Text6 = static_cast<SetupToggleBox*>(box(6));
    Text7 = box(7);
    Text8 = box(8);
    Text9 = box(9);
    Text10 = box(10);
    Text11 = box(11);
    Text12 = static_cast<SetupToggleBox*>(box(12));
    Text13 = static_cast<SetupToggleBox*>(box(13));
    Text14 = box(14);
    Text15 = box(15);
    Text16 = box(16);
    Text17 = box(17);
    Text18 = box(18);
    Text19 = box(19);
    Text1->setReadOnly(true);
    Text2->setReadOnly(true);
    Text15->setReadOnly(true);
    Text18->setReadOnly(true);

    // Labels and box rows sit in two separate columns without spacing. One fixed height for both
    // keeps them level, even in a row whose boxes are all hidden.
    const int rowHeight = Text3->sizeHint().height() + 2;
    for (int row = 1; row <= SetupRows; ++row) {
        auto* label = new QLabel(Pic1);
        label->setObjectName(QString("Pic1_%1").arg(row));
        label->setFont(bold);
        label->setFixedHeight(rowHeight);
        labelColumn->addWidget(label);
        m_labels[static_cast<std::size_t>(row)] = label;

        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        for (int number = 1; number <= SetupBoxes; ++number) {
            if (setupRowOfBox(number) == row) line->addWidget(box(number));
        }
        line->addStretch();
        auto* holder = new QWidget(boxPanel);
        holder->setLayout(line);
        holder->setFixedHeight(rowHeight);
        boxColumn->addWidget(holder);
    }

    Command2 = new QPushButton("&Save", this);
    Command2->setObjectName("Command2");
    Command2->setDefault(true);
    Command1 = new QPushButton("&Cancel", this);
    Command1->setObjectName("Command1");

    auto* columns = new QHBoxLayout;
    columns->addWidget(Pic1);
    columns->addWidget(boxPanel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    connect(Text6, &SetupToggleBox::clicked, this, &frmSetup::Text6_Click);
    connect(Text12, &SetupToggleBox::clicked, this, &frmSetup::Text12_Click);
    connect(Text13, &SetupToggleBox::clicked, this, &frmSetup::Text13_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSetup::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSetup::Command1_Click);
    // "&Save" is the default button: the Enter key anywhere in the window presses it.
    pressOnEnter(this, {Command2});

    // Form_Load.
    m_form = loadSetupForm(m_tournament);
    showForm();
    setReadingTabOrder(this);
}

QString frmSetup::rowLabel(int row) const {
    return m_labels[static_cast<std::size_t>(row)]->text();
}

// Reads hidden and read-only boxes too. It has to run before a rule function, or text typed since
// the last showForm would be overwritten by the older text in m_form.
void frmSetup::readForm() {
    for (int number = 1; number <= SetupBoxes; ++number) {
        m_form.box(number) = box(number)->text().toStdString();
    }
}

void frmSetup::showForm() {
    for (int number = 1; number <= SetupBoxes; ++number) {
        QLineEdit* edit = box(number);
        const QString text = QString::fromStdString(m_form.box(number));
        // setText moves the cursor to the end and drops the undo history, so a box whose text is
        // unchanged is left alone.
        if (edit->text() != text) edit->setText(text);
        edit->setVisible(isSetupBoxShown(m_form, number));
    }
    for (int row = 1; row <= SetupRows; ++row) {
        m_labels[static_cast<std::size_t>(row)]->setText(
            QString::fromStdString(m_form.label[static_cast<std::size_t>(row)]));
    }
    // A focus of 0 leaves the focus where it is. This comes after the visibility loop, so a box
    // that has just appeared can take it.
    if (m_form.focus > 0) box(m_form.focus)->setFocus();
}

void frmSetup::Text6_Click() {
    readForm();
    clickPointsConversion(m_form, m_tournament, m_services);
    showForm();
}

void frmSetup::Text12_Click() {
    readForm();
    toggleRated(m_form);
    showForm();
}

void frmSetup::Text13_Click() {
    readForm();
    toggleSanctioned(m_form);
    showForm();
}

void frmSetup::Command2_Click() {
    readForm();
    const SetupSaveResult result = saveSetupForm(m_form, m_tournament, m_services);
    // Shown before the result is checked, so a save that stops still shows the form as the rules
    // left it, with the focus on the box they name.
    showForm();
    if (result.kind != SetupSaveResult::Saved) return;
    emit setupSaved();
    close();
}

void frmSetup::Command1_Click() { close(); }

}  // namespace quorvane
