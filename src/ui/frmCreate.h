#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/Services.h"
#include "session/Creation.h"

namespace quorvane {

// "Tournament Creation": the options of a new tournament, the summary, and Accept that writes
// the default files of the new code(s). It does not open the new tournament.
class frmCreate : public QWidget {
    Q_OBJECT
public:
    // Create new tournament: seeds the random generator, makes the first code and asks for the
    // name. Returns the window shown, or nullptr when the name was not given (the creation has
    // then ended). The window tells creationEnded once, however the creation ends.
    static frmCreate* StartCreation(Services& services, QWidget* parent = nullptr);

    frmCreate(Services& services, Creation creation, QWidget* parent = nullptr);

    // "&OK": notes the options, asks for the maximum rounds (and the event number), shows the
    // summary.
    void Command1_Click();
    // "&Cancel" before and after the summary: ends the creation, writing nothing.
    void Command2_Click();
    void Command4_Click();
    // "&Accept": asks for the number system of a sanctioned tournament and writes the files.
    void Command3_Click();

    const Creation& creation() const { return m_creation; }

    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPlainTextEdit* Picture1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

signals:
    // The creation ended (accepted or cancelled): the main window shows its start panel.
    void creationEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cancelCreation();
    void finish();

    Services& m_services;
    Creation m_creation;
    bool m_finished = false;
};

}  // namespace quorvane
