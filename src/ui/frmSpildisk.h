#pragma once

#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include "exchange/PlayerImport.h"
#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The window that reads the player list from "QRVPLAY.DAT" on drive A:\. It stays open after an
// import, so a corrected file can be read again.
class frmSpildisk : public QWidget {
    Q_OBJECT
public:
    frmSpildisk(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // "&Read diskette": runs the import in the layout of the checked option.
    void Command1_Click();

    QTextEdit* Pic1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

signals:
    // The player list was replaced (the status panel counts the players).
    void playersImported();

private:
    void showLines(const std::vector<PanelLine>& lines);

    Tournament& m_tournament;
    Services& m_services;
};

}  // namespace quorvane
