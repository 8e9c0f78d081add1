#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Grid.h"
#include "session/PlayerRegister.h"
#include "ui/GridWidget.h"

namespace quorvane {

// The player register: enrol, change, delete and re-enter players, with the list of every
// player beside the entry fields. Not modal; it works on the open tournament and writes the
// players and setup files when it closes.
class frmSpillere : public QWidget {
    Q_OBJECT
public:
    frmSpillere(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // Runs every time the window becomes the active window: refills the grid, chooses the
    // mode, or closes the register when it is full.
    void Form_Activate();
    // "&Enter": carries out the selected mode on the fields.
    void Command1_Click();
    // "Drop out after this round": marks the player of the number field to drop out once the
    // round in progress is completed.
    void Command3_Click();
    // A click on a grid cell (row and column as in the grid, row 1 = player 1).
    void Grid1_Click(int row, int col);
    // The selected mode; None when no option is selected.
    RegisterMode mode() const { return m_mode; }

    // --- Controls (named as the form names them) ---
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Pic2 = nullptr;
    QLabel* Pic3 = nullptr;
    QLabel* Pic4 = nullptr;
    QLabel* Pic5 = nullptr;
    QLabel* Pic7 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label1 = nullptr;
    GridWidget* Grid1 = nullptr;
    // Beside the register's own controls: the drop-out after the round in progress, and the
    // line naming the players marked for it (hidden while none is).
    QPushButton* Command3 = nullptr;
    QLabel* Label2 = nullptr;

signals:
    // The window closed after its closing save: the main window redraws and shows its status
    // panel.
    void closedAfterSave();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks a handler as running: the activations its message boxes cause are not the
    // director coming back to the window.
    class Handling;

    void Form_Load();
    void fillGrid();
    void writeGridRow(int p);
    void scrollToLastRows();
    // Selects a mode's option and runs its selection step, as a click on it does.
    void selectMode(RegisterMode mode);
    void modeSelected(RegisterMode mode);
    void deselectMode();
    void ResetEntryFields();
    void showPendingDrops();
    void showEntry(const PlayerEntry& entry);
    QLineEdit* fieldWidget(EntryField field) const;
    QRadioButton* optionOf(RegisterMode mode) const;
    bool rated() const { return m_tournament.setup.rated == 1; }
    bool sanctioned() const { return m_tournament.setup.sanctioned == 1; }

    Tournament& m_tournament;
    Services& m_services;
    Grid m_grid;
    RegisterMode m_mode = RegisterMode::Enrol;
    int m_handling = 0;
    bool m_leftWhileIdle = false;
    bool m_activatedSinceShow = false;
    bool m_closed = false;
};

}  // namespace quorvane
