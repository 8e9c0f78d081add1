#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "model/Tournament.h"
#include "platform/Dialogs.h"

namespace quorvane {

// The inquiry window: byes up to now, who met who, drop-outs, and the explanation of a
// standings line. It changes nothing. With dialogs, the answer shown can be printed.
class frmInq : public QWidget {
    Q_OBJECT
public:
    explicit frmInq(const Tournament& tournament, QWidget* parent = nullptr,
                    Dialogs* dialogs = nullptr);

    // Every activation shows the byes up to now.
    void Form_Activate();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    // "&Show": who met who for the number in Text1, or the explanation of his standings line
    // (compared with the player of Text2 when it holds a number).
    void Command1_Click();
    // "&Print": the answer shown.
    void Command3_Click();

    QPlainTextEdit* Pic1 = nullptr;
    QLabel* Pic2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void explainStandings();

    const Tournament& m_tournament;
    Dialogs* m_dialogs = nullptr;
};

}  // namespace quorvane
