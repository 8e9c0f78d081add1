/*
 * Leads the user through the creation of a tournament in one window with two stages: first the
 * options, then a summary to accept or cancel. The name is asked before the window exists; the
 * answers gather in m_creation, which is written only on acceptance. Both ways of ending, by a
 * button or by the title bar, set m_finished and emit creationEnded once. After a cancel the name
 * in m_creation is empty.
 */
#include "ui/frmCreate.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/PictureBox.h"
#include "ui/TabOrder.h"
#include "ui/WindowKeys.h"
#include "ui/WindowPlacement.h"

namespace quorvane {

// Returns null when no name is given; no window has been made by then, so no creationEnded
// follows.
frmCreate* frmCreate::StartCreation(Services& services, QWidget* parent) {
    services.random.reseed();
    Creation creation;
    creation.code = makeTournamentCode(services);
    std::optional<std::string> name = askTournamentName(services.dialogs);
    if (!name) return nullptr;
    creation.name = *name;
    auto* window = new frmCreate(services, std::move(creation), parent);
    showInFront(window);
    return window;
}

frmCreate::frmCreate(Services& services, Creation creation, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_services(services),
      m_creation(std::move(creation)) {
    setObjectName("frmCreate");
    setWindowTitle("Tournament Creation");
    // The window deletes itself once closed, so the pointer from StartCreation must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox("Check options", this);
    Frame1->setObjectName("Frame1");
    Check1 = new QCheckBox("&Sanctioned Tournament", Frame1);
    Check1->setObjectName("Check1");
    Check2 = new QCheckBox("&Rated Tournament", Frame1);
    Check2->setObjectName("Check2");
    Check3 = new QCheckBox("&Double Tournament", Frame1);
    Check3->setObjectName("Check3");
    Check4 = new QCheckBox("Points Conversion", this);
    Check4->setObjectName("Check4");
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Check1);
    frameLayout->addWidget(Check2);
    frameLayout->addWidget(Check3);

    Command1 = new QPushButton("&OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("&Cancel", this);
    Command2->setObjectName("Command2");

    Picture1 = makePictureBox(this, "Picture1");
    Picture1->setStyleSheet("background-color: #c0c0c0;");
    sizePictureBox(Picture1, 40, 12);
    Command3 = new QPushButton("&Accept", this);
    Command3->setObjectName("Command3");
    Command4 = new QPushButton("&Cancel", this);
    Command4->setObjectName("Command4");

    connect(Command1, &QPushButton::clicked, this, &frmCreate::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCreate::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmCreate::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmCreate::Command4_Click);
    // "&OK" is the default button and "&Cancel" the cancel key: the Enter key and the Esc key
    // anywhere in the window press them while they are shown.
    pressOnEnter(this, {Command1});
    pressOnEscape(this, Command2);

    auto* firstButtons = new QHBoxLayout;
    firstButtons->addStretch();
    firstButtons->addWidget(Command1);
    firstButtons->addWidget(Command2);
    auto* secondButtons = new QHBoxLayout;
    secondButtons->addStretch();
    secondButtons->addWidget(Command3);
    secondButtons->addWidget(Command4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Check4);
    layout->addLayout(firstButtons);
    layout->addWidget(Picture1);
    layout->addLayout(secondButtons);

    // As the creation starts: the options unchecked, the summary and its buttons hidden.
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check3->setChecked(false);
    Check4->setChecked(false);
    Picture1->hide();
    Command3->hide();
    Command4->hide();

    placeOnLowScreen(this, 400, 600);
    // Comes after the layout is filled and the summary hidden, since the order follows the
    // controls' places and puts hidden ones last. It is worked out again at each Tab, so the
    // summary's buttons find their place once shown.
    setReadingTabOrder(this);
}

// Fixes the options, asks the remaining questions and shows the summary. A question left
// unanswered ends the whole creation; there is no way back to the options.
void frmCreate::Command1_Click() {
    m_creation.sanctioned = Check1->isChecked();
    m_creation.rated = Check2->isChecked();
    m_creation.pointsConversion = Check4->isChecked();
    m_creation.doubleTournament = Check3->isChecked();
    // Hiding these also takes the Enter and Esc keys from them, as the key filters press only
    // visible buttons.
    Command1->hide();
    Command2->hide();
    // The options are noted: later clicks would not count.
    Frame1->setEnabled(false);
    // Check4 is a child of the window, not of Frame1, so disabling the frame does not reach it.
    Check4->setEnabled(false);
    // Stays empty for a single tournament; only a double one gets a second code.
    m_creation.secondCode.clear();
    if (m_creation.doubleTournament) {
        m_creation.secondCode = makeTournamentCode(m_services, m_creation.code);
    }
    std::optional<int> maxRounds = askMaxRounds(m_services.dialogs, m_creation.doubleTournament);
    if (!maxRounds) {
        cancelCreation();
        return;
    }
    m_creation.maxRounds = *maxRounds;
    if (m_creation.sanctioned) {
        std::optional<std::string> event = askEventNumber(m_services.dialogs);
        if (!event) {
            cancelCreation();
            return;
        }
        m_creation.eventNumber = *event;
    }
    showLines(Picture1, creationSummary(m_creation));
    Picture1->show();
    Command3->show();
    Command4->show();
    // The button clicked to get here is hidden now, so the keyboard is handed to the summary's
    // first button.
    Command3->setFocus();
}

void frmCreate::Command2_Click() { cancelCreation(); }

void frmCreate::Command4_Click() { cancelCreation(); }

// Writes the creation before announcing it. When the write fails the window stays open with
// m_creation kept, so the button can be pressed again; a sanctioned tournament is then asked for
// its number system name again.
void frmCreate::Command3_Click() {
    if (m_creation.sanctioned) {
        m_creation.numberSystemName = askNumberSystemName(m_services.dialogs);
    }
    if (!writeCreation(m_creation, m_services)) return;  // the failed write has been reported
    m_services.dialogs.message(creationCompleteText(m_creation), Buttons::Ok, Icon::None,
                               CreationCompleteTitle);
    Picture1->hide();
    finish();
}

void frmCreate::cancelCreation() {
    // Cleared before finish emits creationEnded, so that a slot called directly by the signal
    // already finds the name empty.
    m_creation.name.clear();
    finish();
}

// m_finished is set before the signal and before close(), because close() leads into closeEvent,
// which would otherwise take this for a cancel, clear the name of a completed creation and emit a
// second time.
void frmCreate::finish() {
    if (!m_finished) {
        m_finished = true;
        emit creationEnded();
    }
    close();
}

// Reached from finish as well as from the title bar; m_finished tells the two apart.
void frmCreate::closeEvent(QCloseEvent* event) {
    // Closing by the title bar is a Cancel.
    if (!m_finished) {
        m_finished = true;
        m_creation.name.clear();
        emit creationEnded();
    }
    event->accept();
}

}  // namespace quorvane
