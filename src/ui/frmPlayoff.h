#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "model/Tournament.h"
#include "platform/Printer.h"
#include "platform/Services.h"

namespace quorvane {

// The playoff window: the first round of a single-elimination bracket of 4, 8 or 16 players,
// shown and written to "qrvsepo.dat", and printed from that file.
class frmPlayoff : public QWidget {
    Q_OBJECT
public:
    frmPlayoff(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // Prints on the given printer instead of a printer of the machine (tests).
    void setPrinter(Printer* printer) { m_printer = printer; }

    // "&Show": MakePlayoff, then Print is enabled.
    void Command1_Click();
    // "&Print": PrintPlayoff of the seeding file.
    void Command2_Click();

    QLabel* Pic1 = nullptr;
    QLabel* Pic2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPlainTextEdit* Pic3 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    Tournament& m_tournament;
    Services& m_services;
    Printer* m_printer = nullptr;
};

}  // namespace quorvane
