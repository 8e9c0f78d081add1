/*
 * Runs the main window: a menu bar built from a table, and below it a start panel, a code field, a
 * status panel and a round selector that are shown and hidden as the work goes on. Commands from
 * the table pass a guard, then print a report or open a child window on the one tournament object
 * held here. Opening leads from the start button through the typed code and its lock to the load.
 * Ending saves before anything is let go, and a failed save leaves the tournament open. The
 * session's loaded flag tells the two states apart.
 */
#include "ui/hovedmenu.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "help/ReadMe.h"
#include "model/Constants.h"
#include "platform/Utf8.h"
#include "reports/DcReports.h"
#include "reports/MatchProgram.h"
#include "reports/Outstanding.h"
#include "reports/PlayerLists.h"
#include "reports/StandingsReport.h"
#include "session/DrawCommand.h"
#include "session/MenuGuard.h"
#include "session/Publishing.h"
#include "session/ResultJournal.h"
#include "session/StatusPanel.h"
#include "store/Recovery.h"
#include "store/TournamentStore.h"
#include "ui/Printing.h"
#include "ui/QtPrinter.h"
#include "ui/TabOrder.h"
#include "ui/WindowCaption.h"
#include "ui/WindowKeys.h"
#include "ui/frmCreate.h"
#include "ui/frmDCFile.h"
#include "ui/frmHistory.h"
#include "ui/frmInq.h"
#include "ui/frmM1.h"
#include "ui/frmM2.h"
#include "ui/frmMaster.h"
#include "ui/frmNetwork.h"
#include "ui/frmOutstanding.h"
#include "ui/frmPairings.h"
#include "ui/frmPlayoff.h"
#include "ui/frmProjector.h"
#include "ui/frmPublish.h"
#include "ui/frmResDisk.h"
#include "ui/frmResult.h"
#include "ui/frmRunde.h"
#include "ui/frmSetup.h"
#include "ui/frmSpildisk.h"
#include "ui/frmSpillere.h"
#include "ui/frmStilling.h"
#include "ui/rm.h"
#include "ui/vis_sp.h"

