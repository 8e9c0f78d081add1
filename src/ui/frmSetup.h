#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "session/SetupRules.h"

namespace quorvane {

// A text box that is changed by clicking it (or pressing the space bar in it), not by typing.
class SetupToggleBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SetupToggleBox(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// "Tournament Setup": the setup of the open tournament, row by row; Save applies and writes it.
class frmSetup : public QWidget {
    Q_OBJECT
public:
    frmSetup(Tournament& tournament, Services& services, QWidget* parent = nullptr);

    void Text6_Click();
    void Text12_Click();
    void Text13_Click();
    // "&Save": applies the boxes by the rules of the setup and writes the setup file; stops at
    // the first box that is not acceptable.
    void Command2_Click();
    // "&Cancel": closes without applying anything.
    void Command1_Click();

    // Box Text1..Text19.
    QLineEdit* box(int number) const { return m_boxes[static_cast<std::size_t>(number)]; }
    // The label of row 1..15 as the label column shows it.
    QString rowLabel(int row) const;

    QWidget* Pic1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    SetupToggleBox* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    SetupToggleBox* Text12 = nullptr;
    SetupToggleBox* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text16 = nullptr;
    QLineEdit* Text17 = nullptr;
    QLineEdit* Text18 = nullptr;
    QLineEdit* Text19 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

signals:
    // The setup was saved (the status panel may show new values).
    void setupSaved();

private:
    void readForm();
    void showForm();

    Tournament& m_tournament;
    Services& m_services;
    SetupForm m_form;
    std::array<QLineEdit*, SetupBoxes + 1> m_boxes{};
    std::array<QLabel*, SetupRows + 1> m_labels{};
};

}  // namespace quorvane
