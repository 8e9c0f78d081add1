/*
 * Steers the projector screen and the round clock from one window. The choices of screen, view,
 * round and page time reach the projector through applyChoices, on Show or when another view is
 * picked while it is up. The clock buttons pass their results to clockChanged, which updates the
 * label here and the projector together. m_screen is null while no projector is open, so code that
 * uses it either tests it first or has just made one. After a save, refreshShown rereads the clock
 * and brings an open projector up to date.
 */
#include "ui/frmProjector.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

#include "session/RoundClockControl.h"
#include "ui/TabOrder.h"
#include "ui/hovedmenu.h"
#include "venue/VenueServer.h"

namespace quorvane {

namespace {

constexpr int DefaultSecondsPerPage = 15;

// The whole number in a box, within the limits; nullopt otherwise.
std::optional<int> numberIn(QLineEdit* box, int min, int max) {
    // A failed conversion gives 0, which lies within the limits of Text4, so ok has to be tested
    // as well as the range. With limits 1 to 600, " 15 " gives 15, while an empty box, "abc" and
    // "601" give nullopt.
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    if (!ok || value < min || value > max) return std::nullopt;
    return value;
}

// A bad box takes the focus back, as in every entry window.
void refocus(QLineEdit* box) {
    // Selecting the text lets the next key typed replace the bad entry.
    box->setFocus();
    box->selectAll();
}

}  // namespace

frmProjector::frmProjector(const Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_tournament(tournament),
      m_services(services) {
    setObjectName("frmProjector");
    setWindowTitle("Projector");
    auto* layout = new QVBoxLayout(this);

    auto* show = new QGroupBox("Projector", this);
    show->setObjectName("Frame1");
    auto* form = new QFormLayout(show);
    Combo1 = new QComboBox(show);
    Combo1->setObjectName("Combo1");
    form->addRow("S&creen:", Combo1);
    auto* views = new QHBoxLayout;
    // The buttons are made in the order of projectorViews(), so Option1[i] stands for view i.
    // chosenView and the viewChanged handler both rely on this.
    int index = 0;
    for (const ProjectorView& view : projectorViews()) {
        auto* option = new QRadioButton(QString::fromUtf8(view.caption), show);
        option->setObjectName(QString("Option1(%1)").arg(index++));
        option->setToolTip(QString("Key %1 on the projector").arg(QChar(view.key)));
        views->addWidget(option);
        Option1.push_back(option);
    }
    // Checked before the toggled signals are connected, so this first choice sets nothing off.
    // There must be at least one view for front() to be valid.
    Option1.front()->setChecked(true);
    form->addRow("View:", views);
    Text1 = new QLineEdit(QString::number(tournament.roundState.currentRound), show);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(2);
    form->addRow("R&ound:", Text1);
    Text2 = new QLineEdit(QString::number(DefaultSecondsPerPage), show);
    Text2->setObjectName("Text2");
    Text2->setMaxLength(3);
    form->addRow("S&econds a page:", Text2);
    auto* showButtons = new QHBoxLayout;
    Command1 = new QPushButton("&Show", show);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("C&lose projector", show);
    Command2->setObjectName("Command2");
    showButtons->addWidget(Command1);
    showButtons->addWidget(Command2);
    form->addRow(showButtons);
    layout->addWidget(show);

    auto* clock = new QGroupBox("Round clock", this);
    clock->setObjectName("Frame2");
    auto* clockForm = new QFormLayout(clock);
    Label1 = new QLabel(clock);
    Label1->setObjectName("Label1");
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 2.5);
    big.setBold(true);
    Label1->setFont(big);
    clockForm->addRow("Time left:", Label1);
    auto* startRow = new QHBoxLayout;
    Text3 = new QLineEdit(QString::number(DefaultRoundMinutes), clock);
    Text3->setObjectName("Text3");
    Text3->setMaxLength(3);
    Command3 = new QPushButton("S&tart", clock);
    Command3->setObjectName("Command3");
    startRow->addWidget(Text3);
    startRow->addWidget(Command3);
    clockForm->addRow("&Minutes:", startRow);
    auto* pauseRow = new QHBoxLayout;
    Command4 = new QPushButton("&Pause", clock);
    Command4->setObjectName("Command4");
    Command5 = new QPushButton("&Resume", clock);
    Command5->setObjectName("Command5");
    pauseRow->addWidget(Command4);
    pauseRow->addWidget(Command5);
    clockForm->addRow(pauseRow);
    auto* addRow = new QHBoxLayout;
    Text4 = new QLineEdit("5", clock);
    Text4->setObjectName("Text4");
    // Four characters leave room for a minus sign before three digits, as minutes can also be
    // taken off.
    Text4->setMaxLength(4);
    Command6 = new QPushButton("&Add", clock);
    Command6->setObjectName("Command6");
    addRow->addWidget(Text4);
    addRow->addWidget(Command6);
    clockForm->addRow("Add m&inutes:", addRow);
    layout->addWidget(clock);

    connect(Command1, &QPushButton::clicked, this, &frmProjector::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmProjector::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmProjector::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmProjector::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmProjector::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmProjector::Command6_Click);
    for (QRadioButton* option : Option1) {
        // Switching views toggles two buttons, one off and one on; testing on applies the change
        // once. While no projector is open, the choice simply waits for Show.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on && m_screen) applyChoices();
        });
    }
    // Each tick works out the time left from a fresh clock reading instead of counting down, so a
    // late tick does not make the display drift.
    m_tick.setInterval(500);
    connect(&m_tick, &QTimer::timeout, this, &frmProjector::showTimeLeft);
    m_tick.start();
    fillScreens();
    // A projector plugged in or out while the window is open is offered or taken off at once.
    connect(qApp, &QGuiApplication::screenAdded, this, &frmProjector::fillScreens);
    connect(qApp, &QGuiApplication::screenRemoved, this, &frmProjector::fillScreens);
    // Loads the clock for the first time, so a round already being timed shows at once.
    refresh();
    setReadingTabOrder(this);
}

