/*
 * Shows the tables of the current round above the audit log and lets the director swap two
 * players. Command1_Click checks both numbers, hands the swap to SwapPlayers and announces a
 * successful one through pairingsChanged. Form_Load then reads tables and log anew, so the window
 * follows the tournament whatever the outcome was. The window holds references to the tournament
 * and the services, so both must outlive it.
 */
#include "ui/frmPairings.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/TextFile.h"
#include "session/AuditReplay.h"
#include "session/PairingChanges.h"
#include "ui/GridWidget.h"
#include "ui/Printing.h"

namespace quorvane {

frmPairings::frmPairings(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_tournament(tournament),
      m_services(services) {
    setObjectName("frmPairings");
    setWindowTitle("Change pairings");
    auto* layout = new QVBoxLayout(this);
    Grid1 = new GridWidget(this);
    Grid1->setObjectName("Grid1");
    Grid1->setMinimumSize(560, 260);
    layout->addWidget(Grid1, 2);

    auto* form = new QFormLayout;
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(3);
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    Text2->setMaxLength(3);
    Text3 = new QLineEdit(this);
    Text3->setObjectName("Text3");
    Text3->setMaxLength(80);
    form->addRow("&First player:", Text1);
    form->addRow("S&econd player:", Text2);
    form->addRow("&Reason:", Text3);
    layout->addLayout(form);

    auto* label = new QLabel("Audit &log:", this);
    Text4 = new QPlainTextEdit(this);
    Text4->setObjectName("Text4");
    Text4->setReadOnly(true);
    Text4->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text4->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setBuddy(Text4);
    layout->addWidget(label);
    layout->addWidget(Text4, 1);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("&Swap", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("&Print log", this);
    Command2->setObjectName("Command2");
    Command3 = new QPushButton("&Close", this);
    Command3->setObjectName("Command3");
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmPairings::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPairings::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPairings::Command3_Click);
    Form_Load();
}

// Replaces the contents instead of adding to them, so it can run again after each swap attempt
// without doubling the log. An empty log simply leaves Text4 empty.
void frmPairings::Form_Load() {
    const Grid grid = RoundTablesGrid(m_tournament);
    Grid1->setGrid(grid);
    QString log;
    for (const std::string& line : auditLogLines(m_services, m_tournament.code)) {
        log += QString::fromStdString(line) + '\n';
    }
    Text4->setPlainText(log);
    // setPlainText leaves the view at the top; moving the cursor to the end scrolls the last lines
    // into sight.
    Text4->moveCursor(QTextCursor::End);
}

void frmPairings::Command1_Click() {
    // Both boxes are checked before SwapPlayers runs, so a number outside 1 to ProgramCapacity
    // changes nothing.
    const auto first = parseInteger(Text1->text().toStdString(), 1, ProgramCapacity);
    if (!first) {
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    const auto second = parseInteger(Text2->text().toStdString(), 1, ProgramCapacity);
    if (!second) {
        Text2->setFocus();
        Text2->selectAll();
        return;
    }
    SwapPlan plan;
    // With any outcome but Swapped the three boxes keep their text, so the director can correct an
    // entry instead of typing it all again.
    const SwapOutcome outcome =
        SwapPlayers(m_tournament, m_services, *first, *second, Text3->text().toStdString(), plan);
    if (outcome == SwapOutcome::Swapped) {
        Text1->clear();
        Text2->clear();
        Text3->clear();
        // Sent before Form_Load, so directly connected slots run before this window refills its
        // own tables.
        emit pairingsChanged();
    }
    Form_Load();
    Text1->setFocus();
}

void frmPairings::Command2_Click() {
    // The printout is built from the tournament and the services, not from the text in Text4.
    printOnPrinter(AuditLogPrintout(m_tournament, m_services), m_services.dialogs,
                   printFileName(m_tournament, m_services, "audit log"));
}

void frmPairings::Command3_Click() { close(); }

}  // namespace quorvane
