#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The publishing window: the folder the HTML pages and CSV files are written into, which
// reports, which formats, and whether every save publishes them again. The choice is kept for
// the tournament in its settings file.
class frmPublish : public QWidget {
    Q_OBJECT
public:
    frmPublish(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // Fills the controls from the kept settings (every report and both formats when none).
    void Form_Load();
    // "&Browse...": picks the folder.
    void Command1_Click();
    // "&Publish now": keeps the settings and publishes.
    void Command2_Click();
    // "&Save": keeps the settings.
    void Command3_Click();
    // "&Close".
    void Command4_Click();

    QLineEdit* Text1 = nullptr;      // the folder
    std::vector<QCheckBox*> Check1;  // one a report, in the order of the index page
    QCheckBox* Check2 = nullptr;     // publish after every save
    QCheckBox* Check3 = nullptr;     // HTML pages
    QCheckBox* Check4 = nullptr;     // CSV files
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

private:
    bool keepSettings();

    Tournament& m_tournament;
    Services& m_services;
};

}  // namespace quorvane