namespace quorvane {

// One item of the menu bar: the menu it belongs to (none for an item on the bar itself), its
// name, caption and the command it runs once its guard has passed.
struct hovedmenu::MenuItem {
    // Entries of one menu must stand next to each other in the table. buildMenuBar compares this
    // name with that of the entry before, so a name that came back after another menu would start
    // a second menu.
    const char* menu;
    // Read only from the entry that starts a menu; on the entries after it in the same menu the
    // caption has no effect.
    const char* menuCaption;
    // Has two uses: the object name of the action, and the key menuGuard receives when the item is
    // clicked. Changing it therefore also changes what the guard is asked about.
    const char* item;
    const char* caption;
    void (hovedmenu::*command)();
    // A line in the menu above the item, before a group of its own.
    bool separatorBefore = false;
};

// The order of the table is the order on the bar and inside each menu. The vector is a function
// static, built on the first call and kept until the program ends, so references to its entries
// stay valid; the click handlers made in buildMenuBar hold such references.
const std::vector<hovedmenu::MenuItem>& hovedmenu::menuItems() {
    static const std::vector<MenuItem> items = {
        {nullptr, nullptr, "su", "Set&up", &hovedmenu::su_Click},
        {"Pl1", "&Players", "pln", "Keyboard entry", &hovedmenu::pln_Click},
        {"Pl1", "&Players", "pld", "Entry from diskette", &hovedmenu::pld_Click},
        {"Pl1", "&Players", "vis_spillere2", "Display Master list",
         &hovedmenu::vis_spillere2_Click},
        {"Pl1", "&Players", "vis_spillere", "Display players by name",
         &hovedmenu::vis_spillere_Click},
        {"Pl1", "&Players", "print_spillere2", "Print Master list",
         &hovedmenu::print_spillere2_Click},
        {"Pl1", "&Players", "print_spillere", "Print players by name",
         &hovedmenu::print_spillere_Click},
        {"resultater", "Res&ults", "kamp_res", "Data Entry of match results",
         &hovedmenu::kamp_res_Click},
        {"resultater", "Res&ults", "R_diskette", "Diskette input", &hovedmenu::R_diskette_Click},
        {"stilling", "&Standings", "vis_stilling", "Display current standings",
         &hovedmenu::vis_stilling_Click},
        {"stilling", "&Standings", "print_stilling", "Print current standings",
         &hovedmenu::print_stilling_Click},
        {nullptr, nullptr, "the_draw", "Make &Draw", &hovedmenu::the_draw_Click},
        {"match_program", "&Match program", "vis_program1", "Display  by table",
         &hovedmenu::vis_program1_Click},
        {"match_program", "&Match program", "vis_program2", "Display by player",
         &hovedmenu::vis_program2_Click},
        {"match_program", "&Match program", "print_program1", "Print by table",
         &hovedmenu::print_program1_Click},
        {"match_program", "&Match program", "print_program2", "Print by player",
         &hovedmenu::print_program2_Click},
        {nullptr, nullptr, "playoff", "Play&off", &hovedmenu::playoff_Click},
        {nullptr, nullptr, "foresp", "&Inquiry", &hovedmenu::foresp_Click},
        {"arena", "San&ctioned", "vis_master", "Display Master List", &hovedmenu::vis_master_Click},
        {"arena", "San&ctioned", "vis_dcrapport", "Display Tournament Report",
         &hovedmenu::vis_dcrapport_Click},
        {"arena", "San&ctioned", "print_master", "Print Master List",
         &hovedmenu::print_master_Click},
        {"arena", "San&ctioned", "print_dcrapport", "Print Tournament Report",
         &hovedmenu::print_dcrapport_Click},
        {"arena", "San&ctioned", "dc_file", "Make diskette file", &hovedmenu::dc_file_Click},
        {"dobbelt_turnering", "Dou&ble ", "vis_double", "Display combined standings",
         &hovedmenu::vis_double_Click},
        {"dobbelt_turnering", "Dou&ble ", "print_double", "Print combined standings",
         &hovedmenu::print_double_Click},
        {"venue", "&Venue", "venue_slips", "Print result slips", &hovedmenu::venue_slips_Click},
        {"venue", "&Venue", "vis_outstanding", "Display tables still playing",
         &hovedmenu::vis_outstanding_Click},
        {"venue", "&Venue", "print_outstanding", "Print tables still playing",
         &hovedmenu::print_outstanding_Click},
        {"venue", "&Venue", "publish", "Publish...", &hovedmenu::publish_Click},
        {"venue", "&Venue", "history", "History...", &hovedmenu::history_Click, true},
        {"venue", "&Venue", "projector", "Projector...", &hovedmenu::projector_Click, true},
        {"venue", "&Venue", "venue_swap", "Change pairings...", &hovedmenu::venue_swap_Click, true},
        {"venue", "&Venue", "venue_network", "Network...", &hovedmenu::venue_network_Click, true},
    };
    return items;
}

// The menu bar and the panels are built before anything is hidden or measured, since the builders
// create the widgets that the later calls use. The code field, the status panel and the round
// selector stay hidden until a command needs them.
hovedmenu::hovedmenu(Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services) {
    setObjectName("hovedmenu");
    // Every save also publishes the reports when the open tournament's settings ask for it,
    // and the projector shows what was saved.
    m_services.afterSave = [this] {
        PublishAfterSave(m_tournament, m_services);
        refreshProjector();
    };
    buildMenuBar();
    buildPanels();

    // Program start: the start panel, nothing loaded.
    const DateTime now = m_services.clock.now();
    setCaption(std::string(ProductTitle) + "   " + shortDate(now));
    m_tournament.session.pageHeading = buildPageHeading("", now);
    m_tournament.session.tournamentLoaded = false;
    hideRoundSelector();
    Frame4->hide();
    Text1->hide();
    hideStatusPanel();
    showStartPanel();
    setReadingTabOrder(this);
    fitMenuBar();
}

// The callback set in the constructor captures this window. Clearing it keeps a save made after
// the window is gone from calling into a destroyed object.
hovedmenu::~hovedmenu() { m_services.afterSave = nullptr; }

// Called at the end of the constructor, when the hidden panels no longer count in the layout's
// size hint, so the height fits the start panel alone.
void hovedmenu::fitMenuBar() {
    // The start window shows its whole menu bar, none of it hidden behind the bar's extension.
    const int needed = menuBar()->sizeHint().width();
    // The bar's width is a lower limit as well as a starting size. If the bar needs 900 pixels and
    // the contents want 640, the window opens 900 wide and cannot be dragged narrower.
    setMinimumWidth(needed);
    resize(std::max(needed, sizeHint().width()), sizeHint().height());
}

// Walks the table once, keeping the menu being filled in current. "Set&up" has no menu and goes
// straight on the bar; the first "Pl1" entry creates the players menu and the following ones join
// it; "Make &Draw" ends the standings menu by resetting current. ReadMe, About and End are added
// by hand afterwards and do not pass the guard.
void hovedmenu::buildMenuBar() {
    QMenuBar* bar = menuBar();
    QMenu* current = nullptr;
    const char* currentName = nullptr;
    for (const MenuItem& entry : menuItems()) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(entry.item);
        // Captures the entry by reference, which holds because the table outlives the action. The
        // command goes through runGuarded, so the guard judges the tournament as it is at the
        // click, not as it was when the menu was built.
        connect(action, &QAction::triggered, this,
                [this, &entry] { runGuarded(entry.item, entry.command); });
        if (!entry.menu) {
            bar->addAction(action);
            current = nullptr;
            currentName = nullptr;
            continue;
        }
        // The names are compared as text, since equal string literals need not share one address.
        // currentName is set together with current, so the test for a null current also keeps a
        // null pointer out of the string_view.
        if (!current || std::string_view(currentName) != entry.menu) {
            current = bar->addMenu(QString::fromUtf8(entry.menuCaption));
            current->setObjectName(entry.menu);
            currentName = entry.menu;
        }
        if (entry.separatorBefore) current->addSeparator();
        current->addAction(action);
    }

    readme = bar->addMenu("Re&adMe");
    readme->setObjectName("readme");
    for (int index = 0; index < ReadMeMenuItems; ++index) {
        // A separator has no caption of its own: a style would draw its "-" beside the line.
        auto* action = isReadMeSeparator(index)
                           ? new QAction(this)
                           : new QAction(QString::fromUtf8(readMeMenuCaption(index)), this);
        // The index becomes part of the name, so the first item is "rme(0)". Separators take a
        // number too, which keeps the names in step with the index given to ShowReadMePage.
        action->setObjectName(QString("rme(%1)").arg(index));
        action->setSeparator(isReadMeSeparator(index));
        connect(action, &QAction::triggered, this, [this, index] { ShowReadMePage(index); });
        readme->addAction(action);
    }
    auto* om = new QAction("About ", this);
    om->setObjectName("om");
    connect(om, &QAction::triggered, this, &hovedmenu::ShowAbout);
    readme->addAction(om);

