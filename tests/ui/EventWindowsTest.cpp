// A whole double, sanctioned, rated event driven through the real windows by their controls'
// names, as a director works: creation, setup, players by keyboard and from the import file,
// every round drawn and its results entered by keyboard and from a result file, a drop-out and
// a re-entry, End and reopening between rounds, every display and printout, the inquiries, the
// playoff, the sanctioned files, and tournament 2 up to the combined standings. What the
// windows show, the files they write and the printouts are written into one transcript and
// compared with tests/data/e2e/windows.txt (QUORVANE_UPDATE_GOLDEN=1 rewrites it).
//
// The windows print on a Qt printer; the test's printer dialog sends each printout into a PDF
// file, and the text of the same printout is taken from the printout functions.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "exchange/PlayoffFile.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Printer.h"
#include "platform/Random.h"
#include "reports/DcReports.h"
#include "reports/MatchProgram.h"
#include "reports/PlayerLists.h"
#include "reports/Playoff.h"
#include "reports/StandingsReport.h"
#include "session/DoubleTournament.h"
#include "ui/QtPrinter.h"
#include "ui/frmCreate.h"
#include "ui/frmDCFile.h"
#include "ui/frmInq.h"
#include "ui/frmM1.h"
#include "ui/frmM2.h"
#include "ui/frmMaster.h"
#include "ui/frmPlayoff.h"
#include "ui/frmResDisk.h"
#include "ui/frmResult.h"
#include "ui/frmRunde.h"
#include "ui/frmSetup.h"
#include "ui/frmSpildisk.h"
#include "ui/frmSpillere.h"
#include "ui/frmStilling.h"
#include "ui/hovedmenu.h"
#include "ui/vis_sp.h"

namespace quorvane {
namespace {

using test::expectGolden;
using test::TempDir;

// The printer dialog of the test: every print goes into the next PDF file of the folder.
class PdfDialogs : public ScriptedDialogs {
public:
    void printInto(std::string folder) { m_folder = std::move(folder); }
    // Accepts only a QtPrinter; for another printer it answers false, as a cancelled dialog would,
    // and leaves the count alone. The count goes up before the path is built, so the first
    // printout lands in print1.pdf and prints() is afterwards the number of the newest file.
    bool choosePrinter(Printer& printer) override {
        auto* qt = dynamic_cast<QtPrinter*>(&printer);
        if (!qt) return false;
        ++m_prints;
        qt->setPdfFile(
            QString::fromStdString(m_folder + "/print" + std::to_string(m_prints) + ".pdf"));
        return true;
    }
    int prints() const { return m_prints; }

private:
    std::string m_folder;
    int m_prints = 0;
};

// Joins the main window to a real file system in a temporary folder, a clock set to a fixed time
// and dialogs answered from a script. The helpers drive the windows and append what they show to
// log. An ASSERT that fails inside a helper leaves that helper only, so the test body carries on
// after it with the failure recorded.
class EventWindows : public ::testing::Test, public test::Harness<RealFileSystem, PdfDialogs> {
protected:
    EventWindows() : Harness(DateTime{2026, 11, 7, 9, 30, 0}) {
        // Only the path is handed over here; SetUp creates the folder, which must exist before the
        // first printout.
        dialogs.printInto(dir.file("prints"));
    }
    void SetUp() override {
        const char* seed = std::getenv("QUORVANE_SEED");
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer be valid after the setenv below.
        if (seed) m_oldSeed = seed;
        setenv("QUORVANE_SEED", "11", 1);
        std::filesystem::create_directories(dir.file("prints"));
        main.show();
    }
    void TearDown() override {
        // HasFailure is also true after an ASSERT that ended the test early, when the golden
        // comparison was never reached. The file then holds the transcript up to that point.
        if (HasFailure()) {
            // What the windows showed up to the failure, for reading.
            std::ofstream(std::filesystem::temp_directory_path() / "EventWindows.actual.txt")
                << log.str();
        }
        // An empty string counts as not set, so the variable is removed rather than restored as
        // empty.
        if (m_oldSeed.empty()) {
            unsetenv("QUORVANE_SEED");
        } else {
            setenv("QUORVANE_SEED", m_oldSeed.c_str(), 1);
        }
    }

