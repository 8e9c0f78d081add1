#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// "Input of match results on diskette": explains the result file and reads it from the
// exchange drive into the current round.
class frmResDisk : public QWidget {
    Q_OBJECT
public:
    frmResDisk(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // Caption and help text, as every activation of the window sets them.
    void Form_Activate();
    // "&Read diskette".
    void Command1_Click();

    QPlainTextEdit* Pic1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

signals:
    // "E&xit": the main window is shown again.
    void exited();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Tournament& m_tournament;
    Services& m_services;
    bool m_deactivatedByModal = false;
};

}  // namespace quorvane
