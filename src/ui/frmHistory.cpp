/*
 * Lists the kept states of one tournament and restores the one chosen. Form_Load reads them into
 * m_snapshots and adds one row for each in the same order, so a row number is also an index into
 * that vector. Command1_Click passes its checks first, then hands the number of the snapshot to
 * RestoreFromHistory and reloads the list if the state may have been kept anew. The owner can set
 * busyWindows to hold a restore back.
 */
#include "ui/frmHistory.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "session/HistoryCommand.h"
#include "session/MenuGuard.h"

namespace quorvane {

frmHistory::frmHistory(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_tournament(tournament),
      m_services(services) {
    setObjectName("frmHistory");
    setWindowTitle("History");
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("&Kept states, newest first:", this);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    List1->setMinimumSize(520, 300);
    label->setBuddy(List1);
    layout->addWidget(label);
    layout->addWidget(List1, 1);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton("&Restore", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("&Close", this);
    Command2->setObjectName("Command2");
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmHistory::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmHistory::Command2_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmHistory::Command1_Click);
    // Qt reports row -1 when no row is current, as after the list is cleared, and the button is
    // then disabled.
    connect(List1, &QListWidget::currentRowChanged, this,
            [this](int row) { Command1->setEnabled(row >= 0); });
    // Comes last, since it uses List1 and Command1.
    Form_Load();
}

void frmHistory::Form_Load() {
    m_snapshots = ListSnapshots(m_services, m_tournament.code);
    List1->clear();
    for (const SnapshotInfo& info : m_snapshots) {
        QString line = QString::fromUtf8(historyLine(info));
        line.replace('\t', "   ");
        List1->addItem(line);
    }
    if (!m_snapshots.empty()) List1->setCurrentRow(0);
    // Needed for an empty list on the first load: the current row stays -1, no change is
    // signalled, and the button would stay enabled.
    Command1->setEnabled(!m_snapshots.empty());
}

void frmHistory::Command1_Click() {
    const int row = List1->currentRow();
    // Checked before the row is cast to an unsigned index below, where -1 would become a huge
    // number.
    if (row < 0 || row >= static_cast<int>(m_snapshots.size())) return;
    // The tournament may have been ended since the list was filled.
    if (std::optional<std::string> refusal = menuGuard("history", m_tournament)) {
        m_services.dialogs.message(*refusal);
        return;
    }
    // An unset std::function throws when called, so it is tested first; without it the restore
    // goes on.
    if (busyWindows) {
        if (std::optional<std::string> busy = busyWindows()) {
            m_services.dialogs.message(*busy, Buttons::Ok, Icon::Exclamation, "Restore");
            return;
        }
    }
    HistoryRestore restore = RestoreFromHistory(m_tournament, m_services,
                                                m_snapshots[static_cast<std::size_t>(row)].number);
    if (restore.outcome == HistoryRestoreOutcome::Restored) {
        std::string text;
        for (const std::string& line : restore.lines) text += (text.empty() ? "" : "\n") + line;
        // Directly connected receivers run here, before the message box opens.
        emit restored();
        m_services.dialogs.message(text, Buttons::Ok, Icon::Information, "Restore");
    }
    // A restore that went ahead kept the present state first: the list has grown. Otherwise the
    // chosen row stays chosen.
    if (restore.outcome == HistoryRestoreOutcome::Restored ||
        restore.outcome == HistoryRestoreOutcome::Failed) {
        Form_Load();
    }
}

void frmHistory::Command2_Click() { close(); }

}  // namespace quorvane