    // Asks the main window on each call, so the helpers work alike for tournament 1 and tournament
    // 2.
    Tournament& t() { return main.tournament(); }
    void trigger(const char* item) {
        QAction* action = main.findChild<QAction*>(item);
        ASSERT_TRUE(action) << item;
        action->trigger();
    }
    // Finds the visible window of class W among the children of the main window; hidden ones of
    // the same class are passed over, and with several visible the last one found wins. The
    // function returns a value, so it can use EXPECT but not ASSERT: on failure it returns null,
    // and callers that go on to use the window check for that.
    template <class W>
    W* window() {
        W* found = nullptr;
        for (W* w : main.findChildren<W*>()) {
            if (w->isVisible()) found = w;
        }
        EXPECT_TRUE(found) << W::staticMetaObject.className();
        if (found) {
            // Keys go to the active window, as on the desk.
            found->activateWindow();
            (void)QTest::qWaitForWindowActive(found);
            // Some platforms do not grant activation within the wait. Qt is then told directly
            // which window is active, since keyboard focus, which keyboardResults reads, depends
            // on it.
            if (!found->isActiveWindow()) QApplication::setActiveWindow(found);
        }
        return found;
    }
    // Replaces the text by key events instead of setText, so the box's own key handling and edit
    // signals run as they do for a typist. Plain keyClicks would add to the old content: "3" typed
    // after "8" would give "83".
    static void retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // --- the transcript ---
    void note(const std::string& heading) { log << "## " << heading << '\n'; }
    void text(const std::string& label, const QString& shown) {
        log << "-- " << label << '\n' << shown.toStdString() << "\n";
    }
    // Writes the boxes raised since the last call and clears them, so each appears once. Where
    // this is called decides where the boxes stand in the transcript, so moving a call changes the
    // golden file.
    void messages() {
        for (const ShownBox& box : dialogs.shown()) {
            log << "[box] " << box.title << ": " << box.text << '\n';
        }
        dialogs.clearShown();
    }
    void file(const std::string& name) {
        log << "= " << name << '\n';
        std::string bytes = dir.read(name);
        // An empty file fails the test but does not stop it, so the rest of the transcript is
        // still written.
        EXPECT_FALSE(bytes.empty()) << name;
        std::string shown;
        for (char c : bytes) {
            // Carriage returns are dropped, so files with CRLF line ends go into the transcript
            // with plain line feeds.
            if (c != '\r') shown += c;
        }
        log << shown;
    }
    void status() { text("status panel", main.Picture1->toPlainText()); }
    template <class W>
    void display(const char* item) {
        trigger(item);
        W* w = window<W>();
        ASSERT_TRUE(w) << item;
        log << "-- " << item << ": " << w->windowTitle().toStdString() << '\n' << w->grid().text();
        // Closed again so that the next window<W>() does not find this one: vis_sp, for example,
        // serves two menu items that are displayed one after the other.
        w->close();
    }
    // A print menu item: a PDF is written, and the text of the same printout goes into the log.
    void print(const char* item, const Printout& printout) {
        // The count is taken before the trigger, so the check proves that the menu item itself
        // printed, exactly once. Of the PDF only the first five bytes are checked; the readable
        // text comes from the printout passed in, which the caller has already built from the
        // tournament as it stands before printing.
        const int before = dialogs.prints();
        trigger(item);
        ASSERT_EQ(dialogs.prints(), before + 1) << item;
        const std::string pdf = "prints/print" + std::to_string(dialogs.prints()) + ".pdf";
        EXPECT_EQ(dir.read(pdf).substr(0, 5), "%PDF-") << item;
        log << "-- " << item << " (printed)\n" << printout.text();
    }
    // Chooses a line of the selection list, counted from 0, and confirms it with Return. If the
    // selection frame is still open after that, its button closes it, so the next menu item starts
    // from the same state.
    void roundSelector(const char* item, int line) {
        trigger(item);
        main.List1->setCurrentRow(line);
        QTest::keyClick(main.List1, Qt::Key_Return);
        if (!main.Frame3->isHidden()) main.Command3->click();
    }

