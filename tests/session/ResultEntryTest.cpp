/*
 * Checks the logic behind the result window: which names a typed table shows, what Enter does with
 * the typed boxes, and how the list of matches is written. The boxes arrive as raw text in
 * ResultEntryFields, and tableNamesFor and decideEnter check them against the tournament,
 * answering with the box that should get the focus when something is wrong. Most tests start from
 * a tournament with one completed round and a second one drawn, because an entry can also correct
 * an earlier round. The two rounds may have different numbers of tables, and several cases rest on
 * that difference.
 */
#include <gtest/gtest.h>

#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "session/ResultEntry.h"

namespace quorvane {
namespace {

using test::drawRound;
using test::makeTournament;
using test::Scoring;

// Fills the boxes as they would be typed. An earlierRound that is left out means the current
// round; an empty string means that an earlier round was asked for but its number is still
// missing, which is an error of its own.
ResultEntryFields fields(std::string table, std::string first = "", std::string second = "",
                         std::optional<std::string> earlierRound = std::nullopt) {
    ResultEntryFields f;
    f.table = std::move(table);
    f.first = std::move(first);
    f.second = std::move(second);
    if (earlierRound) {
        f.previousRound = true;
        f.round = *earlierRound;
    }
    return f;
}

// 26 players: tables 1..13; round 1 completed, round 2 drawn with 12 tables only.
Tournament twoRounds(Scoring scoring = Scoring::ThreeOneZero) {
    // The steps must stay in this order: round 1 gets all its results and is counted as completed
    // before round 2 is drawn. Table 13 then exists in round 1 but not in round 2.
    Tournament t = makeTournament(26, scoring);
    drawRound(t);
    for (int table = 1; table <= 13; ++table) RecordResult(t, 1, table, 3, 3);
    t.roundState.roundsCompleted = 1;
    drawRound(t, 12);
    return t;
}

// The names are looked up after each digit, so on the way to table 12 the names of table 1 appear
// first. In round 2 table t seats player 2t first and 2t - 1 second: table 12 has players 24 and
// 23.
TEST(TableNames, FollowTheTableTypedDigitByDigit) {
    Tournament t = twoRounds();
    TableNames one = tableNamesFor(t, fields("1"));
    ASSERT_TRUE(one.shown);
    EXPECT_EQ(one.first, "Player 2");
    EXPECT_EQ(one.second, "Player 1");
    TableNames twelve = tableNamesFor(t, fields("12"));
    ASSERT_TRUE(twelve.shown);
    EXPECT_EQ(twelve.first, "Player 24");
    EXPECT_EQ(twelve.second, "Player 23");
}

TEST(TableNames, AreTakenFromTheEarlierRoundAndNeedIt) {
    Tournament t = twoRounds();
    TableNames earlier = tableNamesFor(t, fields("12", "", "", "1"));
    ASSERT_TRUE(earlier.shown);
    // Round 1 seats the same pair the other way round, so player 23 in first place proves that the
    // names come from round 1 and not from the current round.
    EXPECT_EQ(earlier.first, "Player 23");

    // Table 13 was played in round 1, yet it is refused even when round 1 is asked for, because
    // the table must also be drawn in the current round. Table 14 lies above 26 / 2 = 13 and can
    // exist in no round.
    struct Case {
        const char* why;
        ResultEntryFields f;
        EntryBox focus;
    } cases[] = {
        {"table 13 is not drawn in the current round", fields("13", "", "", "1"), EntryBox::Table},
        {"above Int(N / 2)", fields("14"), EntryBox::Table},
        {"table 0", fields("0"), EntryBox::Table},
        {"not a number", fields("1a"), EntryBox::Table},
        {"empty", fields(""), EntryBox::Table},
        {"earlier round missing", fields("3", "", "", ""), EntryBox::Round},
        {"earlier round is the current one", fields("3", "", "", "2"), EntryBox::Round},
        {"earlier round 0", fields("3", "", "", "0"), EntryBox::Round},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TableNames names = tableNamesFor(t, c.f);
        EXPECT_FALSE(names.shown);
        EXPECT_EQ(names.focus, c.focus);
        EXPECT_EQ(names.first, "");
    }
}

// The reverse of twoRounds(): round 1 has 12 tables and round 2 has 13. Table 13 passes the check
// against the current round but has no players in round 1, so no names are shown and the focus is
// left where it is.
TEST(TableNames, AnEarlierRoundWithoutTheTableShowsNoNames) {
    Tournament t = makeTournament(26);
    drawRound(t, 12);
    for (int table = 1; table <= 12; ++table) RecordResult(t, 1, table, 3, 3);
    t.roundState.roundsCompleted = 1;
    drawRound(t);
    TableNames names = tableNamesFor(t, fields("13", "", "", "1"));
    EXPECT_FALSE(names.shown);
    EXPECT_EQ(names.focus, EntryBox::None);
}

// Apart from the two that are recorded, each case breaks one rule and has the other boxes filled
// in properly, so the focus shows which check stopped it.
TEST(DecideEnter, MakesTheChecksInOrder) {
    Tournament t = twoRounds();
    ResultEntryFields refusedShown = fields("3", "6", "3");
    // 6-3 is a possible result here, so only this flag can cause the discard: while the warning is
    // shown, Enter clears the pair instead of recording it.
    refusedShown.refusedPairShown = true;
    struct Case {
        const char* why;
        ResultEntryFields f;
        EnterDecision::Action action;
        EntryBox focus;
    } cases[] = {
        {"warning shown", refusedShown, EnterDecision::DiscardRefusedPair, EntryBox::First},
        {"refused pair", fields("3", "2", "1"), EnterDecision::DiscardRefusedPair, EntryBox::First},
        {"earlier round not completed", fields("3", "6", "0", "2"), EnterDecision::Refocus,
         EntryBox::Round},
        {"earlier round not a number", fields("3", "6", "0", "x"), EnterDecision::Refocus,
         EntryBox::Round},
        {"table not drawn now", fields("13", "6", "0"), EnterDecision::Refocus, EntryBox::Table},
        {"table above Int(N / 2)", fields("14", "6", "0"), EnterDecision::Refocus, EntryBox::Table},
        {"first digit missing", fields("3", "", "0"), EnterDecision::Refocus, EntryBox::First},
        {"first not a digit", fields("3", "x", "0"), EnterDecision::Refocus, EntryBox::First},
        {"second digit missing", fields("3", "6", ""), EnterDecision::Refocus, EntryBox::Second},
        {"current round", fields("3", "6", "0"), EnterDecision::Record, EntryBox::None},
        {"earlier round", fields("3", "0", "6", "1"), EnterDecision::Record, EntryBox::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EnterDecision d = decideEnter(t, c.f);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.focus, c.focus);
        // A refocus must come with a reason; for the other actions the text is not checked.
        if (c.action == EnterDecision::Refocus) {
            EXPECT_FALSE(d.reason.empty());
        }
    }
    // An accepted entry carries the boxes as numbers, with the digits in the order typed. Without
    // an earlier round the decision names the current one, here round 2.
    EnterDecision earlier = decideEnter(t, fields("3", "0", "6", "1"));
    EXPECT_EQ(earlier.round, 1);
    EXPECT_EQ(earlier.table, 3);
    EXPECT_EQ(earlier.first, 0);
    EXPECT_EQ(earlier.second, 6);
    EXPECT_EQ(decideEnter(t, fields("3", "6", "0")).round, 2);
}

// The same rounds as in the TableNames test with 12 and then 13 tables. Enter cannot pass over the
// missing table in silence: it gives InvalidTable, an action separate from Refocus, and sends the
// focus to the round box, not to the table box.
TEST(DecideEnter, AnEarlierRoundWithoutTheTableIsAnInvalidTable) {
    Tournament t = makeTournament(26);
    drawRound(t, 12);
    for (int table = 1; table <= 12; ++table) RecordResult(t, 1, table, 3, 3);
    t.roundState.roundsCompleted = 1;
    drawRound(t);
    EnterDecision d = decideEnter(t, fields("13", "3", "0", "1"));
    EXPECT_EQ(d.action, EnterDecision::InvalidTable);
    EXPECT_EQ(d.focus, EntryBox::Round);
}

// The entry itself is fine, so the refusal comes from the setup alone. The advice to run Setup is
// added only when the current round is 1; in round 2 the text ends after its first line.
TEST(DecideEnter, AnUnknownScoringSystemStoresNothing) {
    Tournament t = twoRounds(Scoring::Free);
    t.setup.pointsConversion = 2;
    EXPECT_EQ(decideEnter(t, fields("3", "6", "0")).action, EnterDecision::InvalidSetup);
    EXPECT_EQ(invalidSetupText(t), "System Error. The Setup file is invalid.\n");
    t.roundState.currentRound = 1;
    EXPECT_EQ(invalidSetupText(t),
              "System Error. The Setup file is invalid.\nPlease run Setup from the main menu.");
}

// Table 2 has its result and drops out, so the second line is table 3: an index in the list is not
// a table number, which is why each line carries its table. After Enter the names start one column
// further left than after a change of the check box. The spaces at the end belong to the text.
TEST(ResultList, RemainingResultsLines) {
    Tournament t = makeTournament(6);
    drawRound(t);
    RecordResult(t, 1, 2, 6, 0);
    auto lines = resultListLines(t, 1, true, ListRefill::CheckBoxChange);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].table, 1);
    EXPECT_EQ(lines[0].text, "  1       Player 1 - Player 2               ");
    EXPECT_EQ(lines[1].text, "  3       Player 5 - Player 6               ");
    auto afterEnter = resultListLines(t, 1, true, ListRefill::AfterEnter);
    EXPECT_EQ(afterEnter[0].text, "  1      Player 1 - Player 2               ");
}