    auto* slut = new QAction("&End", this);
    slut->setObjectName("slut");
    connect(slut, &QAction::triggered, this, &hovedmenu::slut_Click);
    bar->addAction(slut);
    // "Set&up" and "Res&ults" share their letter: Alt+U selects them in turn.
    selectSharedMnemonics(bar);
}

// The four builders run first because they assign the member widgets that the connections below
// refer to. The layout stacks the panels in the order they are added, and the final stretch takes
// the spare height so that the visible ones stay at the top.
void hovedmenu::buildPanels() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildStartPanel(central));
    layout->addWidget(buildCodeEntry(central));
    layout->addWidget(buildStatusPanel(central));
    layout->addWidget(buildRoundSelector(central));
    layout->addStretch();
    setCentralWidget(central);

    connect(Command1, &QPushButton::clicked, this, &hovedmenu::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &hovedmenu::Command2_Click);
    // This signal also fires when the program clears the field. Text1_Change ignores a text that
    // is not four characters long, so clearing starts nothing.
    connect(Text1, &QLineEdit::textChanged, this, &hovedmenu::Text1_Change);
    connect(Command3, &QPushButton::clicked, this, &hovedmenu::Command3_Click);
    connect(Command8, &QPushButton::clicked, this, &hovedmenu::Command8_Click);
    // A double click on a round does the same as selecting it and pressing OK. The slot takes no
    // argument and reads the current row itself.
    connect(List1, &QListWidget::itemDoubleClicked, this, &hovedmenu::Command3_Click);
    // "Run &Tournament" is the default button, "&OK" of the round selector takes Enter while the
    // selector is shown, and Esc is the selector's cancel key.
    pressOnEnter(this, {Command3, Command1});
    pressOnEscape(this, Command8);
}

QGroupBox* hovedmenu::buildStartPanel(QWidget* central) {
    Frame1 = new QGroupBox("Start Quorvane", central);
    Frame1->setObjectName("Frame1");
    auto* startLayout = new QHBoxLayout(Frame1);
    Command1 = new QPushButton("Run &Tournament", Frame1);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2 = new QPushButton("Create &new tournament", Frame1);
    Command2->setObjectName("Command2");
    startLayout->addWidget(Command1);
    startLayout->addWidget(Command2);
    return Frame1;
}

QGroupBox* hovedmenu::buildCodeEntry(QWidget* central) {
    Frame4 = new QGroupBox("Enter tournament code", central);
    Frame4->setObjectName("Frame4");
    auto* codeLayout = new QHBoxLayout(Frame4);
    Text1 = new QLineEdit(Frame4);
    Text1->setObjectName("Text1");
    // The code field has no button of its own: the change that brings the text to four characters
    // starts the opening in Text1_Change. After three characters nothing happens yet.
    Text1->setMaxLength(4);
    codeLayout->addWidget(Text1);
    return Frame4;
}

QGroupBox* hovedmenu::buildStatusPanel(QWidget* central) {
    Frame2 = new QGroupBox("Tournament Status", central);
    Frame2->setObjectName("Frame2");
    auto* statusLayout = new QVBoxLayout(Frame2);
    Picture1 = new QPlainTextEdit(Frame2);
    Picture1->setObjectName("Picture1");
    Picture1->setReadOnly(true);
    // Long lines scroll sideways instead of wrapping. Together with the fixed-pitch font below,
    // this keeps characters at the same position in different lines under each other.
    Picture1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed;
    fixed.setFamilies(fixedPitchFamilies("Courier"));
    fixed.setPointSizeF(9.75);
    fixed.setStyleHint(QFont::TypeWriter);
    Picture1->setFont(fixed);
    statusLayout->addWidget(Picture1);
    return Frame2;
}

QGroupBox* hovedmenu::buildRoundSelector(QWidget* central) {
    Frame3 = new QGroupBox("Which round?", central);
    Frame3->setObjectName("Frame3");
    auto* roundLayout = new QVBoxLayout(Frame3);
    List1 = new QListWidget(Frame3);
    List1->setObjectName("List1");
    Command3 = new QPushButton("&OK", Frame3);
    Command3->setObjectName("Command3");
    Command8 = new QPushButton("&Cancel", Frame3);
    Command8->setObjectName("Command8");
    roundLayout->addWidget(List1);
    auto* roundButtons = new QHBoxLayout;
    roundButtons->addStretch();
    roundButtons->addWidget(Command3);
    roundButtons->addWidget(Command8);
    roundLayout->addLayout(roundButtons);
    return Frame3;
}

void hovedmenu::runGuarded(const char* item, void (hovedmenu::*command)()) {
    // An empty optional means the command may run; otherwise it holds the text to show, and the
    // command is not called. Items are not greyed out by buildMenuBar, so this message is how the
    // user learns that a command does not fit the present state.
    if (std::optional<std::string> refusal = menuGuard(item, m_tournament)) {
        dialogs().message(*refusal);
        return;
    }
    (this->*command)();
}

void hovedmenu::setCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

