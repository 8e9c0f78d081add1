#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The window that writes the sanctioned tournament report and master list files on drive A:\.
class frmDCFile : public QWidget {
    Q_OBJECT
public:
    frmDCFile(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // "&Make diskette": writes both files and shows the outcome.
    void Command1_Click();

    QPlainTextEdit* Pic1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    Tournament& m_tournament;
    Services& m_services;
};

}  // namespace quorvane
