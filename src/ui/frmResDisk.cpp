#include "ui/frmResDisk.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "exchange/ResultImport.h"
#include "ui/QtPrinter.h"
#include "ui/WindowKeys.h"

namespace quorvane {

frmResDisk::frmResDisk(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_tournament(tournament), m_services(services) {
    setObjectName("frmResDisk");
    setAttribute(Qt::WA_DeleteOnClose);

    Pic1 = new QPlainTextEdit(this);
    Pic1->setObjectName("Pic1");
    Pic1->setReadOnly(true);
    Pic1->setFocusPolicy(Qt::NoFocus);
    QFont font;
    font.setFamilies(fixedPitchFamilies("Courier New"));
    font.setPointSizeF(9.75);
    Pic1->setFont(font);
    Command1 = new QPushButton("&Read diskette", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    pressOnEnter(this, {Command1});
    Command2 = new QPushButton("E&xit", this);
    Command2->setObjectName("Command2");
    connect(Command1, &QPushButton::clicked, this, &frmResDisk::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pic1);
    layout->addLayout(buttons);
    QFontMetrics metrics(font);
    Pic1->setMinimumSize(metrics.horizontalAdvance(QString(62, 'M')), metrics.lineSpacing() * 17);

    // On a screen lower than 7000 twips the window goes near the top.
    if (QScreen* screen = this->screen();
        screen && screen->availableGeometry().height() * 15 < 7000) {
        move(500 / 15, 600 / 15);
    }
    Form_Activate();
}

void frmResDisk::showLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    Pic1->setPlainText(text.join('\n'));
}

void frmResDisk::Form_Activate() {
    setWindowTitle(QString::fromStdString(resultDisketteCaption(m_tournament)));
    showLines(resultDisketteHelpLines(m_tournament));
}

void frmResDisk::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        // A message box of this window hands the activation back: that is no new activation.
        if (!m_deactivatedByModal) Form_Activate();
        m_deactivatedByModal = false;
    } else {
        m_deactivatedByModal = QApplication::activeModalWidget() != nullptr;
    }
}

void frmResDisk::Command1_Click() {
    ResultImportOutcome outcome =
        ReadResultsDiskette(m_tournament, m_services, [this](const std::string& line) {
            Pic1->appendPlainText(QString::fromStdString(line));
            Pic1->repaint();
        });
    if (!outcome.read) return;
    showLines(outcome.lines);
    Pic1->repaint();
}

void frmResDisk::closeEvent(QCloseEvent* event) {
    event->accept();
    emit exited();
}

}  // namespace quorvane