// Entries keep the order of QGuiApplication::screens(), because Command1_Click uses the chosen
// index on that list. Refilling drops the director's choice and returns to the default: index 1
// with two or more screens, else 0.
void frmProjector::fillScreens() {
    Combo1->clear();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect area = screens[i]->geometry();
        Combo1->addItem(QString("%1: %2 (%3 x %4)")
                            .arg(i + 1)
                            .arg(screens[i]->name())
                            .arg(area.width())
                            .arg(area.height()));
    }
    // The second screen when there is one: the first is the director's.
    Combo1->setCurrentIndex(screens.size() > 1 ? 1 : 0);
}

// Looks at direct children only, so projector windows must have the owner itself as their parent
// to be found.
void frmProjector::refreshShown(QWidget* owner) {
    if (!owner) return;
    for (frmProjector* window : owner->findChildren<frmProjector*>(Qt::FindDirectChildrenOnly)) {
        window->refresh();
    }
}

// Rereads the clock even when no projector is open, since the label in this window shows it too.
void frmProjector::refresh() {
    m_clock = CurrentRoundClock(m_tournament, m_services);
    showTimeLeft();
    if (!m_screen) return;
    // Round 0 means the projector follows the current round. When round 4 is drawn after round 3,
    // Text1 moves from 3 to 4; a projector fixed on round 2 leaves the box alone.
    if (m_screen->round() == 0) {
        Text1->setText(QString::number(m_tournament.roundState.currentRound));
    }
    m_screen->setVenueAddress(venueAddress());
    m_screen->refresh();
}

// Returns a reference to an element of projectorViews(), not to a copy; the viewChanged handler
// compares views by address.
const ProjectorView& frmProjector::chosenView() const {
    for (std::size_t i = 0; i < Option1.size(); ++i) {
        if (Option1[i]->isChecked()) return projectorViews()[i];
    }
    return projectorViews().front();
}

// Needs an open projector, as m_screen is used untested. Both boxes are checked before the first
// setter, so a bad entry leaves the projector wholly as it was. With round 5 current, typing 5
// passes 0 to follow later rounds, while typing 3 passes 3 and stays there.
void frmProjector::applyChoices() {
    const std::optional<int> round = numberIn(Text1, 1, m_tournament.roundState.currentRound);
    if (!round) return refocus(Text1);
    const std::optional<int> seconds = numberIn(Text2, 1, 600);
    if (!seconds) return refocus(Text2);
    m_screen->setSecondsPerPage(*seconds);
    // The current round is followed into the rounds drawn after it.
    m_screen->setRound(*round == m_tournament.roundState.currentRound ? 0 : *round);
    m_screen->setView(chosenView());
}

