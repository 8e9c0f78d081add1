/*
 * Tests results that devices report from the tables: the codes that allow it, the limits on each
 * device, and the way from a report to a recorded result. A test draws a round, which gives its
 * tables codes, and most then send reports through ReceiveReport and a shared ReportGate whose
 * time is the member now. Reports stay apart from the match table until AcceptReported records
 * them, or until two devices agree and the tournament asks for that. Codes and reports live in
 * t.venue and in a file of their own, so many tests open the folder again to see what was kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "reports/Slips.h"
#include "results/Results.h"
#include "session/DrawCommand.h"
#include "session/TableReports.h"
#include "store/FailingWrites.h"
#include "store/ReportedResults.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// Eight players in a scratch folder, drawn by the real draw engine and saved as the program
// saves; reports come through a gate whose clock the test moves.
struct Venue : ::testing::Test {
    Venue() {
        t.code = "V270";
        t.roundState.partnerCode = t.code;
        t.setup.name = "Venue Cup";
        t.setup.rounds = 3;
        t.setup.maxRounds = 8;
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        t.session.validateResults = true;
        for (int p = 1; p <= 8; ++p)
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
        t.sizeArrays();
        ComputeStandings(t);
        // ASSERT macros return from the function and cannot be used in a constructor. With EXPECT
        // a failed save is reported, but the test body still runs.
        EXPECT_TRUE(SaveFiles(
            t, services,
            {TournamentFile::Setup, TournamentFile::Players, TournamentFile::RoundState}));
    }

    // Goes through the command and then the button, as a user does. Drawing the same round again
    // asks first, so the Ok is queued before the command. The boxes are cleared at the end so that
    // a test counts just its own. A failed ASSERT leaves this helper, not the calling test.
    void draw(bool redraw = false) {
        TextDrawPanel panel;
        if (redraw) dialogs.answerNext(Button::Ok);
        ASSERT_EQ(TheDrawCommand(t, services), DrawCommandOutcome::OpenWindow);
        ASSERT_EQ(PressDrawButton(t, services, panel), DrawButtonOutcome::Drawn);
        dialogs.clearShown();
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> list;
        for (const ReportCode& code : t.venue.codes) list.push_back(code.code);
        return list;
    }
    // Gives an empty string when the table has no code that fits its present players, so a code
    // can stop counting before a new one is issued.
    std::string codeOf(int table) const {
        const ReportCode* code = validReportCode(t, table);
        return code ? code->code : std::string();
    }
    // Passes the values as text. The sender matters: the gate counts wrong codes and reports for
    // each one, and two equal reports agree only if they come from different senders.
    ReportReply report(int table, const std::string& code, int first, int second,
                       const std::string& from = "10.0.0.2") {
        return ReceiveReport(
            t, services, gate,
            {std::to_string(table), code, std::to_string(first), std::to_string(second)}, from);
    }
    // The tournament as the next opening reads it from the folder.
    Tournament reopened() {
        Tournament again;
        // Dialogs of its own keep this opening from using up answers queued in the fixture or
        // adding to its shown boxes.
        ScriptedDialogs quiet;
        Services other{fs, quiet, clock, random, dir.path(), dir.file("A")};
        EXPECT_EQ(OpenTournament(again, other, t.code), OpenOutcome::Opened);
        return again;
    }

    test::TempDir dir;
    test::FailingWrites fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 5, 1, 10, 0, 0}};
    Random random;
    // Reads its paths from dir, so dir has to be declared before it.
    Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
    Tournament t;
    // Moves only when a test adds to it. The gate reads it anew through the lambda, so the time
    // limits are tested without waiting.
    std::chrono::steady_clock::time_point now{};
    ReportGate gate{[this] { return now; }};
};

TEST_F(Venue, EveryDrawGivesEveryTableANewCodeOfTheAlphabetSavedWithTheRound) {
    ::setenv("QUORVANE_SEED", "42", 1);
    draw();
    const std::vector<std::string> first = codes();
    ASSERT_EQ(first.size(), 4u);
    for (const std::string& code : first) {
        EXPECT_EQ(code.size(), 6u);
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char ch) {
            return ReportCodeAlphabet.find(ch) != std::string_view::npos;
        })) << code;
    }
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 4u);
    EXPECT_EQ(reopened().venue.codes.size(), 4u);
    EXPECT_EQ(codes(), [&] {
        std::vector<std::string> read;
        // The loop runs over a member of a temporary tournament; binding the range to that member
        // keeps the whole temporary alive until the loop ends.
        for (const ReportCode& c : reopened().venue.codes) read.push_back(c.code);
        return read;
    }());

    // The same seed draws the same tables again, but never the same codes.
    draw(true);
    for (const std::string& code : codes())
        EXPECT_EQ(std::count(first.begin(), first.end(), code), 0) << code;
    ::unsetenv("QUORVANE_SEED");

    const std::vector<std::string> redrawn = codes();
    // Completes round 1 at all four tables, so the next draw goes on to round 2 and does not
    // repeat round 1.
    for (int table = 1; table <= 4; ++table) RecordResult(t, 1, table, 6, 3);
    ASSERT_TRUE(RecountAndSave(t, services));
    draw();
    EXPECT_EQ(t.venue.round, 2);
    for (const std::string& code : codes())
        EXPECT_EQ(std::count(redrawn.begin(), redrawn.end(), code), 0) << code;
}

TEST_F(Venue, TablesWhosePlayersChangeWithinTheRoundGetNewCodesAtTheNextSave) {
    draw();
    const std::vector<std::string> before = codes();
    ASSERT_EQ(report(1, codeOf(1), 6, 3).status, 200);
    // Players of tables 1 and 2 change places, as a swap does.
    const int a1 = t.matchTable.get(1, PlayerA, 1);
    t.matchTable.set(1, PlayerA, 1, t.matchTable.get(1, PlayerA, 2));
    t.matchTable.set(1, PlayerA, 2, a1);
    // A code belongs to the pair of players as well as to the table, so it is invalid from the
    // swap on. The save below issues new ones for tables 1 and 2 and leaves the other two alone.
    EXPECT_TRUE(codeOf(1).empty());
    ASSERT_TRUE(RecountAndSave(t, services));
    for (int table : {1, 2}) {
        EXPECT_FALSE(codeOf(table).empty()) << table;
        EXPECT_EQ(std::count(before.begin(), before.end(), codeOf(table)), 0) << table;
    }
    EXPECT_EQ(codeOf(3), before[2]);
    EXPECT_EQ(codeOf(4), before[3]);
    // The report made for the old pairing no longer stands.
    EXPECT_TRUE(reportedLines(reopened()).empty());
    EXPECT_EQ(reopened().venue.codes.size(), 4u);
}

TEST_F(Venue, TheSlipNamesItsTableCodeWithinItsHeight) {
    draw();
    const std::vector<std::string> lines = resultSlipLines(t, 1, 2);
    EXPECT_EQ(lines.at(2), "Report code " + codeOf(2));
    EXPECT_LE(static_cast<int>(lines.size()), SlipHeight);
}

TEST_F(Venue, ReportsAreKeptAsReportedAgreedOrConflictAndNeverRecordedByThemselves) {
    draw();
    // Looks for a score the rules do not allow. The break ends only the inner loop; the outer one
    // goes on until badFirst is above 0, and the assertion below fails if nothing but 0-0 was
    // found.
    int badFirst = 0, badSecond = 0;
    for (int a = 0; a <= 9 && !badFirst; ++a)
        for (int b = 0; b <= 9; ++b)
            if (!IsValidResult(t, a, b)) {
                badFirst = a;
                badSecond = b;
                break;
            }
    ASSERT_GT(badFirst + badSecond, 0);
    RecordResult(t, 1, 4, 6, 0);

    // The rows run in order on one tournament: table 1 goes from reported to agreed, table 2 from
    // reported to conflict. The wrong code at table 3 would delay its sender, so the rows after it
    // use others.
    struct Case {
        int table;
        bool rightCode;
        int first, second;
        const char* from;
        int status;
        const char* state;  // of the table afterwards; "" none
    } cases[] = {
        {1, true, 6, 3, "10.0.0.2", 200, "reported"},
        {1, true, 6, 3, "10.0.0.2", 200, "reported"},  // the same phone again: nothing new
        {1, true, 6, 3, "10.0.0.3", 200, "agreed"},
        {2, true, 3, 6, "10.0.0.4", 200, "reported"},
        {2, true, 6, 3, "10.0.0.5", 409, "conflict"},  // kept beside the first, not over it
        {2, true, 6, 0, "10.0.0.6", 409, "conflict"},  // a third result is refused
        {3, false, 6, 3, "10.0.0.7", 403, ""},
        {3, true, badFirst, badSecond, "10.0.0.8", 422, ""},
        {4, true, 6, 3, "10.0.0.9", 409, ""},   // the table has a result
        {9, true, 6, 3, "10.0.0.10", 403, ""},  // no such table
    };
    for (const Case& c : cases) {
        // There is no table 9, so codeOf gives an empty string and that row sends no code.
        const std::string code = c.rightCode ? codeOf(c.table) : std::string("AAAAAA");
        const ReportReply reply = report(c.table, code, c.first, c.second, c.from);
        EXPECT_EQ(reply.status, c.status) << c.table << " from " << c.from << ": " << reply.text;
        const auto state = tableReportState(t, c.table);
        EXPECT_EQ(state ? std::string(reportStateName(*state)) : std::string(), c.state)
            << c.table << " from " << c.from;
    }
    for (int table = 1; table <= 3; ++table) EXPECT_FALSE(hasResult(t, 1, table)) << table;

    // Kept on disk before each answer: the next opening finds them.
    Tournament again = reopened();
    std::vector<std::string> lines;
    for (const ReportedLine& line : reportedLines(again)) {
        lines.push_back(std::to_string(line.table) + " " + std::to_string(line.first) + "-" +
                        std::to_string(line.second) + " " + reportStateName(line.state));
    }
    // The two equal reports of table 1 make one line. Table 2 has a line for each of its first two
    // results, and the refused 6-0 is missing.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1 6-3 agreed", "2 3-6 conflict", "2 6-3 conflict"}));
    EXPECT_EQ(again.venue.reports.at(0).from, "10.0.0.2");
    EXPECT_EQ(again.venue.reports.at(0).when, "01-05-2026 10:00:00");
}

TEST_F(Venue, AReportThatCannotBeSavedIsRefusedAndForgotten) {
    draw();
    // Makes the writing of the reports file fail. The reply says that the report was not taken, so
    // neither memory nor the folder may still have it.
    fs.failWhen = "repo.dat";
    const ReportReply reply = report(1, codeOf(1), 6, 3);
    EXPECT_EQ(reply.status, 503);
    EXPECT_TRUE(t.venue.reports.empty());
    fs.failWhen.clear();
    EXPECT_TRUE(reportedLines(reopened()).empty());
}

TEST_F(Venue, WrongCodesCostADelayAndTenBlockTheDeviceUntilTheRoundHasNewCodes) {
    draw();
    // Each pass sends a wrong code and, with no time passed, the right one, which gets 429 during
    // the delay. In the last pass the device is already blocked, so that reply is checked after
    // the loop instead.
    for (int wrong = 1; wrong <= ReportGate::WrongCodesToBlock; ++wrong) {
        EXPECT_EQ(report(1, "AAAAAA", 6, 3).status, 403) << wrong;
        // At once again: the device must wait.
        const ReportReply waiting = report(1, codeOf(1), 6, 3);
        if (wrong < ReportGate::WrongCodesToBlock) {
            EXPECT_EQ(waiting.status, 429) << wrong;
            EXPECT_GE(waiting.retryAfter, 1);
        }
        now += ReportGate::WrongCodeDelay;
        now += std::chrono::minutes(1);  // the reports-a-minute limit stays out of the way
    }
    const ReportReply blocked = report(1, codeOf(1), 6, 3);
    EXPECT_EQ(blocked.status, 403);
    EXPECT_NE(blocked.text.find("Too many wrong codes"), std::string::npos);
    // Another device still reports; a redraw gives the blocked one a new start.
    EXPECT_EQ(report(1, codeOf(1), 6, 3, "10.0.0.99").status, 200);
    draw(true);
    EXPECT_EQ(report(1, codeOf(1), 6, 3).status, 200);
}

TEST_F(Venue, OneDeviceReportsAtMostTenTimesAMinute) {
    draw();
    int kept = 0;
    // Twelve reports with no time passing, spread over tables 1 to 4 (i = 5 goes to table 2).
    // Codes and results are all good, so only the limit can refuse one: ten are kept and two are
    // not.
    for (int i = 0; i < 12; ++i) {
        if (report(1 + i % 4, codeOf(1 + i % 4), 6, 3).status == 200) ++kept;
    }
    EXPECT_EQ(kept, ReportGate::ReportsPerMinute);
    now += std::chrono::minutes(1);
    EXPECT_EQ(report(1, codeOf(1), 6, 3).status, 200);
}

TEST_F(Venue, AcceptingRecordsAsATypedResultAndSkipsAConflict) {
    draw();
    ASSERT_EQ(report(1, codeOf(1), 6, 3, "10.0.0.2").status, 200);
    ASSERT_EQ(report(2, codeOf(2), 0, 6, "10.0.0.3").status, 200);
    ASSERT_EQ(report(2, codeOf(2), 0, 6, "10.0.0.4").status, 200);
    ASSERT_EQ(report(3, codeOf(3), 6, 0, "10.0.0.5").status, 200);
    ASSERT_EQ(report(3, codeOf(3), 0, 6, "10.0.0.6").status, 409);

    // The same results typed in.
    Tournament typed = t;
    ASSERT_TRUE(RecordResult(typed, 1, 1, 6, 3));
    ASSERT_TRUE(RecordResult(typed, 1, 2, 0, 6));

    const AcceptOutcome single = AcceptReported(t, services, 3);
    EXPECT_EQ(single.recorded, 0);
    EXPECT_EQ(single.lines,
              (std::vector<std::string>{"Table 3: the reports differ (6-0 and 0-6); enter the "
                                        "result"}));
    // Without a table number all tables are taken. Table 1 has a single report and is recorded all
    // the same; only differing reports hold a table back.
    const AcceptOutcome all = AcceptReported(t, services, std::nullopt);
    EXPECT_TRUE(all.saved);
    EXPECT_EQ(all.recorded, 2);
    EXPECT_EQ(all.lines, (std::vector<std::string>{
                             "Table 1: 6-3 recorded", "Table 2: 0-6 recorded",
                             "Table 3: the reports differ (6-0 and 0-6); enter the result"}));
    EXPECT_EQ(matchTableFileText(t), matchTableFileText(typed));
    EXPECT_EQ(scoreSheetFileText(t), scoreSheetFileText(typed));

    Tournament again = reopened();
    EXPECT_EQ(matchTableFileText(again), matchTableFileText(typed));
    std::vector<int> left;
    for (const ReportedLine& line : reportedLines(again)) left.push_back(line.table);
    // Recorded tables lose their reports, while both reports of table 3 stay until its result is
    // entered.
    EXPECT_EQ(left, (std::vector<int>{3, 3}));
}

TEST_F(Venue, AgreedResultsAreRecordedAtOnceWhenTheTournamentAsksForIt) {
    draw();
    t.venue.recordAgreed = true;
    // One report is no agreement, so the result waits for a second device with the same score.
    ASSERT_EQ(report(1, codeOf(1), 6, 3, "10.0.0.2").status, 200);
    EXPECT_FALSE(hasResult(t, 1, 1));
    const ReportReply agreed = report(1, codeOf(1), 6, 3, "10.0.0.3");
    EXPECT_EQ(agreed.status, 200);
    EXPECT_TRUE(hasResult(t, 1, 1));
    EXPECT_TRUE(hasResult(reopened(), 1, 1));
    EXPECT_TRUE(reopened().venue.recordAgreed);
}

TEST_F(Venue, AnUnreadableFileKeepsNothingAndTheTablesGetCodesAgain) {
    draw();
    // Replaces the file the draw has saved. The damage must stay within it: the tournament still
    // opens, one box names the file, and the codes start empty.
    dir.write("V270repo.dat", "1,0,4\r\n1,2,3,\"OOOOOO\"\r\n");
    Tournament again;
    ScriptedDialogs shown;
    Services other{fs, shown, clock, random, dir.path(), dir.file("A")};
    ASSERT_EQ(OpenTournament(again, other, t.code), OpenOutcome::Opened);
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_NE(shown.shown()[0].text.find("V270repo.dat"), std::string::npos);
    EXPECT_TRUE(again.venue.codes.empty());
    EXPECT_TRUE(IssueMissingReportCodes(again));
    EXPECT_EQ(again.venue.codes.size(), 4u);
    // False means that nothing was missing, so a second call leaves the new codes as they are.
    EXPECT_FALSE(IssueMissingReportCodes(again));
}

// A saved file whose codes or reports no longer fit the round: only the first code of a table
// made for its players now is kept, and only the reports of tables with such a code and no
// result yet.
TEST_F(Venue, WhatNoLongerFitsTheTablesIsLeftOutAtTheOpening) {
    draw();
    auto players = [&](int table) {
        return std::to_string(t.matchTable.get(1, PlayerA, table)) + "," +
               std::to_string(t.matchTable.get(1, PlayerB, table));
    };
    // The right two players in the wrong order, which is enough for the code not to fit.
    const std::string wrongPlayers = std::to_string(t.matchTable.get(1, PlayerB, 2)) + "," +
                                     std::to_string(t.matchTable.get(1, PlayerA, 2));
    // Six code lines follow, then the number 4 and four reports. Table 3 has two codes and keeps
    // the first. Table 2 has a line in the wrong order and a later one in the right order, and
    // still ends without a code.
    std::string file = "1,0,6\r\n";
    file += "1," + players(1) + ",\"ACEFHJ\"\r\n";
    file += "2," + wrongPlayers + ",\"KMNPRT\"\r\n";
    file += "3," + players(3) + ",\"WXY347\"\r\n";
    file += "3," + players(3) + ",\"9ACEFH\"\r\n";
    file += "4," + players(4) + ",\"JKMNPR\"\r\n";
    file += "2," + players(2) + ",\"TWXY34\"\r\n";
    file += "4\r\n";
    for (int table = 1; table <= 4; ++table) {
        file += std::to_string(table) + ",6,3,\"01/05/26 10:00:00\",\"10.0.0.9\"\r\n";
    }
    ASSERT_TRUE(RecordResult(t, 1, 4, 6, 0));
    ASSERT_TRUE(SaveFiles(t, services, {TournamentFile::MatchTable, TournamentFile::ScoreSheet}));
    dir.write("V270repo.dat", file);

    const Tournament again = reopened();
    std::vector<std::pair<int, std::string>> kept;
    for (const ReportCode& code : again.venue.codes) kept.emplace_back(code.table, code.code);
    const std::vector<std::pair<int, std::string>> expectedCodes = {
        {1, "ACEFHJ"}, {3, "WXY347"}, {4, "JKMNPR"}};
    EXPECT_EQ(kept, expectedCodes);
    // Of the four reports, that of table 2 is dropped for want of a code and that of table 4
    // because its 6-0 is already recorded, although its code is kept.
    std::vector<int> reported;
    for (const TableReport& r : again.venue.reports) reported.push_back(r.table);
    EXPECT_EQ(reported, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace quorvane
