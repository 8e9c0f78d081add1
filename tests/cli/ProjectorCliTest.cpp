/*
 * Checks the round clock and the projector pages as quorvane-cli prints them, at times the tests
 * choose. A test writes a fixture tournament into a scratch folder and runs each command as a
 * separate process, passing the time through QUORVANE_NOW. The clock therefore carries over from
 * run to run in Y143clok.dat, and the order of the commands matters. The projector tests split the
 * output into lines: the page label first, then the header with the time left, the column titles
 * and the rows.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "reports/ReportFixtures.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

using test::CliResult;
using test::runCli;

// Names the files after t.code, so a second tournament can be written into the same folder without
// replacing the first.
void writeTournament(const test::TempDir& dir, const Tournament& t) {
    for (TournamentFile file :
         {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
          TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
        dir.write(tournamentFileName(t.code, file), tournamentFileText(t, file));
    }
}

// Builds the environment setting for one run. The day is the same throughout, so times within a
// test differ by their clock time alone.
std::string at(const char* time) { return std::string("QUORVANE_NOW=2026-10-12T") + time; }

// Keeps empty lines but adds none for the newline at the end, so fixed positions can be used on
// the result.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A scripted round: every command is a run of its own, so the clock lives only in its file.
TEST(ClockCommand, RunsTheRoundAcrossRunsOfTheProgram) {
    test::TempDir dir;
    writeTournament(dir, test::sevenPlayerTournament());  // Y143, round 2 being played
    struct Step {
        std::vector<std::string> words;
        const char* time;
        int status;
        const char* out;
    };
    // Started at 19:00 with 45 minutes, the clock is paused at 19:12:30 with 32:30 left and keeps
    // that until 19:42:00. Adding 5 and then -30 leaves 07:30, so time is up at 19:49:30; 19:51:15
    // is 01:45 past it. The unanswered start exits with 3 and changes nothing, as the next show
    // proves. A start without minutes gives 50:00.
    const Step steps[] = {
        {{"clock", "Y143", "start", "45"}, "19:00:00", 0, "45:00\n"},
        {{"clock", "y143", "show"}, "19:10:00", 0, "35:00\n"},
        {{"clock", "Y143", "pause"}, "19:12:30", 0, "32:30\n"},
        {{"clock", "Y143", "show"}, "19:40:00", 0, "32:30\n"},
        {{"clock", "Y143", "resume"}, "19:42:00", 0, "32:30\n"},
        {{"clock", "Y143", "add", "5"}, "19:42:00", 0, "37:30\n"},
        {{"clock", "Y143", "add", "-30"}, "19:42:00", 0, "07:30\n"},
        {{"clock", "Y143", "show"}, "19:45:00", 0, "04:30\n"},
        {{"clock", "Y143", "show"}, "19:51:15", 0, "Time +01:45\n"},
        // Started again only when the question is answered.
        {{"clock", "Y143", "start"}, "19:52:00", 3, ""},
        {{"clock", "Y143", "show"}, "19:52:00", 0, "Time +02:30\n"},
        {{"clock", "Y143", "start", "--yes"}, "19:52:00", 0, "50:00\n"},
    };
    for (const Step& step : steps) {
        std::string call;
        for (const std::string& word : step.words) call += word + " ";
        SCOPED_TRACE(call + step.time);
        const CliResult result = runCli(dir.path(), step.words, at(step.time));
        EXPECT_EQ(result.status, step.status) << result.err;
        EXPECT_EQ(result.out, step.out);
    }
    EXPECT_TRUE(dir.exists("Y143clok.dat"));
}

TEST(ClockCommand, RefusesWhatTheClockCannotDo) {
    test::TempDir dir;
    writeTournament(dir, test::sevenPlayerTournament());
    // A tournament with a player but no drawn round, for the case where there is no round to time.
    Tournament fresh = test::emptyTournament("Fresh", "");
    fresh.code = "F100";
    fresh.roundState.partnerCode = "F100";
    test::addPlayer(fresh, "Anna");
    writeTournament(dir, fresh);
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* err;  // the start of standard error
    };
    // Status 1 is a command that was understood but cannot be carried out, status 2 one whose
    // words are wrong. So 0 and 601 minutes exit with 1 for being out of range, while -5 is not
    // accepted as a number at all and exits with 2.
    const Case cases[] = {
        {{"clock", "Y143", "pause"}, 1, "The round clock has not been started for round 2\n"},
        {{"clock", "Y143", "show"}, 1, "The round clock has not been started for round 2\n"},
        {{"clock", "Y143", "add", "5"}, 1, "The round clock has not been started for round 2\n"},
        {{"clock", "Y143", "start", "0"}, 1, "A round lasts from 1 to 600 minutes\n"},
        {{"clock", "Y143", "start", "601"}, 1, "A round lasts from 1 to 600 minutes\n"},
        {{"clock", "F100", "start"}, 1, "No round has been drawn yet\n"},
        {{"clock", "Y143", "start", "-5"}, 2, "MINUTES must be a whole number"},
        {{"clock", "Y143", "add"}, 2, "usage: quorvane-cli clock"},
        {{"clock", "Y143", "pause", "5"}, 2, "usage: quorvane-cli clock"},
        {{"clock", "Y143", "stop"}, 2, "usage: quorvane-cli clock"},
        {{"clock", "Y143"}, 2, "usage: quorvane-cli clock"},
    };
    for (const Case& c : cases) {
        // The last case has no action word, so its trace falls back to the code.
        SCOPED_TRACE(c.words.size() > 2 ? c.words[2] : c.words[1]);
        const CliResult result = runCli(dir.path(), c.words, at("19:00:00"));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        // A refusal must not leave a clock file behind, or the later cases would meet a clock that
        // was never started.
        EXPECT_FALSE(dir.exists("Y143clok.dat"));
    }
    ASSERT_EQ(runCli(dir.path(), {"clock", "Y143", "start"}, at("19:00:00")).status, 0);
    struct Twice {
        const char* action;
        const char* err;
    };
    // The order matters: the clock is running, so resume is refused; the first pause succeeds; the
    // second finds it paused.
    for (const Twice& c :
         {Twice{"resume", "The round clock is running already\n"}, Twice{"pause", ""},
          Twice{"pause", "The round clock is paused already\n"}}) {
        SCOPED_TRACE(c.action);
        const CliResult result = runCli(dir.path(), {"clock", "Y143", c.action}, at("19:01:00"));
        // An empty message marks the step that must succeed, and the expected status is derived
        // from it.
        EXPECT_EQ(result.status, *c.err ? 1 : 0);
        EXPECT_EQ(result.err, c.err);
    }
}

// A clock file that cannot be read, or one of an earlier round, is no clock of this round: the
// tournament opens as always and a start replaces it.
TEST(ClockCommand, AnUnreadableOrOldClockFileIsNoClock) {
    test::TempDir dir;
    writeTournament(dir, test::sevenPlayerTournament());
    // The first two cannot be read as a clock; the third is well formed but begins with round 1,
    // while the tournament is in round 2.
    for (const char* file :
         {"2,3000,zz\r\n", "\x01\x02\x03", "1,3000,0,1,1800000000,-1,\"\"\r\n"}) {
        SCOPED_TRACE(file);
        dir.write("Y143clok.dat", file);
        const CliResult status = runCli(dir.path(), {"status", "Y143"}, at("19:00:00"));
        EXPECT_EQ(status.status, 0) << status.err;
        EXPECT_EQ(status.err, "");
        const CliResult shown = runCli(dir.path(), {"clock", "Y143", "show"}, at("19:00:00"));
        EXPECT_EQ(shown.status, 1);
        const CliResult page = runCli(dir.path(), {"show", "Y143", "projector"}, at("19:00:00"));
        ASSERT_EQ(page.status, 0) << page.err;
        // The header ends with its tab and nothing after it, where a running clock would put the
        // time left.
        EXPECT_EQ(lines(page.out)[1], "Autumn Cup   Round 2\t");
    }
    // The clock file of round 1 is still there from the last pass. start replaces it without
    // asking, although a clock of the current round would need --yes.
    EXPECT_EQ(runCli(dir.path(), {"clock", "Y143", "start", "40"}, at("19:00:00")).out, "40:00\n");
    EXPECT_EQ(runCli(dir.path(), {"clock", "Y143", "show"}, at("19:15:00")).out, "25:00\n");
}

// Every page of the by-player view of a 998-player round, as the command line prints it: every
// player's line on exactly one page, each page naming itself, the header with the clock.
TEST(ShowProjector, PrintsEveryPageOfTheRound) {
    test::TempDir dir;
    writeTournament(dir, test::fullRoundTournament());
    // Started without minutes, the clock gets 50, so the pages shown at 19:20 must have 30:00 in
    // their header.
    ASSERT_EQ(runCli(dir.path(), {"clock", "Y143", "start"}, at("19:00:00")).status, 0);
    const CliResult first = runCli(dir.path(), {"show", "Y143", "projector"}, at("19:20:00"));
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string label = lines(first.out)[0];
    ASSERT_EQ(label.rfind("Page 1 of ", 0), 0u) << label;
    // "Page 1 of " is ten characters long, so the rest is the page count. It drives the loop
    // below, where every page must state the same total.
    const int pages = std::stoi(label.substr(10));
    EXPECT_GT(pages, 1);
    std::map<std::string, int> seen;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const CliResult result =
            runCli(dir.path(), {"show", "Y143", "projector", "players", std::to_string(page)},
                   at("19:20:00"));
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<std::string> shown = lines(result.out);
        // Three heading lines and at least one player: a page without players is not accepted.
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown[0], "Page " + std::to_string(page) + " of " + std::to_string(pages));
        EXPECT_EQ(shown[1], "Nordic Card Championship   Round 2\t30:00");
        EXPECT_EQ(shown[2], "Player\tTable\tOpponent");
        for (std::size_t i = 3; i < shown.size(); ++i)
            ++seen[shown[i].substr(0, shown[i].find('\t'))];
    }
    // 998 different names, each seen once, mean that no player is missing, repeated or split over
    // two pages.
    EXPECT_EQ(seen.size(), 998u);
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;

    const CliResult standings =
        runCli(dir.path(), {"show", "Y143", "projector", "standings"}, at("19:20:00"));
    ASSERT_EQ(standings.status, 0) << standings.err;
    EXPECT_EQ(lines(standings.out)[2], "Rank\tName\tPoints\tResist");
    EXPECT_EQ(lines(standings.out)[3].rfind("1\t", 0), 0u);
    const CliResult outstanding =
        runCli(dir.path(), {"show", "Y143", "projector", "outstanding"}, at("19:20:00"));
    ASSERT_EQ(outstanding.status, 0) << outstanding.err;
    EXPECT_EQ(lines(outstanding.out)[1],
              "Nordic Card Championship   Round 2: 199 of 499 tables still playing\t30:00");
    // 199 of 499 tables are still playing, so 300 are done, and the list opens at table 301.
    EXPECT_EQ(lines(outstanding.out)[3].rfind("301\t", 0), 0u);
}

TEST(ShowProjector, RefusesViewsAndPagesThatAreNotThere) {
    test::TempDir dir;
    writeTournament(dir, test::manyTablesTournament(4));  // round 1 drawn, none completed
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* err;
    };
    // Status 1 is for a view that exists but has nothing to show yet, or not that many pages.
    // Status 2 is for an unknown view, a page that is no page number and a word too many.
    const Case cases[] = {
        {{"show", "Y143", "projector", "standings"}, 1, "No rounds completed yet\n"},
        {{"show", "Y143", "projector", "players", "2"},
         1,
         "The players view has 1 page; there is no page 2\n"},
        {{"show", "Y143", "projector", "bracket"}, 1, "No rounds completed yet\n"},
        {{"show", "Y143", "projector", "podium"}, 2, "unknown view podium\n"},
        {{"show", "Y143", "projector", "players", "0"}, 2, "PAGE must be a page number"},
        {{"show", "Y143", "projector", "players", "1", "2"}, 2, "usage: quorvane-cli show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[c.words.size() - 1]);
        const CliResult result = runCli(dir.path(), c.words, at("19:00:00"));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
    }
    // No clock was started here, so the header ends at its tab whatever the time is, and the run
    // needs no fixed time.
    const CliResult page = runCli(dir.path(), {"show", "Y143", "projector", "outstanding", "1"});
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(lines(page.out),
              (std::vector<std::string>{
                  "Page 1 of 1", "Big Event   Round 1: 4 of 4 tables still playing\t",
                  "Table\tPlayer\tPlayer", "1\tPlayer 1\tPlayer 2", "2\tPlayer 3\tPlayer 4",
                  "3\tPlayer 5\tPlayer 6", "4\tPlayer 7\tPlayer 8"}));
}

}  // namespace
}  // namespace quorvane