    void openTournament(const std::string& code) {
        QTest::mouseClick(main.Command1, Qt::LeftButton);
        // Typing the code is enough to open the tournament: no Enter key is sent, and the check
        // right after expects it to be loaded.
        QTest::keyClicks(main.Text1, QString::fromStdString(code));
        ASSERT_TRUE(t().session.tournamentLoaded) << code;
        messages();
        status();
    }
    // End, answering Yes to "Continue program?", then Run Tournament with the code.
    void endAndReopen() {
        // Copied before End, because no tournament is loaded afterwards and the code is needed to
        // open it again. The answer below is likewise queued before the trigger, since the
        // question is put while the trigger runs. What the test shows after reopening has thus
        // been through the saved files.
        const std::string code = t().code;
        dialogs.answerNext(Button::Yes);
        trigger("slut");
        messages();
        ASSERT_FALSE(t().session.tournamentLoaded);
        ASSERT_FALSE(main.Frame1->isHidden());
        openTournament(code);
    }
    void setRounds(int rounds) {
        trigger("su");
        frmSetup* setup = window<frmSetup>();
        ASSERT_TRUE(setup);
        retype(setup->Text4, QString::number(rounds));
        QTest::keyClick(setup->Text4, Qt::Key_Return);
        // Return in the rounds box may already have closed the window; the button is clicked only
        // if it is still open.
        if (setup->isVisible()) setup->Command2->click();
        ASSERT_EQ(t().setup.rounds, rounds);
        messages();
    }
    void draw() {
        trigger("the_draw");
        // Written before the window is looked up, so boxes raised on opening stand ahead of the
        // frmRunde heading.
        messages();
        frmRunde* runde = window<frmRunde>();
        ASSERT_TRUE(runde);
        log << "-- frmRunde " << runde->Frame2->title().toStdString() << '\n';
        const int before = t().roundState.currentRound;
        QTest::mouseClick(runde->Command1, Qt::LeftButton);
        // A draw must move the current round on by exactly one; a refused draw leaves it as it was
        // and stops here.
        ASSERT_EQ(t().roundState.currentRound, before + 1);
        text("Picture2", runde->Picture2->toPlainText());
        messages();
        if (runde->isVisible()) runde->Command2->click();
    }
    // Results of the current round by keyboard, the Enter key storing each; then Save and Exit.
    void keyboardResults(const std::vector<std::array<int, 3>>& results) {
        trigger("kamp_res");
        frmResult* entry = window<frmResult>();
        ASSERT_TRUE(entry);
        // Each entry is table, first score, second score: {1, 6, 3} is 6-3 at table 1. The digits
        // are added to what a box holds, so each turn relies on the boxes being ready for new
        // input after the previous result was stored.
        for (const auto& [table, first, second] : results) {
            QTest::keyClicks(entry->Text2, QString::number(table));
            QTest::keyClicks(entry->Text3, QString::number(first));
            QTest::keyClicks(entry->Text4, QString::number(second));
            text("names", entry->Pic4->text() + " - " + entry->Pic5->text());
            // Return goes to whichever widget has the focus after the last digit, as on a real
            // keyboard, because the window may have moved the focus on. Without a focused widget
            // it goes to the second score box.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : static_cast<QWidget*>(entry->Text4),
                            Qt::Key_Return);
        }
        QStringList list;
        for (int i = 0; i < entry->List1->count(); ++i) list << entry->List1->item(i)->text();
        text("List1", list.join('\n'));
        QTest::mouseClick(entry->Command2, Qt::LeftButton);
        messages();
        status();
    }
    void diskResults(const std::string& fileText) {
        // The folder A stands in for drive A:. The first line of the file is the tournament code
        // and the round, and each further line is table, first score, second score, all ended by
        // CRLF.
        dir.write("A/QRVMATCH.DAT", fileText);
        trigger("R_diskette");
        frmResDisk* disk = window<frmResDisk>();
        ASSERT_TRUE(disk);
        log << "-- " << disk->windowTitle().toStdString() << '\n';
        QTest::mouseClick(disk->Command1, Qt::LeftButton);
        text("Pic1", disk->Pic1->toPlainText());
        messages();
        disk->Command2->click();
    }
    // The register, opened from Keyboard entry.
    frmSpillere* registerWindow() {
        trigger("pln");
        return window<frmSpillere>();
    }

