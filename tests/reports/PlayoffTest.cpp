/*
 * Covers how a playoff of 4, 8 or 16 players is made from the standings and then printed.
 * MakePlayoff takes the typed count and a method and returns both display lines and a seeding,
 * which PrintPlayoff takes as its input. The fixture gives each test its own tournament of ten
 * players, one of them dropped out. Rank and seed can therefore differ, since players who dropped
 * out are passed over before seeds are given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "reports/Playoff.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

const char* const Names[] = {"Anna Berg",  "Bo Carlsen", "Carl Dahl",   "Dora Eng",
                             "Erik Friis", "Frida Gram", "Gustav Holm", "Hanna Ibsen",
                             "Ivar Juul",  "Jonna Krogh"};

// Ten players ranked 4, 7, 1, 9, 2, 10, 3, 5, 8, 6; player 7 has dropped out, so the active
// players in rank order are 4, 1, 9, 2, 10, 3, 5, 8, 6.
Tournament playoffTournament() {
    Tournament t;
    t.code = "C300";
    t.roundState.partnerCode = "C300";
    t.session.tournamentLoaded = true;
    t.session.pageHeading = "QRV 2.1  Autumn Cup 01-05-2026 at 10:00 Page";
    for (const char* name : Names) {
        t.players.push_back({t.playerRecordCount() + 1, name, 0, 0, 0, ""});
    }
    t.player(7).dropOutRound = 3;
    t.sizeArrays();
    t.roundState.currentRound = 3;
    t.roundState.roundsCompleted = 3;
    // Slot 0 is a filler, so that rank r is found at index r and player 4, pushed first, gets rank
    // 1. The points stay 0, so the order comes from this list alone.
    t.standings.ranks.assign(1, Standing{});
    for (int p : {4, 7, 1, 9, 2, 10, 3, 5, 8, 6}) t.standings.ranks.push_back({0, 0, p});
    return t;
}

struct PlayoffFixture : ::testing::Test, public test::Harness<> {
    Tournament t = playoffTournament();
};

TEST_F(PlayoffFixture, RefusesCountsOtherThanFourEightOrSixteenAndTooFewActivePlayers) {
    // Nine players are active, so "16" is refused for lack of players, while the other texts are
    // not one of the three sizes.
    for (const char* typed : {"12", "5", "abc", "", "0", "-4", "16"}) {
        SCOPED_TRACE(typed);
        PlayoffOutcome outcome = MakePlayoff(t, services, typed, PlayoffMethod::ByRanking);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_TRUE(outcome.lines.empty());
    }
    t.player(3).dropOutRound = 2;
    t.player(6).dropOutRound = 2;  // 7 active players left
    EXPECT_FALSE(MakePlayoff(t, services, "8", PlayoffMethod::ByRanking).accepted);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PlayoffFixture, ByRankingShowsTheBracketOfEightAndItsSeeding) {
    PlayoffOutcome outcome = MakePlayoff(t, services, "8", PlayoffMethod::ByRanking);
    ASSERT_TRUE(outcome.accepted);
    // Seeds 1..8 are players 4, 1, 9, 2, 10, 3, 5, 8: the dropped-out player 7 is skipped.
    EXPECT_EQ(outcome.lines,
              (Lines{"", "  1 (  4) Dora Eng", "  8 (  8) Hanna Ibsen", "", "  5 ( 10) Jonna Krogh",
                     "  4 (  2) Bo Carlsen", "", "  3 (  9) Ivar Juul", "  6 (  3) Carl Dahl", "",
                     "  7 (  5) Erik Friis", "  2 (  1) Anna Berg", ""}));
    EXPECT_EQ(outcome.seeding.method, "By Ranking");
    ASSERT_EQ(outcome.seeding.entries.size(), 8u);
    // Entry 1 is the second line of the bracket, not seed 2, as the order begins 1, 8. That seed 8
    // is also player 8 is a coincidence of the ranking.
    EXPECT_EQ(outcome.seeding.entries[1].seed, "8");
    EXPECT_EQ(outcome.seeding.entries[1].player, "8");
    EXPECT_EQ(outcome.seeding.entries[1].name, "Hanna Ibsen");
}

TEST_F(PlayoffFixture, RandomDrawOfFourUsesExactlyTheFourBestActivePlayers) {
    // The order drawn varies, so it is not checked. A multiset ignores the order but still catches
    // a player drawn twice.
    for (int run = 0; run < 20; ++run) {
        PlayoffOutcome outcome = MakePlayoff(t, services, "4", PlayoffMethod::RandomDraw);
        ASSERT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.seeding.method, "By Random Draw");
        std::multiset<std::string> players;
        for (const SeedingEntry& entry : outcome.seeding.entries) {
            EXPECT_EQ(entry.seed, " ");
            players.insert(entry.player);
        }
        EXPECT_EQ(players, (std::multiset<std::string>{"4", "1", "9", "2"}));
        ASSERT_EQ(outcome.lines.size(), 7u);
        // A drawn player has no seed in front of him, so his line starts with the parenthesis
        // around his number.
        EXPECT_EQ(outcome.lines[1].substr(0, 1), "(");
        EXPECT_EQ(outcome.lines[3], "");
    }
}

TEST_F(PlayoffFixture, EmptyStandingsAreRecomputedFirst) {
    t.standings.ranks.clear();
    PlayoffOutcome outcome = MakePlayoff(t, services, "4", PlayoffMethod::ByRanking);
    ASSERT_TRUE(outcome.accepted);
    // Without points the standings rank by descending player number: 10, 9, 8, (7 out), 6.
    EXPECT_EQ(outcome.lines[1], "  1 ( 10) Jonna Krogh");
    // Player 6 is fourth because player 7 is passed over, and he is on the second line because
    // seed 4 meets seed 1.
    EXPECT_EQ(outcome.lines[2], "  4 (  6) Frida Gram");
}

TEST_F(PlayoffFixture, PrintPlayoffPrintsOnePageFromTheSeedingFile) {
    PlayoffOutcome outcome = MakePlayoff(t, services, "4", PlayoffMethod::ByRanking);
    TextPrinter printer;
    ASSERT_TRUE(PrintPlayoff(t, dialogs, printer, outcome.seeding));
    ASSERT_EQ(printer.pages().size(), 1u);
    EXPECT_EQ(printer.face(), "Courier");
    EXPECT_EQ(printer.size(), 10);
    EXPECT_TRUE(printer.ended());
    const std::string indent(12, ' ');
    EXPECT_EQ(
        printer.pages()[0],
        (Lines{"", "QRV 2.1  Autumn Cup 01-05-2026 at 10:00 Page 1", "",
               "               Single Elimination Playoff", "", "               Method: By Ranking",
               "", "", indent + " 1 (  4) Dora Eng", indent + " 4 (  2) Bo Carlsen", "",
               indent + " 3 (  9) Ivar Juul", indent + " 2 (  1) Anna Berg", ""}));
}

TEST_F(PlayoffFixture, PrintPlayoffStopsSilentlyWhenADialogIsCancelled) {
    PlayoffOutcome outcome = MakePlayoff(t, services, "4", PlayoffMethod::ByRanking);
    TextPrinter printer;
    dialogs.answerFont(std::nullopt);
    EXPECT_FALSE(PrintPlayoff(t, dialogs, printer, outcome.seeding));
    dialogs.answerPrinter(false);
    EXPECT_FALSE(PrintPlayoff(t, dialogs, printer, outcome.seeding));
    // Neither cancelled call may leave a page or show a message; the returned false is the only
    // sign.
    EXPECT_TRUE(printer.pages().empty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(PlayoffPrintTest, IndentationFollowsTheNumberOfPlayersAndRandomSeedsAreBlank) {
    const struct {
        int players;
        int indent;
    } cases[] = {{4, 12}, {8, 9}, {16, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        SeedingFile ranked{"By Ranking", {}};
        SeedingFile drawn{"By Random Draw", {}};
        // Seeds are entered in plain order here, not bracket order, which shows that printing
        // pairs the entries as they stand.
        for (int i = 1; i <= c.players; ++i) {
            ranked.entries.push_back({std::to_string(i), std::to_string(100 + i), "P"});
            drawn.entries.push_back({" ", std::to_string(100 + i), "P"});
        }
        const std::string indent(c.indent, ' ');
        Lines r = playoffPrintLines("H", ranked);
        Lines d = playoffPrintLines("H", drawn);
        // Eight lines come before the first match, then each pair takes two lines and a blank one:
        // 4 players give 8 + 6 = 14 lines, 16 give 8 + 24 = 32.
        ASSERT_EQ(r.size(), 8u + c.players * 3 / 2);
        EXPECT_EQ(r[8], indent + " 1 (101) P");
        EXPECT_EQ(r[9], indent + " 2 (102) P");
        EXPECT_EQ(r[10], "");
        EXPECT_EQ(r.back(), "");
        EXPECT_EQ(d[5], "               Method: By Random Draw");
        // The seed is right-aligned in two columns, so a blank one leaves three spaces and the
        // numbers line up with those of a ranked list.
        EXPECT_EQ(d[8], indent + "   (101) P");
    }
}

// Neighbours meet in round 1 and their seeds add up to n + 1, which is 17 for sixteen players.
// Seeds 1 and 2 stand at opposite ends, so they can meet only in the final. For 12 the list is
// empty.
TEST(PlayoffPrintTest, BracketOrders) {
    EXPECT_EQ(BracketOrder(4), (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(BracketOrder(8), (std::vector<int>{1, 8, 5, 4, 3, 6, 7, 2}));
    EXPECT_EQ(BracketOrder(16),
              (std::vector<int>{1, 16, 9, 8, 5, 12, 13, 4, 3, 14, 11, 6, 7, 10, 15, 2}));
    EXPECT_TRUE(BracketOrder(12).empty());
}

}  // namespace
}  // namespace quorvane
