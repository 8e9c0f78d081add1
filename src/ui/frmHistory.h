#pragma once

#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "store/History.h"

namespace quorvane {

// The round history: every kept state of the tournament, newest first, and "&Restore", which
// makes the chosen one the tournament's state again (after an OK that names what is lost).
class frmHistory : public QWidget {
    Q_OBJECT
public:
    frmHistory(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // Asked before a restore: the windows open beside this one that hold changes of their
    // own (a message naming them, or nothing when none is open).
    std::function<std::optional<std::string>()> busyWindows;

    // Fills the list from the history.
    void Form_Load();
    // "&Restore": the snapshot of the selected row.
    void Command1_Click();
    // "&Close".
    void Command2_Click();

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

signals:
    // The tournament was restored and reopened from its files.
    void restored();

private:
    Tournament& m_tournament;
    Services& m_services;
    std::vector<SnapshotInfo> m_snapshots;
};

}  // namespace quorvane
