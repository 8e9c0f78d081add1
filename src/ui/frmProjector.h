#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "ui/ProjectorScreen.h"

namespace quorvane {

// The director's window of the projector and the round clock: which screen, which view, which
// round and how long a page stays; Show puts the projector on that screen (it stays there while
// the director goes on working), and the clock's buttons start, pause, resume and lengthen the
// round. Not modal.
class frmProjector : public QWidget {
    Q_OBJECT
public:
    frmProjector(const Tournament& tournament, Services& services, QWidget* parent = nullptr);

    // Refreshes the owner's projector window and its screen when they are open, after a save.
    static void refreshShown(QWidget* owner);
    void refresh();

    // "&Show": the projector on the chosen screen with the chosen view.
    void Command1_Click();
    // "&Close projector".
    void Command2_Click();
    // The round clock: "S&tart" (Text3 minutes), "&Pause", "&Resume", "&Add" (Text4 minutes).
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

    // Shows the clock's time left anew (twice a second by itself).
    void showTimeLeft();

    // The projector, once shown (nullptr before).
    ProjectorScreen* screen() const { return m_screen; }

    QComboBox* Combo1 = nullptr;         // the screen
    std::vector<QRadioButton*> Option1;  // one a view, in the order of their keys
    QLineEdit* Text1 = nullptr;          // the round of the players view
    QLineEdit* Text2 = nullptr;          // seconds a page
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLineEdit* Text3 = nullptr;  // the round's minutes
    QLineEdit* Text4 = nullptr;  // minutes to add (negative: to take off)
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QLabel* Label1 = nullptr;  // the time left, as the projector shows it

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The players' address of the venue server while it runs, else empty.
    QString venueAddress() const;
    void fillScreens();
    const ProjectorView& chosenView() const;
    void applyChoices();
    void clockChanged(const std::optional<RoundClock>& clock);

    const Tournament& m_tournament;
    Services& m_services;
    QPointer<ProjectorScreen> m_screen;
    RoundClock m_clock;
    QTimer m_tick;
};

}  // namespace quorvane