// Rebuilds the caption with the clock's present time. With a tournament loaded it also shows the
// name and the current round, for example "Round 3". It is called directly as well as on
// activation, because opening or restoring a tournament changes the caption while the window may
// already be active.
void hovedmenu::Form_Activate() {
    const DateTime now = m_services.clock.now();
    if (!m_tournament.session.tournamentLoaded) {
        setCaption(std::string(ProductTitle) + std::string(40, ' ') + shortDate(now));
        return;
    }
    setCaption(std::string(ProductTitle) + "  " + m_tournament.setup.name + "  " + "Round " +
               std::to_string(m_tournament.roundState.currentRound) + "     " + shortDate(now) +
               "     " + shortTime(now));
}

void hovedmenu::changeEvent(QEvent* event) {
    // The event arrives both when the window gains and when it loses activation. The second test
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QMainWindow::changeEvent(event);
}

// --- Start panel, code entry and opening ------------------------------------------------------

void hovedmenu::showStartPanel() {
    // hideStartPanel hides the buttons explicitly, and Qt keeps such a widget hidden when its
    // parent is shown again. Each button therefore needs its own show call besides the frame's.
    Frame1->show();
    Command1->show();
    Command2->show();
}

void hovedmenu::hideStartPanel() {
    Frame1->hide();
    Command1->hide();
    Command2->hide();
}

// Leaves the start panel visible beside the code field, so the user can still choose to create a
// tournament instead. The loaded flag is cleared before any code is typed, and the old text is
// removed so that typing the same code again counts as a change.
void hovedmenu::Command1_Click() {
    m_tournament.session.tournamentLoaded = false;
    Frame4->show();
    Text1->show();
    Text1->clear();
    Text1->setFocus();
}

void hovedmenu::Command2_Click() {
    hideStartPanel();
    Frame4->hide();
    Text1->hide();
    StartCreation();
}

void hovedmenu::StartCreation() {
    // Used for both ways back: at once when no creation window was made, and later when that
    // window reports its end. It captures this window alone, so the copy kept by the connection
    // does not depend on local variables.
    auto backToStart = [this] {
        showStartPanel();
        activateWindow();
    };
    frmCreate* window = frmCreate::StartCreation(m_services, this);
    if (!window) {
        backToStart();
        return;
    }
    connect(window, &frmCreate::creationEnded, this, backToStart);
    registerChildWindow(window);
}

// Carries the opening from typed code to loaded tournament: take the lock, load, offer a repair if
// an interrupted save blocks the load, then switch from the start panel to the status panel. Paths
// that do not end with a loaded tournament give the lock back and, unless the program must end,
// return to the start panel.
void hovedmenu::Text1_Change(const QString& text) {
    const std::string typed = text.toStdString();
    if (utf8Length(typed) != 4) return;
    // The lock and the repair use the upper-case form, so "ab12" and "AB12" ask for the same lock.
    // OpenTournament gets the text as it was typed.
    const std::string code = asciiUpper(typed);
    // A text that is not a well-formed code takes no lock but still goes to OpenTournament, which
    // decides what happens with it. Recovery cannot follow in that case unless a lock is held, as
    // the condition further down requires.
    if (isWellFormedCode(typed)) {
        m_lock = TournamentLock::take(m_services, code, LockHolder::Window);
        if (!m_lock.held()) {
            dialogs().beep();
            dialogs().message(m_lock.refusal(), Buttons::Ok, Icon::Critical, "Run Tournament");
            Frame4->hide();
            Text1->hide();
            showStartPanel();
            return;
        }
    }
    OpenOutcome outcome = OpenTournament(m_tournament, m_services, typed);
    // The tests run from left to right, so the question comes last: it is asked only after a
    // refusal, with the lock held, and when a blocked save is found for this code. Without the
    // lock the repair could touch files that another holder is working on.
    if (outcome == OpenOutcome::Refused && m_lock.held() && SaveIsBlocked(m_services, code) &&
        dialogs().message(restoreQuestionText(code), Buttons::OkCancel, Icon::Question,
                          "Interrupted save") == Button::Ok) {
        std::vector<std::string> lines;
        const bool restored = RecoverTournament(m_services, code, lines);
        std::string report;
        // Puts a line break between lines but none before the first, so "a" and "b" become two
        // lines without a blank one on top.
        for (const std::string& line : lines) report += (report.empty() ? "" : "\n") + line;
        dialogs().message(report, Buttons::Ok, restored ? Icon::Information : Icon::Critical,
                          "Interrupted save");
        // A successful repair only makes the files readable again; the tournament is loaded by
        // this second attempt, and its outcome replaces the refusal for the tests that follow.
        if (restored) outcome = OpenTournament(m_tournament, m_services, typed);
    }
    // Runs before the exits below, so the lock is not kept for a tournament that did not open,
    // also when the program ends.
    if (outcome != OpenOutcome::Opened) m_lock.release();
    if (outcome == OpenOutcome::ProgramMustEnd) {
        quitProgram();
        return;
    }
    // Run Tournament must be clicked again after a refusal.
    Frame4->hide();
    Text1->hide();
    // Both the outcome and the loaded flag must agree before the window goes on. If either says
    // no, the flag is cleared so that the caption and the status panel treat the window as empty.
    if (outcome == OpenOutcome::Refused || !m_tournament.session.tournamentLoaded) {
        m_tournament.session.tournamentLoaded = false;
        m_lock.release();
        showStartPanel();
        return;
    }
    // Results typed before the program stopped without saving them come back first.
    RecoverResultJournal(m_tournament, m_services);
    hideStartPanel();
    m_tournament.session.linesPerPage = DefaultLinesPerPage;
    refreshStatusPanel();
    showMaximized();
    Form_Activate();
}

