#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "model/Tournament.h"

namespace quorvane {

// The inquiry window: byes up to now, who met who, drop-outs. It changes nothing.
class frmInq : public QWidget {
    Q_OBJECT
public:
    explicit frmInq(const Tournament& tournament, QWidget* parent = nullptr);

    // Every activation shows the byes up to now.
    void Form_Activate();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    // "&Show": who met who for the number in Text1.
    void Command1_Click();

    QPlainTextEdit* Pic1 = nullptr;
    QLabel* Pic2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    const Tournament& m_tournament;
};

}  // namespace quorvane
