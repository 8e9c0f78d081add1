#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <optional>

#include "model/Tournament.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "reports/PlayoffBracket.h"
#include "store/PlayoffResultsFile.h"

namespace quorvane {

// The playoff window: the first round of a single-elimination bracket of 4, 8 or 16 players,
// shown and written to "qrvsepo.dat", and printed from that file; then the winner of every match
// up to the final, clicked in the bracket area or typed by number, and kept beside the
// tournament.
class frmPlayoff : public QWidget {
    Q_OBJECT
public:
    frmPlayoff(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // Prints on the given printer instead of a printer of the machine (tests).
    void setPrinter(Printer* printer) { m_printer = printer; }

    // "&Show": MakePlayoff, then Print is enabled.
    void Command1_Click();
    // "&Print": PrintPlayoff of the seeding file, or the bracket with its results once it has
    // any.
    void Command2_Click();
    // "&Winner": the player typed in Text2 won his open match.
    void Command4_Click();
    // A click on a line of the bracket area (0-based): the player on it won the match the line
    // belongs to (nothing happens when he is its winner already).
    void Pic3_Click(int line);

    QLabel* Pic1 = nullptr;
    QLabel* Pic2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPlainTextEdit* Pic3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tournament& m_tournament;
    Services& m_services;
    Printer* m_printer = nullptr;
    // Records the win and shows the bracket as it then stands.
    void recordWinner(int player);
    void showBracket();

    // The bracket kept for the tournament with its results; none before the first Show.
    std::optional<PlayoffResults> m_results;
    // The player named on each line of the bracket area.
    PlayoffView m_view;
    // The line of the bracket area the mouse was pressed on.
    int m_pressedLine = -1;
};

}  // namespace quorvane