// --- Status panel ---------------------------------------------------------------------------

void hovedmenu::refreshStatusPanel() {
    // The lines are fetched before the loaded test, but without a tournament the text box is left
    // empty and the panel's visibility is not changed. Callers that need it shown or hidden in
    // that case do so themselves.
    const std::vector<std::string> lines = RefreshStatusPanel(m_tournament);
    Picture1->clear();
    if (!m_tournament.session.tournamentLoaded) return;
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += QString::fromStdString(lines[i]);
    }
    Picture1->setPlainText(text);
    showStatusPanel();
}

void hovedmenu::hideStatusPanel() {
    Frame2->hide();
    Picture1->hide();
}

void hovedmenu::showStatusPanel() {
    Frame2->show();
    Picture1->show();
}

// --- Round selector -------------------------------------------------------------------------

void hovedmenu::hideRoundSelector() {
    Frame3->hide();
    List1->hide();
    Command3->hide();
    Command8->hide();
}

// Lists the rounds from the newest down and selects the top one, so Enter takes the current round.
// In round 5 the rows 0 to 4 read Round 5, 4, 3, 2, 1. What is to be done with the choice is
// stored in the session, and Command3_Click carries it out.
void hovedmenu::openRoundSelector(TournamentSession::MatchProgramRequest request) {
    List1->clear();
    for (int round = m_tournament.roundState.currentRound; round >= 1; --round) {
        List1->addItem(QString("Round %1").arg(round));
    }
    Frame3->show();
    List1->show();
    Command3->show();
    Command8->show();
    List1->setCurrentRow(0);
    List1->setFocus();
    m_tournament.session.matchProgramRequest = request;
}

void hovedmenu::Command3_Click() {
    hideRoundSelector();
    // With nothing selected Qt reports row -1, which is raised to 0 and so means the top line.
    const int line = std::max(0, List1->currentRow());
    // Turns the row back into a round by reversing the order of the list: with current round 5,
    // row 2 gives 5 - 2 = 3. This relies on currentRound having the value the list was filled
    // from.
    m_tournament.session.selectedRound = m_tournament.roundState.currentRound - line;
    switch (m_tournament.session.matchProgramRequest) {
        case TournamentSession::ShowByTable:
            ShowMatchProgramByTable();
            break;
        case TournamentSession::ShowByPlayer:
            ShowMatchProgramByPlayer();
            break;
        case TournamentSession::PrintByTable:
            PrintMatchProgramByTable();
            break;
        case TournamentSession::PrintByPlayer:
            PrintMatchProgramByPlayer();
            break;
        case TournamentSession::PrintSlips:
            PrintResultSlips();
            break;
        case TournamentSession::NoRequest:
            break;
    }
}

void hovedmenu::Command8_Click() { hideRoundSelector(); }

void hovedmenu::vis_program1_Click() { openRoundSelector(TournamentSession::ShowByTable); }
void hovedmenu::vis_program2_Click() { openRoundSelector(TournamentSession::ShowByPlayer); }
void hovedmenu::print_program1_Click() { openRoundSelector(TournamentSession::PrintByTable); }
void hovedmenu::print_program2_Click() { openRoundSelector(TournamentSession::PrintByPlayer); }

void hovedmenu::ShowMatchProgramByTable() {
    registerChildWindow(&frmM1::ShowMatchProgramByTable(
        this, m_tournament, m_tournament.session.selectedRound, dialogs(), m_services.clock.now()));
}

void hovedmenu::ShowMatchProgramByPlayer() {
    registerChildWindow(&frmM2::ShowMatchProgramByPlayer(
        this, m_tournament, m_tournament.session.selectedRound, dialogs(), m_services.clock.now()));
}

// Shared path for the printed reports: the printout is already built when it arrives, and the
// report name and round go into the file name. Result slips have their own printing call but get
// their file name the same way.
void hovedmenu::printReport(const Printout& printout, const std::string& report, int round) {
    printOnPrinter(printout, dialogs(), printFileName(m_tournament, m_services, report, round));
}

void hovedmenu::PrintMatchProgramByTable() {
    // Read once, so that the printout and its file name are certain to speak of the same round.
    const int round = m_tournament.session.selectedRound;
    printReport(MatchProgramByTablePrintout(m_tournament, round), "program by table", round);
}

void hovedmenu::PrintMatchProgramByPlayer() {
    const int round = m_tournament.session.selectedRound;
    printReport(MatchProgramByPlayerPrintout(m_tournament, round), "program by player", round);
}

void hovedmenu::PrintResultSlips() {
    const int round = m_tournament.session.selectedRound;
    printSlipsOnPrinter(m_tournament, round, dialogs(),
                        printFileName(m_tournament, m_services, "result slips", round));
}

// --- The venue ------------------------------------------------------------------------------

void hovedmenu::venue_slips_Click() { openRoundSelector(TournamentSession::PrintSlips); }

void hovedmenu::vis_outstanding_Click() {
    registerChildWindow(&frmOutstanding::ShowOutstanding(this, m_tournament, m_services));
}

