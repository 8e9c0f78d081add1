#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <optional>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "session/ResultEntry.h"

namespace quorvane {

// "Data Entry of Match Results": the results of the current round (or a correction of an
// earlier one) typed by table number. Closing it recounts the rounds and saves.
class frmResult : public QWidget {
    Q_OBJECT
public:
    frmResult(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // What every activation of the window does: hints, current round, boxes emptied, Auto Save
    // unchecked, the list of remaining results, the focus in the table box.
    void Form_Activate();
    // "&Enter".
    void Command1_Click();

    QCheckBox* Check2 = nullptr;  // "&Auto Save"
    QCheckBox* Check1 = nullptr;  // "&Remaining results"
    QLabel* Picture1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Pic1 = nullptr;
    QLabel* Pic2 = nullptr;
    QLabel* Pic3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Pic4 = nullptr;
    QLabel* Pic5 = nullptr;
    QLabel* Pic6 = nullptr;
    QLabel* Pic7 = nullptr;
    QLabel* Pic8 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    // The one line that says which results the tournament's scoring takes.
    QLabel* Label2 = nullptr;
    // The results reported from the tables on the venue network, waiting for the director.
    QLabel* Label3 = nullptr;
    QListWidget* List2 = nullptr;
    QPushButton* Command3 = nullptr;  // "Accep&t": the selected report
    QPushButton* Command4 = nullptr;  // "Accept a&ll"

    // Fills List2 from the reports that stand; the group is hidden while there are none.
    void refreshReported();
    // Both lists again, after results came from elsewhere (the venue network's director page).
    void refreshLists();
    void Command3_Click();
    void Command4_Click();

signals:
    // The window has closed and saved: the main window shows its status panel again.
    void closedAfterSave();
    // A result has been stored in the tournament (and, with Auto Save, written).
    void resultStored();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Option1_Click();
    void Option2_Click();
    void Pic1_Click();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Check1_Click();
    void checkTypedPair();
    void acceptReported(std::optional<int> table);
    void focusBox(EntryBox box);
    void emptyBoxes(bool withRound);
    void emptyNames();
    // Returns the row of the table's line, -1 when the list has none.
    int fillList(int round, ListRefill refill, int table = 0);
    ResultEntryFields fields() const;

    Tournament& m_tournament;
    Services& m_services;
    bool m_deactivatedByModal = false;
    bool m_closing = false;
    // A result that could not be written to the journal is reported once per window.
    bool m_journalFailureShown = false;
};

}  // namespace quorvane
