/*
 * Shows help for reading a result diskette, then runs the read and prints its progress in the same
 * text box. Activating the window renews caption and help, except when the activation only returns
 * from a modal dialog, so the text of a read survives its message boxes. Closing by the button or
 * the title bar ends in closeEvent, which emits exited.
 */
#include "ui/frmResDisk.h"

#include <QApplication>
#include <QCloseEvent>

#include "session/DriveImports.h"
#include "ui/PictureBox.h"
#include "ui/TabOrder.h"
#include "ui/WindowKeys.h"
#include "ui/WindowPlacement.h"

namespace quorvane {

frmResDisk::frmResDisk(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_tournament(tournament), m_services(services) {
    setObjectName("frmResDisk");
    setAttribute(Qt::WA_DeleteOnClose);

    Pic1 = makePictureBox(this, "Pic1");
    Command1 = makeButton(this, "Command1", "&Read diskette");
    Command1->setDefault(true);
    pressOnEnter(this, {Command1});
    Command2 = makeButton(this, "Command2", "E&xit");
    connect(Command1, &QPushButton::clicked, this, &frmResDisk::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    layOutBoxAndButtons(this, Pic1, {Command1, Command2});
    sizePictureBox(Pic1, 62, 17);

    // On a low screen the window goes near the top.
    placeOnLowScreen(this, 500, 600);
    Form_Activate();
    setReadingTabOrder(this);
}

void frmResDisk::Form_Activate() {
    setWindowTitle(QString::fromStdString(resultDisketteCaption(m_tournament)));
    showLines(Pic1, resultDisketteHelpLines(m_tournament));
}

void frmResDisk::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        // A message box of this window hands the activation back: that is no new activation.
        if (!m_deactivatedByModal) Form_Activate();
        m_deactivatedByModal = false;
    } else {
        // Tells the next activation whether a modal dialog had taken the focus.
        m_deactivatedByModal = QApplication::activeModalWidget() != nullptr;
    }
}

void frmResDisk::Command1_Click() {
    ResultImportOutcome outcome =
        ReadResultsDiskette(m_tournament, m_services, [this](const std::string& line) {
            Pic1->appendPlainText(QString::fromStdString(line));
            // The read runs inside the click handler, so the box is painted at once instead of
            // waiting for the event loop.
            Pic1->repaint();
        });
    // Without a completed read the progress lines stay in the box.
    if (!outcome.read) return;
    showLines(Pic1, outcome.lines);
    Pic1->repaint();
}

void frmResDisk::closeEvent(QCloseEvent* event) {
    event->accept();
    emit exited();
}

}  // namespace quorvane
