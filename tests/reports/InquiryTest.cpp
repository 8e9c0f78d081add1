/*
 * Checks the inquiries that answer with lists of text lines: the byes so far, the drop-outs, and
 * whom a player has met. The tests share one small tournament in the middle of its second round,
 * and some alter a copy to reach empty or odd data. WhoMetWho() takes the number as typed and
 * returns no list when it is not a player's number.
 */
#include <gtest/gtest.h>

#include "reports/Inquiry.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

// Six player records. Round 1 is completed: 1 beat 2, 3 drew with 4, 5 had the bye. Round 2 is
// being played: 1 lost to 3 (entered), 5 against 2 has no result yet, 4 has the bye. Player 2
// drops out from round 3; player 6 was deleted before the start.
Tournament inquiryTournament() {
    Tournament t;
    t.code = "B200";
    t.roundState.partnerCode = "B200";
    t.session.tournamentLoaded = true;
    t.setup.pointsBye = 6;
    const struct {
        const char* name;
        int dropOut;
    } players[] = {{"Anna Berg", 0}, {"Bo Carlsen", 3}, {"Carl Dahl", 0},
                   {"Dora Eng", 0},  {"Erik Friis", 0}, {"Frida Gram", 99}};
    for (const auto& p : players) {
        t.players.push_back({t.playerRecordCount() + 1, p.name, 0, p.dropOut, 0, ""});
    }
    t.sizeArrays();
    // Writes one player's side only, so a game takes two calls with the players swapped. A bye
    // takes one call, with ByeMarker as the opponent.
    auto game = [&](int round, int p, int o, int points) {
        t.scoreSheet.set(round, Opponent, p, o);
        t.scoreSheet.set(round, Points, p, points);
    };
    game(1, 1, 2, 6);
    game(1, 2, 1, 0);
    game(1, 3, 4, 3);
    game(1, 4, 3, 3);
    game(1, 5, ByeMarker, 6);
    game(2, 1, 3, 0);
    game(2, 3, 1, 6);
    // Players 5 and 2 get no entry for round 2, which is how a game without a result looks on the
    // score sheet.
    game(2, 4, ByeMarker, 6);
    t.roundState.currentRound = 2;
    t.roundState.roundsCompleted = 1;
    return t;
}

// Player 5 had the bye in round 1 and player 4 in round 2, so the list does not go by player
// number. The running count comes first and the player's number stands in brackets.
TEST(InquiryTest, ByesIncludeTheRoundBeingPlayed) {
    EXPECT_EQ(ByesUpToNow(inquiryTournament()),
              (Lines{"", " Byes up to now", "", "  1 (  5) Erik Friis", "  2 (  4) Dora Eng"}));
}

TEST(InquiryTest, EmptyListsSayNone) {
    Tournament t = inquiryTournament();
    for (int p = 1; p <= t.playerRecordCount(); ++p) {
        t.player(p).dropOutRound = 0;
        for (int r = 1; r <= 2; ++r) {
            // Opponent 0 takes the place of the bye, so no bye is left in either round.
            if (t.scoreSheet.get(r, Opponent, p) == ByeMarker) t.scoreSheet.set(r, Opponent, p, 0);
        }
    }
    EXPECT_EQ(ByesUpToNow(t), (Lines{"", " Byes up to now", "", " None"}));
    EXPECT_EQ(DropOuts(t), (Lines{"", " Drop-outs", "", " None"}));
}

// Player 2 is listed during round 2 although the drop-out only starts at round 3.
TEST(InquiryTest, DropOutsListDeletedAndDroppedOutPlayersWithoutTheRound) {
    EXPECT_EQ(DropOuts(inquiryTournament()),
              (Lines{"", " Drop-outs", "", "  2 Bo Carlsen", "  6 Frida Gram"}));
}

// The typed 003 finds player 3, yet the title repeats it as typed. Scores are seen from the player
// asked about, so one game reads 0-6 for player 1 and 6-0 for player 3. A deleted player is still
// accepted and has met Nobody.
TEST(InquiryTest, WhoMetWhoListsGamesAndByesWithTheNumberAsTyped) {
    const Tournament t = inquiryTournament();
    const struct {
        const char* typed;
        Lines lines;
    } cases[] = {
        {"1", {"(1) Anna Berg has met:", "", " 1 6-0 (  2) Bo Carlsen", " 2 0-6 (  3) Carl Dahl"}},
        {"003",
         {"(003) Carl Dahl has met:", "", " 1 3-3 (  4) Dora Eng", " 2 6-0 (  1) Anna Berg"}},
        // The table of round 2 has no result yet: only round 1 is listed.
        {"5", {"(5) Erik Friis has met:", "", " 1 6-0 (BYE)"}},
        {"4", {"(4) Dora Eng has met:", "", " 1 3-3 (  3) Carl Dahl", " 2 6-0 (BYE)"}},
        {"6", {"(6) Frida Gram has met:", "", " Nobody"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto lines = WhoMetWho(t, c.typed);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(*lines, c.lines);
    }
}

TEST(InquiryTest, WhoMetWhoRefusesWhatIsNotAPlayerNumber) {
    const Tournament t = inquiryTournament();
    // 0 and 7 lie just outside the six records, 2x has a good number with something behind it, and
    // the last is too large for an int.
    for (const char* typed : {"0", "7", "-1", "abc", "", "2x", "99999999999999"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(WhoMetWho(t, typed).has_value());
    }
}

TEST(InquiryTest, AnOpponentNumberThatIsNoPlayerDoesNotCrash) {
    Tournament t = inquiryTournament();
    // Player 6 has no other games, so this entry is the last line of the answer. The number 500 is
    // shown with an empty name, and the blank before the name remains.
    t.scoreSheet.set(1, Opponent, 6, 500);
    auto lines = WhoMetWho(t, "6");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->back(), " 1 0-0 (500) ");
}

}  // namespace
}  // namespace quorvane
