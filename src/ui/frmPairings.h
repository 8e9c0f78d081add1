#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

class GridWidget;

// "Change pairings": the tables of the current round, two player numbers and a reason to swap
// them (Command1 "&Swap"), and the audit log of the draws and changes, shown below and printed
// by Command2 "&Print log".
class frmPairings : public QWidget {
    Q_OBJECT
public:
    frmPairings(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // Fills the tables and the log.
    void Form_Load();
    // "&Swap": the players of Text1 and Text2, with the reason of Text3. A box that holds no
    // player number takes the focus back.
    void Command1_Click();
    // "&Print log".
    void Command2_Click();
    // "&Close".
    void Command3_Click();

    GridWidget* Grid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPlainTextEdit* Text4 = nullptr;  // the audit log
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

signals:
    // A swap was saved: the windows that show the round follow it.
    void pairingsChanged();

private:
    Tournament& m_tournament;
    Services& m_services;
};

}  // namespace quorvane
