/*
 * Drives the main window from the outside, through menu actions, buttons and typed keys, and
 * checks the captions, message boxes and files that result. A test usually fills a
 * TournamentFiles, writes it to the temporary folder of the fixture, and opens it by typing the
 * tournament code. From there it reads the window's Tournament, the status panel text and the
 * boxes recorded by the scripted dialogs. Answers to questions are queued before the action that
 * asks them. Two tables pin the refusal texts of the guarded menu items, one through the menu
 * alone and one also by calling menuGuard directly. The last tests cover opening one tournament
 * from two windows and recovering from a save that stopped halfway.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <sstream>

#include "TestSupport.h"
#include "help/ReadMe.h"
#include "model/Constants.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "session/MenuGuard.h"
#include "session/ResultJournal.h"
#include "store/SaveTransaction.h"
#include "ui/frmSetup.h"
#include "ui/frmSpildisk.h"
#include "ui/frmSpillere.h"
#include "ui/hovedmenu.h"
#include "ui/rm.h"

namespace quorvane {
namespace {

using test::TempDir;

// The six files of a tournament, written byte for byte in the layouts of the tournament files.
struct TournamentFiles {
    // Also the prefix of the file names, so Y143 gives Y143rund.dat, Y143fast.dat and so on.
    std::string code = "Y143";
    std::string name = "Spring Open";
    int rounds = 5;
    // The number of rounds stored for each table and player in the match and score files, whatever
    // the value of rounds. The loops in write run to this limit, so a round above it would never
    // reach the files.
    int maxRounds = 8;
    int rated = 0;
    int currentRound = 0;
    int roundsCompleted = 0;
    // Sum of the players' ratings as kept in the round state file. It is written as given here and
    // not computed from ratings, so a case can make the two disagree on purpose.
    int ratingSum = 0;
    std::string partnerCode = {};  // empty: the code itself
    // Set to 2 for the second tournament of a pair, which then also needs partnerCode to name the
    // first.
    int half = 0;
    std::vector<std::string> players = {};
    // May be shorter than players; write gives a player without an entry here the rating 0.
    std::vector<int> ratings = {};
    // MatchTable[round][item][table] and ScoreSheet[round][item][player]; 0 when not set.
    std::function<int(int, int, int)> match = [](int, int, int) { return 0; };
    // Without a score sheet of its own, every table with a result has it in the score sheet
    // too, as RecordResult leaves it.
    std::function<int(int, int, int)> score = {};

    // Derives one score sheet cell from the match table by looking for the table where the player
    // sits in that round. With 3 against 4 at 6-3, player 3 gets opponent 4 and result 6, and
    // player 4 gets opponent 3 and result 3. A score function set by the test takes over
    // completely.
    int scoreCell(int round, int item, int player) const {
        if (score) return score(round, item, player);
        // Table numbers start at 1, and the integer division leaves an odd last player without a
        // table.
        for (int t = 1; t <= static_cast<int>(players.size()) / 2; ++t) {
            const int a = match(round, PlayerA, t);
            const int b = match(round, PlayerB, t);
            const int ra = match(round, ResultA, t);
            const int rb = match(round, ResultB, t);
            // A table that is not drawn, or drawn with both results still 0, has nothing in the
            // score sheet yet, so its players keep 0 even for the opponent.
            if (match(round, TableNumber, t) == 0 || (ra == 0 && rb == 0)) continue;
            if (player != a && player != b) continue;
            if (item == Opponent) return player == a ? b : a;
            // A result of 9-9 counts as 0 for both players here, while the match table keeps the
            // two nines. A 9 on one side only is passed on unchanged.
            return ra == 9 && rb == 9 ? 0 : (player == a ? ra : rb);
        }
        // Reached when the player has no table with a result in this round.
        return 0;
    }

    // Writes the files into the folder and replaces those of an earlier call with the same code.
    // Calling it again after changing fields is how a test moves a tournament forward on disk.
    void write(const TempDir& dir) const {
        // One value a line with CR LF endings. The partner code is quoted, and a tournament that
        // stands alone names its own code there.
        std::ostringstream state;
        state << currentRound << "\r\n"
              << roundsCompleted << "\r\n"
              << ratingSum << "\r\n\"" << (partnerCode.empty() ? code : partnerCode) << "\"\r\n"
              << half << "\r\n";
        dir.write(code + "rund.dat", state.str());

        // The quoted name and an empty line come first, then thirteen numbers, another empty line
        // and seven more numbers. The values are read by position, so a new one must go in at its
        // exact place.
        std::ostringstream setup;
        setup << '"' << name << "\"\r\n\r\n";
        for (int value : {rounds, 0, 3, 3, 1, 0, 6, ProgramCapacity, maxRounds, rated, 0, 1, 1}) {
            setup << value << "\r\n";
        }
        setup << "\r\n";
        for (int value : {10, 8, 2, 7, 3, 0, 0}) setup << value << "\r\n";
        dir.write(code + "fast.dat", setup.str());

        // Without players the player list, match table and score sheet are not written. Those left
        // by an earlier call stay in the folder, so a test that reuses the folder has to remove
        // them itself.
        if (players.empty()) return;
        std::ostringstream list;
        for (std::size_t p = 0; p < players.size(); ++p) {
            const int rating = p < ratings.size() ? ratings[p] : 0;
            // Player numbers start at 1 while the vector index starts at 0.
            list << p + 1 << ",\"" << players[p] << "\"," << rating << ",0,0,\"\"\r\n";
        }
        dir.write(code + "delt.dat", list.str());

        // The match table has one number a line, with the round changing fastest, then the item,
        // then the table. Four players and maxRounds 8 give 2 x 5 x 8 = 80 lines, and the first
        // line is item 1 of table 1 in round 1.
        const int n = static_cast<int>(players.size());
        std::ostringstream kamp;
        for (int t = 1; t <= n / 2; ++t)
            for (int k = 1; k <= 5; ++k)
                for (int r = 1; r <= maxRounds; ++r) kamp << match(r, k, t) << "\r\n";
        dir.write(code + "kamp.dat", kamp.str());
        // Same nesting as the match table, but by player and with two items, so four players and
        // maxRounds 8 give 4 x 2 x 8 = 64 lines.
        std::ostringstream skem;
        for (int p = 1; p <= n; ++p)
            for (int k = 1; k <= 2; ++k)
                for (int r = 1; r <= maxRounds; ++r) skem << scoreCell(r, k, p) << "\r\n";
        dir.write(code + "skem.dat", skem.str());
    }
};

// Gives "Player 1" up to "Player count", so a name tells the player's number.
std::vector<std::string> names(int count) {
    std::vector<std::string> list;
    for (int p = 1; p <= count; ++p) list.push_back("Player " + std::to_string(p));
    return list;
}

// Rounds 1 .. drawn paired as 1-2, 3-4, ...; results 6-3 in the tables a round has results for.
std::function<int(int, int, int)> pairings(int drawn, std::function<int(int)> resultsInRound) {
    // Captures by value, since the returned function is stored in a TournamentFiles and called
    // after this one has returned. For table 2 of a drawn round it answers players 3 and 4, and 6
    // and 3 as results if resultsInRound gives at least 2.
    return [=](int round, int item, int table) {
        // In a round not yet drawn every item is 0, the table number included, which scoreCell
        // reads as no table.
        if (round > drawn) return 0;
        switch (item) {
            case TableNumber:
                return table;
            case PlayerA:
                return 2 * table - 1;
            case PlayerB:
                return 2 * table;
            case ResultA:
                // Results fill the tables from number 1 upwards. With 3 results in a round of 10
                // tables, tables 1 to 3 are done and 4 to 10 are still open.
                return table <= resultsInRound(round) ? 6 : 0;
            default:
                return table <= resultsInRound(round) ? 3 : 0;
        }
    };
}

// Each test gets a new window, folder and set of scripted dialogs. The harness base supplies
// services, dialogs, dir and clock, and as a base it is constructed before the window member that
// needs them. A member that the window depends on must therefore be declared above it.
class MainWindowTest : public ::testing::Test, public test::Harness<> {
protected:
    // The clock starts at 14:30 on 17 May 2024, which the captions and the lock message are
    // compared against.
    MainWindowTest() : Harness(DateTime{2024, 5, 17, 14, 30, 0}) {}
    hovedmenu window{services};

    // Run Tournament, then the code typed key by key.
    void typeCode(const std::string& code) {
        // The click has to come first because it brings up the box for the code. There is no
        // confirming key: the fourth character opens the tournament, so any answer to a box shown
        // while opening must be queued before this call.
        window.Command1->click();
        QTest::keyClicks(window.Text1, QString::fromStdString(code));
    }
    // Looks an action up by its object name and gives null for an unknown one. Tests that trigger
    // the result directly rely on the name being right.
    QAction* action(const char* name) { return window.findChild<QAction*>(name); }
    // The panel text as one string a line, without line ends. An empty panel gives one empty line,
    // not an empty list.
    std::vector<std::string> statusLines() {
        std::vector<std::string> lines;
        for (const QString& line : window.Picture1->toPlainText().split('\n')) {
            lines.push_back(line.toStdString());
        }
        return lines;
    }
    // Asks isHidden instead of isVisible because a child of a window that is not on screen is
    // never visible, even when it would appear together with the window.
    bool startPanelShown() {
        return !window.Frame1->isHidden() && !window.Command1->isHidden() &&
               !window.Command2->isHidden();
    }
    bool statusPanelShown() { return !window.Frame2->isHidden() && !window.Picture1->isHidden(); }
    // With no box shown it returns an empty static one, so a comparison fails with a readable
    // message instead of reading the back of an empty list. The static object also keeps the
    // returned reference valid.
    const ShownBox& lastBox() {
        static const ShownBox none;
        return dialogs.shown().empty() ? none : dialogs.shown().back();
    }
};

// The fixture's clock date as it appears in the captions; change both together.
const std::string Date = "17-05-2024";

// Pins the state before any input: the start panel is up, the code box, round selector and status
// panel are hidden, and Run Tournament is the default button.
TEST_F(MainWindowTest, StartsAtTheStartPanelWithTheStartCaption) {
    EXPECT_EQ(window.windowTitle().toStdString(), std::string(ProductTitle) + "   " + Date);
    EXPECT_TRUE(startPanelShown());
    EXPECT_TRUE(window.Frame4->isHidden());
    EXPECT_TRUE(window.Frame3->isHidden());
    EXPECT_FALSE(statusPanelShown());
    EXPECT_EQ(window.Frame1->title(), "Start Quorvane");
    EXPECT_EQ(window.Command1->text(), "Run &Tournament");
    EXPECT_TRUE(window.Command1->isDefault());
    EXPECT_EQ(window.Command2->text(), "Create &new tournament");
    EXPECT_EQ(window.Frame2->title(), "Tournament Status");
    // Four characters make a complete code, and this limit keeps further keys out.
    EXPECT_EQ(window.Text1->maxLength(), 4);
    // Activation rewrites the caption: three spaces before the date become forty. The two checks
    // therefore have to stay on either side of this call.
    window.Form_Activate();
    EXPECT_EQ(window.windowTitle().toStdString(),
              std::string(ProductTitle) + std::string(40, ' ') + Date);
}

// Captions are compared exactly, with the ampersand that marks the shortcut letter and with their
// odd spaces, as in "Dou&ble " and "Display  by table". The bar is compared as a whole list, so
// its order counts too.
TEST_F(MainWindowTest, MenuBarHoldsEveryItemWithItsCaption) {
    QStringList bar;
    for (QAction* item : window.menuBar()->actions()) bar << item->text();
    EXPECT_EQ(bar, (QStringList{"Set&up", "&Players", "Res&ults", "&Standings", "Make &Draw",
                                "&Match program", "Play&off", "&Inquiry", "San&ctioned", "Dou&ble ",
                                "&Venue", "Re&adMe", "&End"}));
    struct Item {
        const char* menu;  // "" for an item on the bar itself
        const char* name;
        const char* caption;
    };
    // Object names on the left are what the guards and other tests use to find an item, so
    // renaming one breaks more than this table.
    const Item items[] = {
        {"", "su", "Set&up"},
        {"Pl1", "pln", "Keyboard entry"},
        {"Pl1", "pld", "Entry from diskette"},
        {"Pl1", "vis_spillere2", "Display Master list"},
        {"Pl1", "vis_spillere", "Display players by name"},
        {"Pl1", "print_spillere2", "Print Master list"},
        {"Pl1", "print_spillere", "Print players by name"},
        {"resultater", "kamp_res", "Data Entry of match results"},
        {"resultater", "R_diskette", "Diskette input"},
        {"stilling", "vis_stilling", "Display current standings"},
        {"stilling", "print_stilling", "Print current standings"},
        {"", "the_draw", "Make &Draw"},
        {"match_program", "vis_program1", "Display  by table"},
        {"match_program", "vis_program2", "Display by player"},
        {"match_program", "print_program1", "Print by table"},
        {"match_program", "print_program2", "Print by player"},
        {"", "playoff", "Play&off"},
        {"", "foresp", "&Inquiry"},
        {"arena", "vis_master", "Display Master List"},
        {"arena", "vis_dcrapport", "Display Tournament Report"},
        {"arena", "print_master", "Print Master List"},
        {"arena", "print_dcrapport", "Print Tournament Report"},
        {"arena", "dc_file", "Make diskette file"},
        {"dobbelt_turnering", "vis_double", "Display combined standings"},
        {"dobbelt_turnering", "print_double", "Print combined standings"},
        {"venue", "venue_slips", "Print result slips"},
        {"venue", "vis_outstanding", "Display tables still playing"},
        {"venue", "print_outstanding", "Print tables still playing"},
        {"venue", "publish", "Publish..."},
        {"venue", "projector", "Projector..."},
        {"venue", "venue_swap", "Change pairings..."},
        {"readme", "om", "About "},
        {"", "slut", "&End"},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        QAction* found = action(item.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text().toStdString(), item.caption);
        // Wrapped in a string_view to compare the characters; comparing two const char pointers
        // would compare addresses.
        if (std::string_view(item.menu).empty()) {
            EXPECT_TRUE(window.menuBar()->actions().contains(found));
        } else {
            QMenu* menu = window.findChild<QMenu*>(item.menu);
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(menu->actions().contains(found));
        }
    }
    QMenu* readme = window.findChild<QMenu*>("readme");
    ASSERT_NE(readme, nullptr);
    // The extra item is About, named "om", which the table above has already found in this menu.
    ASSERT_EQ(readme->actions().size(), ReadMeMenuItems + 1);
    for (int index = 0; index < ReadMeMenuItems; ++index) {
        QAction* item = readme->actions()[index];
        // The ReadMe items carry their position in the object name, so index 0 is "rme(0)".
        // Separators take up an index as well, which keeps position and name in step.
        EXPECT_EQ(item->objectName(), QString("rme(%1)").arg(index));
        EXPECT_EQ(item->isSeparator(), isReadMeSeparator(index));
        if (!item->isSeparator()) {
            EXPECT_EQ(item->text().toStdString(), readMeMenuCaption(index));
        }
    }
}

// Triggers the items with nothing loaded. The wording differs between items that refuse for the
// same reason, for example "There is not any match program yet" for vis_program1 and "There is no
// match program yet" for vis_program2, so the texts must not be merged.
TEST_F(MainWindowTest, EveryGuardedItemRefusesWithoutATournament) {
    struct Refusal {
        const char* item;
        const char* message;
    };
    const Refusal refusals[] = {
        {"su", "No active tournament loaded"},
        {"pln", "No active tournament loaded"},
        {"pld", "No active tournament loaded"},
        {"vis_spillere2", "No active tournament loaded"},
        {"vis_spillere", "No active tournament loaded"},
        {"print_spillere2", "No active tournament loaded"},
        {"print_spillere", "No active tournament loaded"},
        {"kamp_res", "No valid match program yet"},
        {"R_diskette", "No valid match program yet"},
        {"vis_stilling", "No rounds completed yet"},
        {"print_stilling", "No rounds have been completed yet"},
        {"the_draw", "No active tournament loaded"},
        {"vis_program1", "There is not any match program yet"},
        {"vis_program2", "There is no match program yet"},
        {"print_program1", "No match program yet"},
        {"print_program2", "No match program yet"},
        {"playoff", "No rounds completed yet"},
        {"foresp", "No active tournament loaded"},
        {"vis_master", "The is no active tournament loaded"},
        {"vis_dcrapport", "The is no active tournament loaded"},
        {"print_master", "No active tournament loaded"},
        {"print_dcrapport", "No active tournament loaded"},
        {"dc_file", "No active tournament loaded"},
        {"vis_double", "No active tournament loaded"},
        {"print_double", "No active tournament loaded"},
        {"venue_slips", "No active tournament loaded"},
        {"vis_outstanding", "No active tournament loaded"},
        {"print_outstanding", "No active tournament loaded"},
        {"publish", "No active tournament loaded"},
        {"history", "No active tournament loaded"},
        {"projector", "No active tournament loaded"},
        {"venue_swap", "No active tournament loaded"},
    };
    // Fails when a guard is added or removed without a matching row here.
    EXPECT_EQ(std::size(refusals), guardedMenuItems().size());
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.item);
        // Clears the record first, so the single box counted below belongs to this item.
        dialogs.clearShown();
        QAction* item = action(refusal.item);
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(lastBox().text, refusal.message);
        EXPECT_EQ(lastBox().icon, Icon::None);
        EXPECT_EQ(lastBox().buttons, Buttons::Ok);
        EXPECT_EQ(lastBox().title, "");
        // A refused item must not leave the round selector open behind the message.
        EXPECT_TRUE(window.Frame3->isHidden());
    }
}

// Every guarded item in every state that one of its tests turns on: the refusal shown in the
// main window, or no refusal.
TEST_F(MainWindowTest, GuardTableRefusesEveryItemByTheStateOfTheTournament) {
    // One column of the table below. The fields are copied into the window's Tournament, so no
    // files are involved.
    struct State {
        const char* what;
        bool loaded;
        int players;
        int currentRound;
        int roundsCompleted;
        int sanctioned;
        int half;
    };
    // The order here is the order of the refusals in each row; a new state needs a new entry in
    // every row at the same position.
    const State states[] = {
        {"not loaded", false, 0, 0, 0, 0, 0},
        {"no players", true, 0, 0, 0, 0, 0},
        {"round 1 drawn", true, 4, 1, 0, 0, 0},
        {"round 1 completed", true, 4, 2, 1, 0, 0},
        {"sanctioned, no players", true, 0, 0, 0, 1, 0},
        {"sanctioned, round 1 drawn", true, 4, 1, 0, 1, 0},
        {"sanctioned tournament 2, round 1 completed", true, 4, 2, 1, 1, 2},
        {"tournament 2, round 1 drawn", true, 4, 1, 0, 0, 2},
    };
    // Short names keep the table readable. Texts that look alike are separate on purpose, such as
    // "No rounds completed yet" for vis_stilling and "No rounds have been completed yet" for
    // print_stilling.
    const std::string NL = "No active tournament loaded";
    const std::string Started =
        "You can not enrol players from file now.\nThe tournament has started.";
    const std::string NoPlayers = "No players enrolled yet";
    const std::string NoneEnrolled = "No players have been enrolled yet";
    const std::string NoProgram = "No valid match program yet";
    const std::string NoRounds = "No rounds completed yet";
    const std::string NoRounds2 = "No rounds have been completed yet";
    const std::string Round1 = "This option will be active upon\ncompletion of round 1";
    const std::string TheIs = "The is no active tournament loaded";
    const std::string NotSanct = "This tournament is not registered as sanctioned";
    const std::string NotT2 = "This is not tournament 2 of\na double tournament";
    const std::string NoT2 = "No rounds of tournament 2 completed yet";
    const std::string Any = "There is not any match program yet";
    const std::string NoMp = "There is no match program yet";
    const std::string NoMp2 = "No match program yet";
    const std::string NoRound = "No round has been drawn yet";
    const std::string ok;  // no refusal
    struct Row {
        const char* item;
        std::vector<std::string> refusal;  // by state, in the order above
    };
    // Read a row across the states. For foresp, not loaded gives NL, no players gives
    // NoneEnrolled, a drawn round 1 gives Round1, and a completed round 1 gives no refusal. The
    // sanctioned items test the registration before the players or rounds, so an unsanctioned
    // tournament gets NotSanct whatever its progress.
    const std::vector<Row> rows = {
        {"su", {NL, ok, ok, ok, ok, ok, ok, ok}},
        {"pln", {NL, ok, ok, ok, ok, ok, ok, ok}},
        {"pld", {NL, ok, Started, Started, ok, Started, Started, Started}},
        {"vis_spillere2", {NL, NoPlayers, ok, ok, NoPlayers, ok, ok, ok}},
        {"vis_spillere", {NL, NoPlayers, ok, ok, NoPlayers, ok, ok, ok}},
        {"print_spillere2", {NL, NoPlayers, ok, ok, NoPlayers, ok, ok, ok}},
        {"print_spillere", {NL, NoPlayers, ok, ok, NoPlayers, ok, ok, ok}},
        {"kamp_res", {NoProgram, NoProgram, ok, ok, NoProgram, ok, ok, ok}},
        {"R_diskette", {NoProgram, NoProgram, ok, ok, NoProgram, ok, ok, ok}},
        {"vis_stilling", {NoRounds, NoRounds, NoRounds, ok, NoRounds, NoRounds, ok, NoRounds}},
        {"print_stilling",
         {NoRounds2, NoRounds2, NoRounds2, ok, NoRounds2, NoRounds2, ok, NoRounds2}},
        {"the_draw", {NL, ok, ok, ok, ok, ok, ok, ok}},
        {"vis_program1", {Any, Any, ok, ok, Any, ok, ok, ok}},
        {"vis_program2", {NoMp, NoMp, ok, ok, NoMp, ok, ok, ok}},
        {"print_program1", {NoMp2, NoMp2, ok, ok, NoMp2, ok, ok, ok}},
        {"print_program2", {NoMp2, NoMp2, ok, ok, NoMp2, ok, ok, ok}},
        {"playoff", {NoRounds, NoRounds, NoRounds, ok, NoRounds, NoRounds, ok, NoRounds}},
        {"foresp", {NL, NoneEnrolled, Round1, ok, NoneEnrolled, Round1, ok, Round1}},
        {"vis_master", {TheIs, NotSanct, NotSanct, NotSanct, NoneEnrolled, ok, ok, NotSanct}},
        {"vis_dcrapport", {TheIs, NotSanct, NotSanct, NotSanct, NoRounds, NoRounds, ok, NotSanct}},
        {"print_master", {NL, NotSanct, NotSanct, NotSanct, NoneEnrolled, ok, ok, NotSanct}},
        {"print_dcrapport", {NL, NotSanct, NotSanct, NotSanct, NoRounds, NoRounds, ok, NotSanct}},
        {"dc_file", {NL, NotSanct, NotSanct, NotSanct, NoRounds, NoRounds, ok, NotSanct}},
        {"vis_double", {NL, NotT2, NotT2, NotT2, NotT2, NotT2, ok, NoT2}},
        {"print_double", {NL, NotT2, NotT2, NotT2, NotT2, NotT2, ok, NoT2}},
        {"venue_slips", {NL, NoRound, ok, ok, NoRound, ok, ok, ok}},
        {"vis_outstanding", {NL, NoRound, ok, ok, NoRound, ok, ok, ok}},
        {"print_outstanding", {NL, NoRound, ok, ok, NoRound, ok, ok, ok}},
        {"publish", {NL, ok, ok, ok, ok, ok, ok, ok}},
        {"history", {NL, ok, ok, ok, ok, ok, ok, ok}},
        {"projector", {NL, NoRound, ok, ok, NoRound, ok, ok, ok}},
        {"venue_swap", {NL, NoRound, ok, ok, NoRound, ok, ok, ok}},
    };
    // Checked before the loop because the loop indexes the guard list with the row number.
    ASSERT_EQ(rows.size(), guardedMenuItems().size());
    for (std::size_t s = 0; s < std::size(states); ++s) {
        const State& state = states[s];
        SCOPED_TRACE(state.what);
        // A reference to the window's own tournament, so that the triggered actions see the state
        // set here. Assigning an empty Tournament first keeps players and flags of the previous
        // state from leaking in.
        Tournament& t = window.tournament();
        t = Tournament{};
        t.code = "Y143";
        // The second tournament of a pair names another code as partner; otherwise the tournament
        // names itself, as in the files written by TournamentFiles.
        t.roundState.partnerCode = state.half == 2 ? "X100" : "Y143";
        t.roundState.half = state.half;
        t.roundState.currentRound = state.currentRound;
        t.roundState.roundsCompleted = state.roundsCompleted;
        t.setup.sanctioned = state.sanctioned;
        t.setup.rounds = 5;
        t.session.tournamentLoaded = state.loaded;
        for (int p = 1; p <= state.players; ++p) {
            PlayerRecord record;
            record.number = p;
            record.name = "Player " + std::to_string(p);
            t.players.push_back(record);
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Row& row = rows[r];
            SCOPED_TRACE(row.item);
            // The rows must stand in the same order as the guard list, not just hold the same
            // names.
            EXPECT_EQ(guardedMenuItems()[r], row.item);
            const std::string& expected = row.refusal[s];
            // No refusal comes back as an empty optional, which value_or turns into the empty
            // string that ok stands for in the table.
            EXPECT_EQ(menuGuard(row.item, t).value_or(""), expected);
            if (expected.empty()) continue;  // the command itself would run
            dialogs.clearShown();
            // The same refusal is then checked through the menu, which shows that the action is
            // connected to its guard.
            action(row.item)->trigger();
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(lastBox().text, expected);
            EXPECT_EQ(lastBox().icon, Icon::None);
            EXPECT_EQ(lastBox().title, "");
            EXPECT_TRUE(window.Frame3->isHidden());
        }
    }
    // Items without a guard.
    for (const char* item : {"slut", "om", "rme(0)"}) {
        // Even a Tournament with nothing loaded gets no refusal for these items.
        EXPECT_EQ(menuGuard(item, Tournament{}), std::nullopt) << item;
    }
}

// Repeats a few refusals on a tournament read from files, where the state comes from loading and
// not from fields set by the test. The files have no players and half 0, so a player list, an
// inquiry and a double tournament are refused, while setup opens without a box.
TEST_F(MainWindowTest, GuardRefusesByTheStateOfAnOpenTournament) {
    TournamentFiles files;
    files.write(dir);
    typeCode("Y143");
    ASSERT_TRUE(window.tournament().session.tournamentLoaded);
    dialogs.clearShown();
    action("vis_spillere")->trigger();
    EXPECT_EQ(lastBox().text, "No players enrolled yet");
    action("foresp")->trigger();
    EXPECT_EQ(lastBox().text, "No players have been enrolled yet");
    action("vis_double")->trigger();
    EXPECT_EQ(lastBox().text, "This is not tournament 2 of\na double tournament");
    dialogs.clearShown();
    action("su")->trigger();
    EXPECT_TRUE(dialogs.shown().empty());
}

// Three characters do nothing and the fourth opens the tournament without a further key. The code
// is stored in upper case, which also matters for finding files such as Y143rund.dat.
TEST_F(MainWindowTest, LowerCaseCodeOpensTheTournament) {
    TournamentFiles files;
    files.players = names(4);
    files.write(dir);
    typeCode("y14");
    EXPECT_FALSE(window.tournament().session.tournamentLoaded);
    QTest::keyClicks(window.Text1, "3");
    EXPECT_TRUE(dialogs.shown().empty());
    ASSERT_TRUE(window.tournament().session.tournamentLoaded);
    EXPECT_EQ(window.tournament().code, "Y143");
    EXPECT_EQ(window.tournament().playerRecordCount(), 4);
    EXPECT_FALSE(startPanelShown());
    EXPECT_TRUE(window.Frame4->isHidden());
    EXPECT_TRUE(statusPanelShown());
    EXPECT_EQ(window.windowTitle().toStdString(),
              std::string(ProductTitle) + "  Spring Open  Round 0     " + Date + "     14:30");
}

// Results typed in a result window that never closed come back when the tournament is opened,
// before the status panel counts what remains.
TEST_F(MainWindowTest, OpeningRecoversTheResultsOfAResultWindowThatNeverClosed) {
    TournamentFiles files;
    files.players = names(4);
    files.currentRound = 1;
    files.match = pairings(1, [](int) { return 0; });
    files.write(dir);
    // The line holds a 6-3 result for table 2 between players 3 and 4, the same players that
    // pairings puts there. The match table on disk still has 0 for that table.
    dir.write("Y143jour.dat", "1,1,2,3,4,6,3\r\n");
    typeCode("Y143");
    ASSERT_TRUE(window.tournament().session.tournamentLoaded);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(lastBox().title, JournalRecoveryTitle);
    EXPECT_EQ(lastBox().icon, Icon::Information);
    EXPECT_EQ(lastBox().text.substr(0, 14), "1 match result");
    EXPECT_EQ(window.tournament().matchTable.get(1, ResultA, 2), 6);
    // The journal is gone once its results are taken over, so they are not recovered a second
    // time.
    EXPECT_FALSE(dir.exists("Y143jour.dat"));
    // Four players make two tables; with one result recovered, one remains. A count taken before
    // the recovery would show 2.
    EXPECT_EQ(statusLines()[4], " Results remaining        1");
}

// Covers a code without files and one that contains path characters. Both are four characters
// long, so both reach the opening step, and both end with the same message.
TEST_F(MainWindowTest, UnknownCodeReturnsToTheStartPanel) {
    TournamentFiles files;
    files.write(dir);
    for (const char* code : {"Z999", "../Y"}) {
        SCOPED_TRACE(code);
        dialogs.clearShown();
        typeCode(code);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(lastBox().text, " Unknown tournament code or wrong format");
        EXPECT_FALSE(window.tournament().session.tournamentLoaded);
        EXPECT_TRUE(startPanelShown());
        EXPECT_FALSE(statusPanelShown());
    }
    // Run Tournament again opens a good code.
    typeCode("Y143");
    EXPECT_TRUE(window.tournament().session.tournamentLoaded);
}

// Only the round state file is left in the folder, which is enough for the code to be recognised
// but not to go on. Unlike an unknown code, this ends the program.
TEST_F(MainWindowTest, MissingSetupEndsTheProgram) {
    TournamentFiles files;
    files.write(dir);
    std::filesystem::remove(dir.file("Y143fast.dat"));
    // The spy must exist before the code is typed, because it records only signals sent after its
    // creation.
    QSignalSpy ended(&window, &hovedmenu::programEnded);
    typeCode("Y143");
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(lastBox().text, "Tournament setup not found\nThe program must stop");
    EXPECT_EQ(lastBox().title, "Fatal error");
    EXPECT_EQ(ended.count(), 1);
    // Nothing is written but the lock file of the tournament, which stays in the folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Y143.lock", "Y143rund.dat"}));
}

// The second tournament has no players of its own, only its round state and setup, and is refused
// while the first has completed 1 of its 2 rounds. Once the files of the first show both rounds
// completed, the same window opens it.
TEST_F(MainWindowTest, TournamentTwoWaitsForTournamentOne) {
    TournamentFiles first;
    first.code = "A100";
    first.partnerCode = "B200";
    first.rounds = 2;
    first.players = names(4);
    first.currentRound = 2;
    first.roundsCompleted = 1;
    // Both rounds are drawn, but round 2 has no results yet, which agrees with one completed
    // round.
    first.match = pairings(2, [](int round) { return round == 1 ? 2 : 0; });
    first.write(dir);
    TournamentFiles second;
    second.code = "B200";
    second.partnerCode = "A100";
    second.half = 2;
    second.rounds = 2;
    second.write(dir);

    typeCode("b200");
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(lastBox().text,
              "You do not have access to tournament 2 until tournament 1 is completed");
    EXPECT_FALSE(window.tournament().session.tournamentLoaded);
    EXPECT_TRUE(startPanelShown());

    // The counter and the results change together, so that the rewritten files still agree with
    // each other.
    first.roundsCompleted = 2;
    first.match = pairings(2, [](int) { return 2; });
    first.write(dir);
    dialogs.clearShown();
    typeCode("B200");
    EXPECT_TRUE(window.tournament().session.tournamentLoaded);
    EXPECT_EQ(window.tournament().roundState.half, 2);
    EXPECT_EQ(window.tournament().playerRecordCount(), 4);  // taken over from tournament 1
    EXPECT_TRUE(statusPanelShown());
}

// What the status panel of tournament Y143 counts.
struct PanelCounts {
    // Zero by default, so a case names only the counters that differ from 0.
    int current = 0, completed = 0, remaining = 0;
    int active = 0, enrolled = 0, deleted = 0, droppedOut = 0;
    int ratingAverage = 0;  // 0: no rating line
    bool over = false;
};

// The panel's lines for those counts: the name, then every counter right-aligned in 27 columns.
std::vector<std::string> panelLines(const PanelCounts& p) {
    // Pads the label to 27 columns less the width of the value. " Tournament Code" has 16
    // characters and "Y143" has 4, so seven spaces go in between. A label too long for its value
    // would be cut by resize.
    auto line = [](std::string label, const std::string& value) {
        label.resize(27 - value.size(), ' ');
        return label + value;
    };
    auto count = [&](const char* label, int value) { return line(label, std::to_string(value)); };
    std::vector<std::string> lines = {"Spring Open ",
                                      line(" Tournament Code", "Y143"),
                                      count(" Current round", p.current),
                                      count(" Latest  round completed", p.completed),
                                      count(" Results remaining", p.remaining),
                                      " Players (max 998):",
                                      count("    Active", p.active),
                                      count("    Enrolled", p.enrolled),
                                      count("    Deleted", p.deleted),
                                      count("    Dropped Out", p.droppedOut)};
    // An average of 0 stands for no rating line at all, and the closing line about the end of the
    // tournament comes last.
    if (p.ratingAverage) lines.push_back(count("    Rating Average", p.ratingAverage));
    if (p.over) lines.push_back(" The tournament is over");
    return lines;
}

// The files to open and the counters the panel must then show.
struct StatusCase {
    const char* what;
    TournamentFiles files;
    PanelCounts panel;
};

// Remaining results are the tables of the current round less those done, so 20 players with 3
// results give 10 - 3 = 7. The rating average drops its fraction: 1500 + 1700 + 1650 + 1600 =
// 6450, and 6450 / 4 = 1612.5 shows as 1612. In the reopened case the ratings are all 2000, so an
// average taken again would show 2000 and fail. An unrated tournament shows no average even with a
// sum on file.
std::vector<StatusCase> statusCases() {
    return {
        {.what = "no players", .files = {}, .panel = {}},
        {.what = "round 2, 3 of 10 tables done",
         .files = {.currentRound = 2,
                   .roundsCompleted = 1,
                   .players = names(20),
                   .match = pairings(2, [](int round) { return round == 1 ? 10 : 3; })},
         .panel = {.current = 2, .completed = 1, .remaining = 7, .active = 20, .enrolled = 20}},
        {.what = "rated, round 1 drawn",
         .files = {.rated = 1,
                   .currentRound = 1,
                   .players = names(4),
                   .ratings = {1500, 1700, 1650, 1600},
                   .match = pairings(1, [](int) { return 0; })},
         .panel =
             {.current = 1, .remaining = 2, .active = 4, .enrolled = 4, .ratingAverage = 1612}},
        // The sum taken during round 1 is kept in the round state file; later rounds show its
        // average without taking it again.
        {.what = "rated, opened again in round 2",
         .files = {.rated = 1,
                   .currentRound = 2,
                   .roundsCompleted = 1,
                   .ratingSum = 6450,
                   .players = names(4),
                   .ratings = {2000, 2000, 2000, 2000},
                   .match = pairings(2, [](int round) { return round == 1 ? 2 : 1; })},
         .panel = {.current = 2,
                   .completed = 1,
                   .remaining = 1,
                   .active = 4,
                   .enrolled = 4,
                   .ratingAverage = 1612}},
        {.what = "unrated with a rating sum",
         .files = {.ratingSum = 6450, .players = names(4)},
         .panel = {.active = 4, .enrolled = 4}},
        {.what = "over",
         .files = {.rounds = 2,
                   .currentRound = 2,
                   .roundsCompleted = 2,
                   .players = names(4),
                   .match = pairings(2, [](int) { return 2; })},
         .panel = {.current = 2, .completed = 2, .active = 4, .enrolled = 4, .over = true}},
    };
}

// Runs the cases in one window and one folder, so it also shows that nothing of the previous
// tournament stays in the panel.
TEST_F(MainWindowTest, StatusPanelShowsTheCountersOfTheOpenTournament) {
    for (const StatusCase& c : statusCases()) {
        SCOPED_TRACE(c.what);
        c.files.write(dir);
        typeCode("Y143");
        ASSERT_TRUE(window.tournament().session.tournamentLoaded);
        EXPECT_EQ(statusLines(), panelLines(c.panel));
        EXPECT_EQ(window.Picture1->font().pointSizeF(), 9.75);
        EXPECT_TRUE(window.Picture1->isReadOnly());
        // Back to the start panel for the next case.
        dialogs.answerNext(Button::Yes);
        // The Yes queued above answers the question whether to continue the program, so the window
        // closes the tournament and stays usable. Without it the next typeCode would meet a
        // tournament that is still open.
        action("slut")->trigger();
        ASSERT_FALSE(window.tournament().session.tournamentLoaded);
        // write leaves these three files out for a tournament without players, so they are removed
        // to keep one case from reading another's. Removing a file that does not exist is no
        // error.
        for (const char* suffix : {"delt.dat", "kamp.dat", "skem.dat"}) {
            std::filesystem::remove(dir.file(std::string("Y143") + suffix));
        }
    }
}

// The panel is redrawn when the tournament is opened and when the player register or the result
// entry closes; a setup save or a player import leaves its lines as they were.
TEST_F(MainWindowTest, StatusPanelIsRedrawnOnlyAtItsRefreshMoments) {
    TournamentFiles files;
    files.write(dir);
    typeCode("Y143");
    ASSERT_TRUE(window.tournament().session.tournamentLoaded);
    // The text to compare with after each step that must not redraw the panel.
    const std::vector<std::string> opened = statusLines();
    ASSERT_EQ(opened.front(), "Spring Open ");

    action("su")->trigger();
    auto* setup = window.findChild<frmSetup*>();
    ASSERT_NE(setup, nullptr);
    setup->Text3->setText("Autumn Open");
    setup->Command2->click();
    // Shows that the new name did reach the tournament, so the unchanged panel below is an old
    // picture and not a failed save.
    ASSERT_EQ(window.tournament().setup.name, "Autumn Open");
    EXPECT_EQ(statusLines(), opened);

    // The import file starts with the tournament code, followed by one player name a line, which
    // makes two players.
    dir.write("A/qrvplay.dat", "Y143\r\nAnna Berg\r\nBo Carlsen\r\n");
    action("pld")->trigger();
    auto* import = window.findChild<frmSpildisk*>();
    ASSERT_NE(import, nullptr);
    import->Command1->click();
    ASSERT_EQ(window.tournament().playerRecordCount(), 2);
    EXPECT_EQ(statusLines(), opened);
    import->close();

    action("pln")->trigger();
    auto* players = window.findChild<frmSpillere*>();
    ASSERT_NE(players, nullptr);
    // Closing the register redraws the panel, so the name from the setup and the two imported
    // players appear together, although neither was changed in the register.
    players->close();
    const std::vector<std::string> lines = statusLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Autumn Open ");
    EXPECT_EQ(lines[7], "    Enrolled              2");
    EXPECT_TRUE(statusPanelShown());
    // Carries out pending deleteLater calls now. Deferred deletes normally wait for a running
    // event loop, which this test does not have.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Three rounds are drawn and two completed, and all three are offered. The newest is at the top
// and preselected, so with three rounds list line n is round 3 - n.
TEST_F(MainWindowTest, RoundSelectorListsTheRoundsNewestFirst) {
    TournamentFiles files;
    files.players = names(8);
    files.currentRound = 3;
    files.roundsCompleted = 2;
    files.match = pairings(3, [](int round) { return round < 3 ? 4 : 0; });
    files.write(dir);
    typeCode("Y143");
    ASSERT_TRUE(window.tournament().session.tournamentLoaded);

    struct Case {
        const char* item;
        int request;
        int line;
        int round;
    };
    const Case cases[] = {
        {"vis_program1", 1, 1, 2},
        {"vis_program2", 2, 0, 3},
        {"print_program1", 11, 2, 1},
        {"print_program2", 21, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Reset for each case, so the round checked at the end comes from this choice and not from
        // the one before.
        window.tournament().session.selectedRound = 0;
        action(c.item)->trigger();
        EXPECT_FALSE(window.Frame3->isHidden());
        EXPECT_EQ(window.Frame3->title(), "Which round?");
        ASSERT_EQ(window.List1->count(), 3);
        EXPECT_EQ(window.List1->item(0)->text(), "Round 3");
        EXPECT_EQ(window.List1->item(1)->text(), "Round 2");
        EXPECT_EQ(window.List1->item(2)->text(), "Round 1");
        EXPECT_EQ(window.List1->currentRow(), 0);
        EXPECT_EQ(window.tournament().session.matchProgramRequest, c.request);
        window.List1->setCurrentRow(c.line);
        // The printouts stop at their font dialog.
        if (c.request > 10) dialogs.answerFont(std::nullopt);
        // Confirms the choice, which closes the selector and stores the round before the program
        // is displayed or printed.
        window.Command3->click();
        EXPECT_TRUE(window.Frame3->isHidden());
        EXPECT_TRUE(window.List1->isHidden());
        EXPECT_EQ(window.tournament().session.selectedRound, c.round);
    }

    // Cancel closes the selector and chooses nothing.
    action("vis_program1")->trigger();
    // Set to 0, which is no round number, so that a round stored by Cancel would be noticed.
    window.tournament().session.selectedRound = 0;
    EXPECT_EQ(window.Command8->text(), "&Cancel");
    window.Command8->click();
    EXPECT_TRUE(window.Frame3->isHidden());
    EXPECT_TRUE(window.Command3->isHidden());
    EXPECT_EQ(window.tournament().session.selectedRound, 0);
}

// Yes means continue the program: the tournament is saved and closed, its windows are closed, and
// the start panel returns without programEnded being sent.
TEST_F(MainWindowTest, EndAnsweredYesSavesAndReturnsToTheStartPanel) {
    TournamentFiles files;
    files.players = names(4);
    files.currentRound = 1;
    files.match = pairings(1, [](int) { return 1; });
    files.write(dir);
    typeCode("Y143");
    ASSERT_TRUE(window.tournament().session.tournamentLoaded);
    // These two changes exist only in memory, so finding them in the files afterwards shows that
    // End saved the tournament.
    window.tournament().player(2).name = "Renamed Player";
    window.tournament().setup.name = "Autumn Open";

    QWidget child;
    bool childClosed = false;
    // Records that a close event arrived. Checking only for a hidden widget would not tell closing
    // from hiding.
    struct Closing : QObject {
        bool* closed;
        explicit Closing(bool* c) : closed(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Close) *closed = true;
            // Returning false lets the event continue to the widget, so the window really closes.
            return false;
        }
    } watcher(&childClosed);
    child.installEventFilter(&watcher);
    child.show();
    // Registration is what makes End close this widget; it has no parent and the main window would
    // not know of it otherwise.
    window.registerChildWindow(&child);

    QSignalSpy ended(&window, &hovedmenu::programEnded);
    dialogs.answerNext(Button::Yes);
    action("slut")->trigger();
    // The question is the first box on record because opening the tournament showed none.
    const ShownBox& question = dialogs.shown().front();
    EXPECT_EQ(question.text, "Continue program?");
    EXPECT_EQ(question.title, "Close tournament");
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, Buttons::YesNo);

    EXPECT_NE(dir.read("Y143delt.dat").find("\"Renamed Player\""), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the file begins with the new name.
    EXPECT_EQ(dir.read("Y143fast.dat").rfind("\"Autumn Open\"\r\n", 0), 0u);
    EXPECT_TRUE(childClosed);
    EXPECT_FALSE(child.isVisible());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_FALSE(window.tournament().session.tournamentLoaded);
    EXPECT_TRUE(startPanelShown());
    EXPECT_FALSE(statusPanelShown());
    // The code box must be empty for the next tournament, since its limit of four characters would
    // leave no room for another code.
    EXPECT_TRUE(window.Text1->text().isEmpty());
    // A third form of the caption, with the product label between two runs of twenty spaces.
    EXPECT_EQ(window.windowTitle().toStdString(), std::string(ProductTitle) + std::string(20, ' ') +
                                                      ProductLabel + std::string(20, ' ') + Date);
}

// No saves just as Yes does, and then ends the program with one signal.
TEST_F(MainWindowTest, EndAnsweredNoSavesAndEndsTheProgram) {
    TournamentFiles files;
    files.players = names(4);
    files.write(dir);
    typeCode("Y143");
    window.tournament().player(1).name = "Changed Name";
    QSignalSpy ended(&window, &hovedmenu::programEnded);
    dialogs.answerNext(Button::No);
    action("slut")->trigger();
    EXPECT_NE(dir.read("Y143delt.dat").find("\"Changed Name\""), std::string::npos);
    EXPECT_EQ(ended.count(), 1);
}

// The question is asked even with nothing open. The folder must stay completely empty, so neither
// tournament files nor a lock file may appear.
TEST_F(MainWindowTest, EndWithoutATournamentSavesNothing) {
    QSignalSpy ended(&window, &hovedmenu::programEnded);
    dialogs.answerNext(Button::Yes);
    action("slut")->trigger();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(startPanelShown());
    EXPECT_EQ(ended.count(), 0);
}

// Goes through the ReadMe items by index with no tournament open. Separators have no page and are
// skipped, and the title of a page is its second line.
TEST_F(MainWindowTest, ReadMeItemsShowTheirPagesAndAboutNamesTheProgram) {
    for (int index = 0; index < ReadMeItemCount; ++index) {
        SCOPED_TRACE(index);
        if (isReadMeSeparator(index)) continue;
        window.findChild<QAction*>(QString("rme(%1)").arg(index))->trigger();
        rm& page = window.readMeWindow();
        EXPECT_TRUE(page.isVisible());
        ASSERT_GE(page.lines().size(), 2u);
        EXPECT_EQ(page.lines()[1].text, readMePage(index)->title);
    }
    EXPECT_TRUE(dialogs.shown().empty());  // no guard on the ReadMe
    action("om")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(lastBox().text, aboutText());
}

// A tournament is held by one window at a time, even inside a single process. Ending it in the
// first window is enough to let the second open it.
TEST_F(MainWindowTest, ASecondWindowCannotOpenTheTournamentUntilTheFirstEndsIt) {
    TournamentFiles files;
    files.players = names(4);
    files.write(dir);
    typeCode("Y143");
    ASSERT_TRUE(window.tournament().session.tournamentLoaded);

    ScriptedDialogs otherDialogs;
    // The second window shares the file system, clock and folder but has its own dialogs, so its
    // boxes are not mixed up with those of the first.
    Services otherServices{fs, otherDialogs, clock, random, dir.path(), dir.file("A")};
    hovedmenu other{otherServices};
    other.Command1->click();
    QTest::keyClicks(other.Text1, "y143");
    ASSERT_EQ(otherDialogs.shown().size(), 1u);
    // Both windows run in this process, so the holder's process number is the test's own. The time
    // is the one at which the first window opened the tournament, and the code is in upper case
    // although it was typed in lower case.
    EXPECT_EQ(otherDialogs.shown()[0].text,
              "Tournament Y143 is open in another Quorvane window (process " +
                  std::to_string(::getpid()) + " since 14:30)");
    EXPECT_EQ(otherDialogs.shown()[0].icon, Icon::Critical);
    EXPECT_FALSE(other.tournament().session.tournamentLoaded);
    EXPECT_FALSE(other.Frame1->isHidden());

    dialogs.answerNext(Button::Yes);
    // Ending with Yes gives up the tournament while the first window itself lives on.
    action("slut")->trigger();
    otherDialogs.clearShown();
    other.Command1->click();
    QTest::keyClicks(other.Text1, "Y143");
    EXPECT_TRUE(otherDialogs.shown().empty());
    EXPECT_TRUE(other.tournament().session.tournamentLoaded);
}

// Builds by hand the folder left by a save that stopped between two files, and opens it once with
// each answer. Cancel must leave the folder's files as found; OK must bring back the last complete
// set and then open it.
TEST_F(MainWindowTest, ASaveThatCannotBeFinishedIsUndoneAfterAnOk) {
    for (Button answer : {Button::Cancel, Button::Ok}) {
        SCOPED_TRACE(answer == Button::Ok ? "OK" : "Cancel");
        // A new folder and window for each answer, since OK changes the files. The window is
        // declared after the things it uses and so is destroyed before them.
        TempDir folder;
        ScriptedDialogs boxes;
        Services here{fs, boxes, clock, random, folder.path(), folder.file("A")};
        hovedmenu main{here};
        TournamentFiles files;
        files.players = names(4);
        files.currentRound = 1;
        files.match = pairings(1, [](int) { return 0; });
        files.write(folder);
        // A save stopped after it replaced the match table, whose score sheet is lost.
        const std::string old = folder.read("Y143kamp.dat");
        std::filesystem::create_directories(folder.file("backup"));
        // The backup holds the match table from before the save, which is what OK goes back to.
        folder.write("backup/Y143kamp.dat", old);
        // Changes only the first character, so the length stays the same and the contents differ
        // from the backup. The check below guards against a first character that was already 2.
        const std::string replaced = "2" + old.substr(1);
        ASSERT_NE(replaced, old);
        folder.write("Y143kamp.dat", replaced);
        // The record lists each file of the save with its size and checksum, separated by tabs.
        // The match table entry fits the file in the folder, so that file counts as replaced. The
        // score sheet entry says size 1, which the 64-line file does not fit, and no new copy
        // exists to finish the save with.
        const std::string body = "QRVSAVE 1\t.42.qrvnew\r\nR\tY143kamp.dat\t" +
                                 std::to_string(replaced.size()) + "\t" + saveChecksum(replaced) +
                                 "\r\nR\tY143skem.dat\t1\t0000000000000000\r\n";
        // The closing line carries the checksum of everything before it, so any change to the body
        // must be made before this is computed.
        folder.write("Y143save.commit", body + "END\t" + saveChecksum(body) + "\r\n");

        // Two answers are queued in the order of the boxes: OK for the report, then the answer
        // under test for the question.
        boxes.answerNext(Button::Ok);
        boxes.answerNext(answer);
        main.Command1->click();
        QTest::keyClicks(main.Text1, "Y143");
        // Stops here with fewer than two boxes, because the first two are read by index below.
        ASSERT_GE(boxes.shown().size(), 2u);
        EXPECT_NE(boxes.shown()[0].text.find("The last save of tournament Y143 was interrupted "
                                             "and could not be finished.\nFile: Y143skem.dat"),
                  std::string::npos)
            << boxes.shown()[0].text;
        EXPECT_EQ(boxes.shown()[1].buttons, Buttons::OkCancel);
        EXPECT_EQ(boxes.shown()[1].text.rfind("Go back to the last complete set of tournament "
                                              "Y143?",
                                              0),
                  0u);
        // After Cancel the replaced match table and the save record are both still there and the
        // tournament stays closed, so the choice is still open at a later attempt.
        if (answer == Button::Cancel) {
            EXPECT_EQ(boxes.shown().size(), 2u);
            EXPECT_EQ(folder.read("Y143kamp.dat"), replaced);
            EXPECT_TRUE(folder.exists("Y143save.commit"));
            EXPECT_FALSE(main.tournament().session.tournamentLoaded);
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 3u);
        // The report has one line a file. The match table comes back from the backup, while the
        // score sheet is left alone because the save had not reached it.
        EXPECT_EQ(boxes.shown()[2].text,
                  "Y143kamp.dat: restored from backup/Y143kamp.dat\n"
                  "Y143skem.dat: kept, the save had not replaced it\n"
                  "Tournament Y143 is back at its last complete set.");
        EXPECT_EQ(folder.read("Y143kamp.dat"), old);
        // With the record gone the folder no longer counts as interrupted, and opening goes on in
        // the same step without the code being typed again.
        EXPECT_FALSE(folder.exists("Y143save.commit"));
        EXPECT_TRUE(main.tournament().session.tournamentLoaded);
    }
}

}  // namespace
}  // namespace quorvane