// The first digit ends and the second begins at a fixed column, so "10-0" and "0-10" both leave
// the names in column 11. With points conversion 2-0 is listed as 10-0, and 0-0 as 5-5 after Enter
// but as 0-0 after a change of the check box.
TEST(ResultList, AllMatchesLines) {
    struct Case {
        const char* why;
        Scoring scoring;
        int first, second;
        ListRefill refill;
        const char* line;
    } cases[] = {
        {"no result", Scoring::ThreeOneZero, -1, -1, ListRefill::AfterEnter,
         "  2       Player 3 - Player 4"},
        {"6-3", Scoring::ThreeOneZero, 6, 3, ListRefill::AfterEnter,
         "  2  6-3  Player 3 - Player 4"},
        {"0-0", Scoring::ThreeOneZero, 0, 0, ListRefill::AfterEnter,
         "  2  0-0  Player 3 - Player 4"},
        {"0-0 by the check box", Scoring::ThreeOneZero, 0, 0, ListRefill::CheckBoxChange,
         "  2  0-0  Player 3 - Player 4"},
        {"converted 2-0", Scoring::Conversion, 2, 0, ListRefill::AfterEnter,
         "  2 10-0  Player 3 - Player 4"},
        {"converted 0-2", Scoring::Conversion, 0, 2, ListRefill::AfterEnter,
         "  2  0-10 Player 3 - Player 4"},
        {"converted 0-0 after Enter", Scoring::Conversion, 0, 0, ListRefill::AfterEnter,
         "  2  5-5  Player 3 - Player 4"},
        {"converted 0-0 by the check box", Scoring::Conversion, 0, 0, ListRefill::CheckBoxChange,
         "  2  0-0  Player 3 - Player 4"},
        {"free 9-9 is no 0-0", Scoring::Free, 9, 9, ListRefill::AfterEnter,
         "  2  9-9  Player 3 - Player 4"},
        {"free 0-0", Scoring::Free, 0, 0, ListRefill::AfterEnter, "  2  0-0  Player 3 - Player 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Tournament t = makeTournament(6, c.scoring);
        drawRound(t);
        // -1 stands for no result. The test has to be >= 0, since 0-0 is a real result that must
        // be recorded.
        if (c.first >= 0) {
            ASSERT_TRUE(RecordResult(t, 1, 2, c.first, c.second));
        }
        auto lines = resultListLines(t, 1, false, c.refill);
        ASSERT_EQ(lines.size(), 3u);
        // Index 1 is table 2, because the full list has all three tables in order.
        EXPECT_EQ(lines[1].text, c.line);
    }
}

// Nine players could fill four tables, but only three are drawn, and the list follows the draw. A
// round that is not drawn yet gives an empty list and no error.
TEST(ResultList, ListsOnlyTheTablesDrawnInTheRound) {
    Tournament t = makeTournament(9);
    drawRound(t, 3);
    auto lines = resultListLines(t, 1, false, ListRefill::AfterEnter);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].table, 3);
    EXPECT_TRUE(resultListLines(t, 2, false, ListRefill::AfterEnter).empty());
}

// Points conversion adds two lines to the usual two: an empty one as a separator and then the
// note.
TEST(ResultHints, NamePointsConversion) {
    Tournament plain = makeTournament(4);
    EXPECT_EQ(resultEntryHints(plain).size(), 2u);
    Tournament converted = makeTournament(4, Scoring::Conversion);
    auto hints = resultEntryHints(converted);
    ASSERT_EQ(hints.size(), 4u);
    EXPECT_EQ(hints[2], "");
    EXPECT_EQ(hints[3], "Points Conversion is active");
}

}  // namespace
}  // namespace quorvane