void hovedmenu::print_outstanding_Click() {
    printReport(OutstandingPrintout(m_tournament), "tables still playing",
                m_tournament.roundState.currentRound);
}

// Opens the history window or brings the visible one forward. The connections and the busy check
// are set up once, when the window is made; Form_Load runs every time, so a reused window also
// shows the present state.
void hovedmenu::history_Click() {
    frmHistory* window = findSingleWindow<frmHistory>(this, WindowReuse::Shown);
    if (!window) {
        window = new frmHistory(m_tournament, m_services, this);
        connect(window, &frmHistory::restored, this, &hovedmenu::afterRestore);
        // A window that changes the tournament holds what it has not saved yet: the restore
        // waits until it is closed (and so saved).
        window->busyWindows = [this]() -> std::optional<std::string> {
            std::vector<QWidget*> open;
            for (QWidget* w : findChildren<frmResult*>()) open.push_back(w);
            for (QWidget* w : findChildren<frmResDisk*>()) open.push_back(w);
            for (QWidget* w : findChildren<frmSpillere*>()) open.push_back(w);
            for (QWidget* w : findChildren<frmSpildisk*>()) open.push_back(w);
            for (QWidget* w : findChildren<frmSetup*>()) open.push_back(w);
            for (QWidget* w : findChildren<frmRunde*>()) open.push_back(w);
            std::string names;
            for (QWidget* w : open) {
                // A closed window may still exist as a child object. Only visible ones count,
                // otherwise the restore would ask the user to close something that is not on the
                // screen.
                if (!w->isVisible()) continue;
                names += "\n" + w->windowTitle().toStdString();
            }
            // No value means that nothing stands in the way. Otherwise the captions follow the
            // sentence, one on each line, so the user can find the windows by their titles.
            if (names.empty()) return std::nullopt;
            return "Close these windows before a restore, so that what they hold is saved "
                   "first:" +
                   names;
        };
        adoptWindow(window, true);
    }
    window->Form_Load();
    showInFront(window);
}

void hovedmenu::venue_swap_Click() {
    frmPairings* window = findSingleWindow<frmPairings>(this, WindowReuse::Shown);
    if (!window) {
        window = new frmPairings(m_tournament, m_services, this);
        // The windows of the round follow the changed pairings as they follow a restore.
        connect(window, &frmPairings::pairingsChanged, this, &hovedmenu::afterRestore);
        adoptWindow(window, true);
    }
    window->Form_Load();
    showInFront(window);
}

// Brings this window and its reports in line after a restore or a change of pairings. The first
// test covers a result with no tournament loaded: the lock is given back and the window returns to
// its start state, as there is nothing left to show.
void hovedmenu::afterRestore() {
    if (!m_tournament.session.tournamentLoaded) {
        m_lock.release();
        hideStatusPanel();
        showStartPanel();
        Form_Activate();
        return;
    }
    refreshStatusPanel();
    Form_Activate();
    // The report windows show the restored state: those of the whole tournament are filled
    // again where the restored state still has them; the others (a round chosen for its match
    // program, a list whose kind the window does not keep) are closed.
    struct Refill {
        const char* window;
        const char* item;
        void (hovedmenu::*command)();
    };
    static const Refill refills[] = {
        {"frmStilling", "vis_stilling", &hovedmenu::vis_stilling_Click},
        {"frmMaster", "vis_master", &hovedmenu::vis_master_Click},
        {"frmDCreport", "vis_dcrapport", &hovedmenu::vis_dcrapport_Click},
    };
    // The pointers are collected before the loop begins, so refilling or closing a report does not
    // disturb the iteration.
    for (ReportWindow* window :
         findChildren<ReportWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The list of tables still playing is left out because refreshOutstanding handles it once
        // at the end.
        if (!window->isVisible() || window->objectName() == "frmOutstanding") continue;
        const Refill* refill = nullptr;
        for (const Refill& r : refills) {
            if (window->objectName() == r.window) refill = &r;
        }
        // The guard is asked again because the new state may not allow a report that was allowed
        // before. Here a refusal closes the window without a message, which is why the command is
        // called directly and not through runGuarded.
        if (refill && !menuGuard(refill->item, m_tournament)) {
            (this->*refill->command)();
        } else {
            window->close();
        }
    }
    refreshOutstanding();
}

void hovedmenu::refreshOutstanding() {
    frmOutstanding::refreshShown(this, m_tournament, m_services);
}

// --- The other menu commands ----------------------------------------------------------------

void hovedmenu::su_Click() {
    // A setup window already open keeps what has been typed into it. The status panel keeps its
    // lines after a save until its next refresh.
    showWindow<frmSetup>(WindowReuse::Shown, false);
}

// The status panel is hidden while the register is open, because entries there can make its lines
// out of date. The register's closedAfterSave signal brings it back with fresh lines.
void hovedmenu::pln_Click() {
    hideStatusPanel();
    showSingleWindow<frmSpillere>(this, WindowReuse::Shown, [this] {
        auto* window = new frmSpillere(m_tournament, m_services, this);
        connect(window, &frmSpillere::closedAfterSave, this, [this] {
            refreshStatusPanel();
            showStatusPanel();
        });
        return adoptWindow(window, true);
    });
}

void hovedmenu::pld_Click() {
    // The status panel keeps its lines after an import until its next refresh.
    showWindow<frmSpildisk>(WindowReuse::Shown, true);
}

