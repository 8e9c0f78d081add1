/*
 * Puts a text box and two buttons in a fixed-size window and, at a click, replaces the text in the
 * box with the lines WriteDCFiles returns. The constructor first fills the box from the
 * tournament's code. The tournament and the services are held by reference, so both must outlive
 * the window.
 */
#include "ui/frmDCFile.h"

#include "exchange/DcFiles.h"
#include "ui/PictureBox.h"
#include "ui/TabOrder.h"
#include "ui/WindowKeys.h"

namespace quorvane {

frmDCFile::frmDCFile(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint),
      m_tournament(tournament),
      m_services(services) {
    setObjectName("frmDCFile");
    setWindowTitle("Sanctioned Tournament Report on diskette");
    // Closing deletes the window, so it has to be made with new, and a pointer kept to it dangles
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    Pic1 = makePictureBox(this, "Pic1");
    Command1 = makeButton(this, "Command1", "&Make diskette");
    Command1->setDefault(true);
    pressOnEnter(this, {Command1});
    Command2 = makeButton(this, "Command2", "E&xit");
    connect(Command1, &QPushButton::clicked, this, &frmDCFile::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    layOutBoxAndButtons(this, Pic1, {Command1, Command2});

    showLines(Pic1, dcFileWindowLines(m_tournament.code));
    // The box is sized before sizeHint is read, because the fixed size of the window follows from
    // it.
    sizePictureBox(Pic1, 52, 12);
    setFixedSize(sizeHint());
    setReadingTabOrder(this);
}

void frmDCFile::Command1_Click() {
    m_services.dialogs.setBusy(true);
    std::vector<std::string> lines = WriteDCFiles(m_tournament, m_services);
    m_services.dialogs.setBusy(false);
    showLines(Pic1, lines);
}

}  // namespace quorvane