    // Built from services, which belong to the harness base class and so exist before this member
    // and outlive it.
    hovedmenu main{services};
    std::ostringstream log;

private:
    std::string m_oldSeed;
};

// One long test on purpose of its data: each section builds on the files and the tournament state
// left by the sections before it, so a section cannot be moved or run alone. Text is compared only
// at the end, while the ASSERTs stop the run as soon as a later step would have nothing to work
// on.
TEST_F(EventWindows, DoubleSanctionedRatedEventFromCreationToTheCombinedStandings) {
    // --- Creation: the name, the options, the maximum rounds, the event number, the number
    // system left at its default.
    note("creation");
    dialogs.answerInput("Winter Double");
    QTest::mouseClick(main.Command2, Qt::LeftButton);
    frmCreate* create = window<frmCreate>();
    ASSERT_TRUE(create);
    create->Check1->click();
    create->Check2->click();
    create->Check3->click();
    // Both answers must be queued before the click, in the order in which the window asks for
    // them.
    dialogs.answerInput("8");
    dialogs.answerInput("WD-2026");
    QTest::mouseClick(create->Command1, Qt::LeftButton);
    text("Picture1", create->Picture1->toPlainText());
    // Both codes are copied while the creation window is open. The second one, checked to be four
    // characters long, shows that the double event got its second tournament, which is opened near
    // the end of the test.
    const std::string first = create->creation().code;
    const std::string second = create->creation().secondCode;
    ASSERT_EQ(second.size(), 4u);
    dialogs.answerInput("");
    QTest::mouseClick(create->Command3, Qt::LeftButton);
    messages();
    ASSERT_FALSE(main.Frame1->isHidden());

    // --- Tournament 1: setup, players from the import file, then by keyboard.
    note("tournament 1 opened and set up");
    openTournament(first);
    setRounds(3);
    // Nine lines follow the code, some with quoted fields, and DC10077 has one digit more than the
    // other numbers. The check after the import expects eight player records, so one line is not
    // taken in.
    dir.write("A/qrvplay.dat", first +
                                   "\r\n\"Anna Berg\",\"DC1001\"\r\n\"Bo Carlsen\",DC1002\r\n"
                                   "Carl Dahl,DC1003\r\nDorte Eriksen,DC1004\r\n"
                                   "Erik Friis,DC1005\r\nFrida Gram,DC1006\r\n"
                                   "Gustav Holm,DC10077\r\nHelle Ibsen,DC1008\r\n"
                                   "Ib Jensen,DC1009\r\n");
    trigger("pld");
    frmSpildisk* import = window<frmSpildisk>();
    ASSERT_TRUE(import);
    import->Option2->click();
    QTest::mouseClick(import->Command1, Qt::LeftButton);
    text("frmSpildisk Pic1", import->Pic1->toPlainText());
    messages();
    import->Command2->click();
    ASSERT_EQ(t().playerRecordCount(), 8);

    note("register: ratings changed, one player enrolled");
    frmSpillere* players = registerWindow();
    ASSERT_TRUE(players);
    const int ratings[] = {1850, 1720, 1600, 1910, 1530, 1780, 1700, 1580};
    for (int p = 1; p <= 8; ++p) {
        players->Option1->click();
        // Row p - 1 holds player p, so ratings[p - 1] belongs to him: player 4 gets 1910. The
        // check of Text1 below makes sure the click loaded that player before his rating is
        // overwritten.
        QTableWidgetItem* row = players->Grid1->item(p - 1, 1);
        ASSERT_TRUE(row);
        // A row outside the visible part could not be hit by the click, so it is scrolled into
        // view first. The click goes to the viewport because that is the widget which receives
        // mouse events in a Qt table.
        players->Grid1->scrollToItem(row);
        QTest::mouseClick(players->Grid1->viewport(), Qt::LeftButton, {},
                          players->Grid1->visualItemRect(row).center());
        ASSERT_EQ(players->Text1->text(), QString::number(p));
        retype(players->Text4, QString::number(ratings[p - 1]));
        QTest::keyClick(players->Text4, Qt::Key_Return);
    }
    // The ninth player makes the number odd: round 1 has four tables and one player left over.
    players->Option4->click();
    QTest::keyClicks(players->Text2, "Jens Kold");
    QTest::keyClicks(players->Text3, "1");
    retype(players->Text4, "1655");
    QTest::keyClick(players->Text4, Qt::Key_Return);
    messages();
    players->Command2->click();
    ASSERT_EQ(t().playerRecordCount(), 9);
    status();
    display<vis_sp>("vis_spillere2");

    // --- Round 1: split pairing; two results by keyboard, the rest from a result file.
    note("round 1");
    draw();
    roundSelector("vis_program1", 0);
    log << "-- frmM1\n" << window<frmM1>()->grid().text();
    keyboardResults({{1, 6, 3}, {2, 4, 4}});
    // Completes round 1 with tables 3 and 4. Table 4 stands in the file twice, first 7-1 and then
    // 8-8, so the transcript also records how the window deals with a repeated table.
    diskResults(first + ",1\r\n3,0,9\r\n4,7,1\r\n4,8,8\r\n");
    endAndReopen();

    // --- A drop-out, and a second drop-out taken back at once.
    note("drop-out and re-entry");
    players = registerWindow();
    ASSERT_TRUE(players);
    // Players 5 and 2 drop out and player 2 comes back below, which leaves eight of nine: four
    // full tables in rounds 2 and 3, matching the four results listed for each.
    for (int p : {5, 2}) {
        players->Option2->click();
        retype(players->Text1, QString::number(p));
        dialogs.answerNext(Button::Ok);
        QTest::keyClick(players->Text1, Qt::Key_Return);
    }
    players->Option3->click();
    retype(players->Text1, "2");
    dialogs.answerNext(Button::Ok);
    QTest::keyClick(players->Text1, Qt::Key_Return);
    messages();
    players->Command2->click();
    status();

    // --- Rounds 2 and 3 by keyboard, End and reopening after each.
    const std::vector<std::array<int, 3>> results[] = {
        {{1, 6, 0}, {2, 3, 3}, {3, 1, 7}, {4, 0, 0}},
        {{1, 3, 6}, {2, 9, 0}, {3, 4, 4}, {4, 7, 1}},
    };
    for (int round = 2; round <= 3; ++round) {
        note("round " + std::to_string(round));
        draw();
        // The list starts with round 2, hence the offset: round 2 uses results[0], whose first
        // entry is 6-0 at table 1.
        keyboardResults(results[round - 2]);
        endAndReopen();
    }

    // --- Every display and printout of the completed tournament 1.
    note("reports of tournament 1");
    display<vis_sp>("vis_spillere2");
    display<vis_sp>("vis_spillere");
    display<frmStilling>("vis_stilling");
    display<frmMaster>("vis_master");
    display<frmDCreport>("vis_dcrapport");
    roundSelector("vis_program1", 1);
    log << "-- frmM1 " << window<frmM1>()->windowTitle().toStdString() << '\n'
        << window<frmM1>()->grid().text();
    roundSelector("vis_program2", 0);
    log << "-- frmM2 " << window<frmM2>()->windowTitle().toStdString() << '\n'
        << window<frmM2>()->grid().text();
    print("print_spillere2", MasterListPrintout(t()));
    print("print_spillere", PlayersByNamePrintout(t()));
    print("print_stilling", StandingsPrintout(t()));
    print("print_master", PrintDCMasterList(t()));
    print("print_dcrapport", PrintDCReport(t()));
    // These two items print only after a round has been chosen, so print() does not fit them. The
    // selector is used instead, the count of printouts is checked here, and the text for round 3
    // is logged below.
    for (const char* item : {"print_program1", "print_program2"}) {
        const int before = dialogs.prints();
        roundSelector(item, 0);
        ASSERT_EQ(dialogs.prints(), before + 1) << item;
    }
    log << "-- print_program1\n" << MatchProgramByTablePrintout(t(), 3).text();
    log << "-- print_program2\n" << MatchProgramByPlayerPrintout(t(), 3).text();
    messages();

    // --- Inquiries.
    note("inquiries");
    trigger("foresp");
    frmInq* inquiry = window<frmInq>();
    ASSERT_TRUE(inquiry);
    // Read before any option is clicked: this is what the window shows on opening.
    text("byes", inquiry->Pic1->toPlainText());
    inquiry->Option3->click();
    QTest::keyClicks(inquiry->Text1, "7");
    QTest::keyClick(inquiry->Text1, Qt::Key_Return);
    text("who met 7", inquiry->Pic1->toPlainText());
    inquiry->Option4->click();
    text("drop-outs", inquiry->Pic1->toPlainText());
    inquiry->Command2->click();

    // --- Playoff of the best four, shown and printed.
    note("playoff");
    trigger("playoff");
    frmPlayoff* playoff = window<frmPlayoff>();
    ASSERT_TRUE(playoff);
    QTest::keyClicks(playoff->Text1, "4");
    QTest::keyClick(playoff->Text1, Qt::Key_Return);
    text("Pic3", playoff->Pic3->toPlainText());
    file("qrvsepo.dat");
    const int before = dialogs.prints();
    QTest::mouseClick(playoff->Command2, Qt::LeftButton);
    EXPECT_EQ(dialogs.prints(), before + 1);
    // The printed lines are built from the seeding file read back from disk, so they depend on
    // what the window has just written. An unreadable file is recorded as a failure, but the test
    // goes on to the later sections.
    if (auto seeding = ReadSeedingFile(services)) {
        log << "-- playoff (printed)\n";
        for (const std::string& line : playoffPrintLines(t().session.pageHeading, *seeding)) {
            log << line << '\n';
        }
    } else {
        ADD_FAILURE() << "qrvsepo.dat unreadable";
    }
    playoff->Command3->click();

    // --- The sanctioned files on drive A:\.
    note("DC files");
    trigger("dc_file");
    frmDCFile* dc = window<frmDCFile>();
    ASSERT_TRUE(dc);
    QTest::mouseClick(dc->Command1, Qt::LeftButton);
    text("Pic1", dc->Pic1->toPlainText());
    dc->Command2->click();
    // Two of the files are on the drive and two in the tournament folder, and each name carries
    // the code of tournament 1.
    file("A/TRP_" + first + ".TXT");
    file("A/MAL_" + first + ".TXT");
    file("RQRV" + first + ".DAT");
    file(first + "slut.dat");
    messages();

    // --- Tournament 2: it takes over the players; three rounds; the combined standings.
    note("tournament 2");
    // endAndReopen() would open the same code again, so End is answered here by hand and the
    // second code is opened instead.
    dialogs.answerNext(Button::Yes);
    trigger("slut");
    messages();
    openTournament(second);
    setRounds(3);
    // Displayed before any draw and without an import, so the list shows the players as tournament
    // 2 received them.
    display<vis_sp>("vis_spillere2");
    const std::vector<std::array<int, 3>> secondResults[] = {
        {{1, 3, 3}, {2, 0, 9}, {3, 6, 3}, {4, 1, 7}},
        {{1, 9, 0}, {2, 4, 1}, {3, 3, 6}, {4, 6, 0}},
        {{1, 7, 1}, {2, 3, 0}, {3, 4, 4}, {4, 0, 6}},
    };
    for (int round = 1; round <= 3; ++round) {
        note("tournament 2, round " + std::to_string(round));
        draw();
        keyboardResults(secondResults[round - 1]);
        // Not after the last round: the standings and the combined result below are taken from the
        // tournament as it stands open after round 3.
        if (round < 3) endAndReopen();
    }
    display<frmStilling>("vis_stilling");
    display<frmDouble>("vis_double");
    const CombinedResult combined = CombinedStandings(t(), services);
    print("print_double", printCombinedStandings(t(), combined));
    messages();

    expectGolden(log.str(), "e2e/windows.txt");
}

}  // namespace
}  // namespace quorvane