void hovedmenu::vis_spillere2_Click() { showReport(&vis_sp::ShowMasterList); }

void hovedmenu::vis_spillere_Click() { showReport(&vis_sp::ShowPlayersByName); }

void hovedmenu::print_spillere2_Click() {
    printReport(MasterListPrintout(m_tournament), "master list");
}

void hovedmenu::print_spillere_Click() {
    printReport(PlayersByNamePrintout(m_tournament), "players by name");
}

void hovedmenu::kamp_res_Click() {
    hideStatusPanel();
    showSingleWindow<frmResult>(this, WindowReuse::Shown, [this] {
        auto* window = new frmResult(m_tournament, m_services, this);
        connect(window, &frmResult::closedAfterSave, this, [this] {
            refreshStatusPanel();
            showStatusPanel();
            raise();
            refreshOutstanding();
        });
        // Each stored result can finish a table, so the list of tables still playing is refreshed
        // at once and not just when the result window closes.
        connect(window, &frmResult::resultStored, this, &hovedmenu::refreshOutstanding);
        return adoptWindow(window, false);
    });
}

void hovedmenu::R_diskette_Click() {
    showSingleWindow<frmResDisk>(this, WindowReuse::Shown, [this] {
        auto* window = new frmResDisk(m_tournament, m_services, this);
        connect(window, &frmResDisk::exited, this, [this] {
            raise();
            refreshOutstanding();
        });
        return adoptWindow(window, false);
    });
}

void hovedmenu::vis_stilling_Click() { showReport(&frmStilling::ShowStandings); }

void hovedmenu::print_stilling_Click() {
    // The standings carry the number of completed rounds, not the current one: with three rounds
    // completed and the fourth being played, the file name is made with 3.
    printReport(StandingsPrintout(m_tournament), "standings",
                m_tournament.roundState.roundsCompleted);
}

void hovedmenu::the_draw_Click() {
    // The command may deal with the request itself or turn it down. Just one outcome asks for the
    // window, and until then the status panel is left as it is.
    if (TheDrawCommand(m_tournament, m_services) != DrawCommandOutcome::OpenWindow) return;
    hideStatusPanel();
    showSingleWindow<frmRunde>(this, WindowReuse::Any, [this] {
        auto* window = new frmRunde(m_tournament, m_services, this);
        connect(window, &frmRunde::closed, this, [this] {
            refreshStatusPanel();
            refreshOutstanding();
        });
        return adoptWindow(window, false);
    });
}

void hovedmenu::playoff_Click() { showWindow<frmPlayoff>(WindowReuse::Shown, true); }

void hovedmenu::publish_Click() { showWindow<frmPublish>(WindowReuse::Shown, true); }

void hovedmenu::projector_Click() { showWindow<frmProjector>(WindowReuse::Shown, true); }

void hovedmenu::venue_network_Click() {
    // Open as Publish... is: with a tournament loaded.
    if (auto refusal = menuGuard("publish", m_tournament)) {
        dialogs().message(*refusal);
        return;
    }
    // The server is made on first use and then kept. It belongs to this window and not to the
    // network window, so closing that window does not end it; stopVenueServer does.
    if (!m_venue) {
        // The server's own message boxes go to the director's page; what it changes shows in
        // the windows at once.
        m_venue = new venue::VenueServer(m_tournament, m_services, this);
        connect(m_venue, &venue::VenueServer::runningChanged, this, &hovedmenu::refreshProjector);
        connect(m_venue, &venue::VenueServer::tournamentChanged, this, [this] {
            refreshOutstanding();
            for (frmResult* open : findChildren<frmResult*>()) {
                // A result window that is open while results arrive from the network must reload
                // its lists, or it would go on showing the state from before the change.
                if (open->isVisible()) open->refreshLists();
            }
        });
    }
    frmNetwork* window = nullptr;
    // Looks for a network window that is still on the screen; one that is closed but not yet
    // destroyed is passed over and a new one is made.
    for (frmNetwork* open : findChildren<frmNetwork*>()) {
        if (open->isVisible()) window = open;
    }
    if (!window) {
        window = new frmNetwork(m_tournament, m_services, *m_venue, this);
        // The window is destroyed when it closes, so the next call builds a new one on the same
        // server.
        window->setAttribute(Qt::WA_DeleteOnClose);
        registerChildWindow(window);
    }
    window->refresh();
    window->show();
    window->raise();
    window->activateWindow();
}

void hovedmenu::refreshProjector() { frmProjector::refreshShown(this); }

void hovedmenu::stopVenueServer() {
    // There is no server until the network window has been opened once, so a program end without
    // it has nothing to stop.
    if (m_venue) m_venue->stop();
}

void hovedmenu::foresp_Click() {
    showSingleWindow<frmInq>(this, WindowReuse::Shown, [this] {
        return adoptWindow(new frmInq(m_tournament, this, &dialogs()), true);
    });
}

void hovedmenu::vis_master_Click() { showReport(&frmMaster::ShowDCMasterList); }

void hovedmenu::vis_dcrapport_Click() { showReport(&frmDCreport::ShowDCReport); }

void hovedmenu::print_master_Click() {
    printReport(PrintDCMasterList(m_tournament), "DC master list");
}

void hovedmenu::print_dcrapport_Click() {
    printReport(PrintDCReport(m_tournament), "DC tournament report");
}

void hovedmenu::dc_file_Click() { showWindow<frmDCFile>(WindowReuse::Any, false); }