void frmProjector::Command1_Click() {
    // An open projector is used again, so pressing Show a second time moves or updates it instead
    // of opening another.
    if (!m_screen) {
        m_screen = new ProjectorScreen(m_tournament, m_services, this);
        m_screen->setAttribute(Qt::WA_DeleteOnClose);
        // Delete-on-close destroys the screen only later, from the event loop. Clearing the
        // pointer on closed keeps other code from using it in between.
        connect(m_screen, &ProjectorScreen::closed, this, [this] { m_screen = nullptr; });
        // A view switched by its key on the projector is the one chosen here too.
        connect(m_screen, &ProjectorScreen::viewChanged, this, [this] {
            // Checking the button fires toggled, which runs applyChoices and sets the same view
            // again. The round ends there, because checking a button that is already checked sends
            // no signal.
            const auto& views = projectorViews();
            for (std::size_t i = 0; i < views.size(); ++i) {
                if (&views[i] == &m_screen->view()) Option1[i]->setChecked(true);
            }
        });
    }
    m_screen->setVenueAddress(venueAddress());
    applyChoices();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int chosen = Combo1->currentIndex();
    // The screen list is read afresh, so the index is checked against it; with no selection or an
    // index beyond the list, nullptr is passed.
    m_screen->showOn(chosen >= 0 && chosen < screens.size() ? screens[chosen] : nullptr);
}

QString frmProjector::venueAddress() const {
    // The main window runs the venue's web server; its players' address goes on the projector.
    const auto* main = qobject_cast<const hovedmenu*>(parentWidget());
    // The address stays empty when the parent is no hovedmenu, when it has no server or when the
    // server is not running.
    const venue::VenueServer* server = main ? main->venueServer() : nullptr;
    return server && server->running() ? server->playersUrl() : QString();
}

void frmProjector::Command2_Click() {
    if (m_screen) m_screen->close();
}

void frmProjector::Command3_Click() {
    const std::optional<int> minutes = numberIn(Text3, 1, MaxRoundMinutes);
    if (!minutes) return refocus(Text3);
    clockChanged(StartRoundClock(m_tournament, m_services, *minutes));
}

void frmProjector::Command4_Click() { clockChanged(PauseRoundClock(m_tournament, m_services)); }

void frmProjector::Command5_Click() { clockChanged(ResumeRoundClock(m_tournament, m_services)); }

// Negative minutes shorten the round: "-5" takes five off. Zero lies within the limits but would
// change nothing, so it is sent back like a bad entry.
void frmProjector::Command6_Click() {
    const std::optional<int> minutes = numberIn(Text4, -MaxRoundMinutes, MaxRoundMinutes);
    if (!minutes || *minutes == 0) return refocus(Text4);
    clockChanged(AddRoundClockMinutes(m_tournament, m_services, *minutes));
}

// An empty result leaves label and projector as they were. Otherwise the returned clock goes to
// both, so they agree without rereading it.
void frmProjector::clockChanged(const std::optional<RoundClock>& clock) {
    if (!clock) return;
    m_clock = *clock;
    showTimeLeft();
    if (m_screen) m_screen->setClock(m_clock);
}

void frmProjector::showTimeLeft() {
    QString text = "not started";
    if (m_clock.exists()) {
        text = QString::fromStdString(clockText(m_clock, m_services.clock.reading()));
        if (!m_clock.running) text += " (paused)";
    }
    // Setting the label only when its text differs spares needless updates on ticks that change
    // nothing.
    if (Label1->text() != text) Label1->setText(text);
}

// The projector goes with the window that controls it; a null m_screen means it was closed
// already.
void frmProjector::closeEvent(QCloseEvent* event) {
    if (m_screen) m_screen->close();
    m_tick.stop();
    QWidget::closeEvent(event);
}

}  // namespace quorvane