void hovedmenu::vis_double_Click() {
    if (frmDouble* window =
            CombinedStandingsCommand(this, m_tournament, m_services, CombinedOutput::Display)) {
        registerChildWindow(window);
    }
}

void hovedmenu::print_double_Click() {
    CombinedStandingsCommand(this, m_tournament, m_services, CombinedOutput::Print);
}

// --- ReadMe and About -----------------------------------------------------------------------

rm& hovedmenu::readMeWindow() {
    // Made at the first ReadMe page and reused for later ones. It is not put in m_children, so the
    // two key helpers that registerChildWindow would apply are called here, and closeChildWindows
    // treats it separately.
    if (!m_readMe) {
        m_readMe = new rm(this);
        m_readMe->setReopenMenu([this] { menuBar()->setActiveAction(readme->menuAction()); });
        keepAcceleratorsInWindow(m_readMe);
        closeOnEscape(m_readMe);
    }
    return *m_readMe;
}

void hovedmenu::ShowReadMePage(int index) {
    if (isReadMeSeparator(index)) return;
    rm& window = readMeWindow();
    window.showPage(index);
    showInFront(&window);
}

void hovedmenu::ShowAbout() {
    dialogs().message(aboutText(), Buttons::Ok, Icon::Information, aboutTitle());
}

// --- End ------------------------------------------------------------------------------------

void hovedmenu::registerChildWindow(QWidget* window) {
    // A QPointer becomes null when its window is destroyed. Dropping those entries first keeps the
    // list from growing with each window opened and closed.
    std::erase_if(m_children, [](const QPointer<QWidget>& child) { return child.isNull(); });
    for (const QPointer<QWidget>& child : m_children) {
        // Report windows are reused and arrive here each time they are shown. Returning early
        // keeps the list free of duplicates and applies the key and caption helpers once per
        // window.
        if (child == window) return;
    }
    m_children.emplace_back(window);
    // While the window is active its own letters act, never this window's menu; Esc closes it
    // as its exit button or close box does.
    keepAcceleratorsInWindow(window);
    closeOnEscape(window);
    fitCaption(window);
}

void hovedmenu::closeChildWindows() {
    // Copy first: a closing window may open or register another.
    const std::vector<QPointer<QWidget>> children = m_children;
    for (const QPointer<QWidget>& child : children) {
        // Closing one window can destroy another, so each pointer is tested just before use; the
        // QPointer copies turn null in that case.
        if (child && child->isVisible()) child->close();
    }
    // Hidden and not closed, so the same window can be shown again when the program continues
    // without a tournament.
    if (m_readMe) m_readMe->hide();
}

// Yes ends the tournament but keeps the program running on the start panel; any other answer also
// ends the program. The saving and closing steps are the same for both, so the answer is not
// looked at until they are done.
void hovedmenu::slut_Click() {
    raise();
    activateWindow();
    const Button answer =
        dialogs().message("Continue program?", Buttons::YesNo, Icon::Question, "Close tournament");
    dialogs().setBusy(true);
    if (m_tournament.session.tournamentLoaded) {
        // The tournament is written back whatever the answer. When that fails the tournament
        // stays open, so nothing in memory is thrown away.
        if (!SaveAtEnd(m_tournament, m_services)) {
            // The busy state was set before the save, so this early exit has to undo it as the
            // normal path does.
            dialogs().setBusy(false);
            return;
        }
        hideStatusPanel();
    }
    // The server works on the same tournament object, so it is stopped before the lock is given
    // back.
    stopVenueServer();
    m_lock.release();
    closeChildWindows();
    dialogs().setBusy(false);

    if (answer != Button::Yes) {
        quitProgram();
        return;
    }
    // Cleared after the child windows have closed, so that handlers run by their closing, such as
    // refreshStatusPanel, still find the tournament loaded.
    m_tournament.session.tournamentLoaded = false;
    if (isMaximized()) showNormal();
    showStartPanel();
    // Needed again although the panel was hidden after the save: a register or result window
    // closed in between shows it through closedAfterSave.
    hideStatusPanel();
    Text1->clear();
    Frame4->hide();
    Text1->hide();
    hideRoundSelector();
    const DateTime now = m_services.clock.now();
    setCaption(std::string(ProductTitle) + std::string(20, ' ') + ProductLabel +
               std::string(20, ' ') + shortDate(now));
}

// Ends the program without saving, so callers must have saved already or have no tournament open.
// The flag makes closeEvent accept at once and return before its own signal, which leaves
// programEnded to be emitted once, here.
void hovedmenu::quitProgram() {
    m_ending = true;
    close();
    emit programEnded();
}

void hovedmenu::closeEvent(QCloseEvent* event) {
    if (m_ending) {
        event->accept();
        return;
    }
    // Closed from the title bar: save as End does, and stay open when that fails.
    if (m_tournament.session.tournamentLoaded && !SaveAtEnd(m_tournament, m_services)) {
        // Ignoring the event keeps the window and the loaded tournament as they are, so the user
        // can try again.
        event->ignore();
        return;
    }
    m_tournament.session.tournamentLoaded = false;
    stopVenueServer();
    m_lock.release();
    closeChildWindows();
    // Set before the event is accepted, so a further close event does not save or emit
    // programEnded a second time.
    m_ending = true;
    event->accept();
    emit programEnded();
}

}  // namespace quorvane
