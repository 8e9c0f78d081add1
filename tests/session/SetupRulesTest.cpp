/*
 * Tests the tournament setup form: how its numbered boxes are loaded, toggled, checked and saved,
 * and when the scoring system may still change. The usual path is a fresh Fixture, a form from
 * loadSetupForm, texts typed straight into boxes, then saveSetupForm, after which a test looks at
 * the result, the tournament in memory, the files in the scratch folder and the dialogs shown.
 * Toggles change the form and leave the setup to Save, except for the late change of scoring
 * system, which is written at once. Case tables that need a tournament build a new Fixture for
 * each case, so no case inherits another's state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "session/SetupRules.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// An open tournament of five players in a scratch folder, with 3-1-0 scoring, maximum 10 rounds.
struct Fixture : test::Harness<test::FaultyFileSystem> {
    Tournament t;

    // With an odd number of players the last one has the bye in every round of playRound; several
    // tests below rely on that being player 5.
    explicit Fixture(int players = 5) {
        t.code = "T100";
        // A partner code equal to the tournament's own code counts as no partner, and box 2 then
        // shows "N/A".
        t.roundState.partnerCode = "T100";
        t.setup.name = "Spring Open";
        t.setup.maxRounds = 10;
        // With these at 0, a click to "Yes" fills the boxes with the conversion defaults 10, 8, 2,
        // 7 and 3. The number of rounds, the draw and the bye are not set here: they stay at 8, 1
        // and 6, which many expected values below rest on.
        t.setup.pointsWin20 = t.setup.pointsWin21 = t.setup.pointsLoss12 = 0;
        t.setup.pointsWin10 = t.setup.pointsLoss01 = 0;
        t.session.tournamentLoaded = true;
        t.session.validateResults = true;
        for (int p = 1; p <= players; ++p) {
            PlayerRecord record;
            record.number = p;
            record.name = "Player " + std::to_string(p);
            t.players.push_back(record);
        }
        t.sizeArrays();
        BuildFileNames(t);
    }

    // Pairs the next round (1-2, 3-4, the last player a bye) and, when results is true, enters
    // a win for the first player of every table.
    void playRound(bool results) {
        const int round = ++t.roundState.currentRound;
        const int n = t.playerRecordCount();
        for (int table = 1; table <= n / 2; ++table) {
            const int a = 2 * table - 1, b = 2 * table;
            t.matchTable.set(round, TableNumber, table, table);
            t.matchTable.set(round, PlayerA, table, a);
            t.matchTable.set(round, PlayerB, table, b);
            // Without results the pairing stands in the match table alone, and the paired players
            // have neither Opponent nor Points in the score sheet. This is what "drawn" means in
            // the tests below.
            if (results) {
                // A 2-1 win at 3 points a duel: 2 x 3 = 6 against 1 x 3 = 3.
                t.matchTable.set(round, ResultA, table, 6);
                t.matchTable.set(round, ResultB, table, 3);
                t.scoreSheet.set(round, Opponent, a, b);
                t.scoreSheet.set(round, Points, a, 6);
                t.scoreSheet.set(round, Opponent, b, a);
                t.scoreSheet.set(round, Points, b, 3);
            }
        }
        // The bye is scored as soon as the round is drawn, with or without results. These points
        // must not pass for an entered result when the scoring system is changed.
        if (n % 2 == 1) {
            t.scoreSheet.set(round, Opponent, n, ByeMarker);
            t.scoreSheet.set(round, Points, n, t.setup.pointsBye);
        }
        // A round without results leaves roundsCompleted behind currentRound; that gap is how the
        // tests build a round that is drawn but not finished.
        if (results) {
            ++t.roundState.roundsCompleted;
            if (round == 1) t.closePlayerList();
            ComputeStandings(t);
        }
    }
};

using Edits = std::vector<std::pair<int, std::string>>;

// Types the edits over a freshly loaded form, so a box that is not named keeps what the setup has.
// Of the box numbers, 3 is the name, 4 the rounds, 5 the duels, 11 the bye, and 7 to 10 with 15 to
// 18 are the points.
SetupForm formWith(const Tournament& t, const Edits& edits) {
    SetupForm form = loadSetupForm(t);
    for (const auto& [box, text] : edits) form.box(box) = text;
    return form;
}

// Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and .5 gives 0. The range is
// -32768 to 32767, so 32768 has no value. Apart from blanks around it, the text must be one
// decimal number from end to end: "1e" and "1 2" give nullopt and are not read in part.
TEST(SetupNumbers, AreRoundedAndMustFitSixteenBits) {
    struct Case {
        std::string text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {" 7 ", 7},
        {"+4", 4},
        {"-3", -3},
        {"12.4", 12},
        {"12.5", 12},
        {"13.5", 14},
        {"1e2", 100},
        {".5", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"99999", std::nullopt},
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"&H10", std::nullopt},
        {"1 2", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(boxInteger(c.text), c.value);
    }
}

// The partner code is stored as "b207" and shown in capitals. Row 10 is empty because plain
// scoring has three point rows; with points conversion the same row is the one for a draw.
TEST(SetupForm, ShowsTheSetupRowByRow) {
    Fixture f;
    f.t.roundState.partnerCode = "b207";
    f.t.setup.sanctioned = 1;
    f.t.setup.eventNumber = "EV123";
    f.t.setup.numberSystemName = "DC-Number";
    SetupForm form = loadSetupForm(f.t);
    std::vector<SetupRow> rows = setupRows(form);
    ASSERT_EQ(rows.size(), 15u);
    std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"Tournament Code", {"T100"}},
        {"Tournament Code 2", {"B207"}},
        {"Tournament Name", {"Spring Open"}},
        {"Number of rounds (max 10)", {"8"}},
        {"Max duels per match", {"3"}},
        {"Points Conversion", {"No"}},
        {"Points for won duel", {"3"}},
        {"Points for a draw", {"1"}},
        {"Points for lost duel", {"0"}},
        {"", {}},
        {"Points for bye", {"6"}},
        {"Rated Tournament", {"No"}},
        {"Sanctioned Tournament", {"Yes"}},
        {"Event Number", {"EV123"}},
        {"Name of number system ", {"DC-Number"}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(rows[i].label, expected[i].first);
        EXPECT_EQ(rows[i].values, expected[i].second);
    }
    f.t.roundState.partnerCode = "T100";
    f.t.setup.sanctioned = 0;
    form = loadSetupForm(f.t);
    EXPECT_EQ(form.box(2), "N/A");
    EXPECT_EQ(form.box(14), "N/A");
    EXPECT_EQ(form.box(19), "N/A");
}

// Sanctioning replaces "N/A" by an empty event number and the number system "DC-Number", and moves
// the focus to box 14. Switching it off puts "N/A" over whatever was typed, so "EV9" is lost, and
// the focus goes back to 0.
TEST(SetupToggles, RatedAndSanctioned) {
    Fixture f;
    SetupForm form = loadSetupForm(f.t);
    toggleRated(form);
    EXPECT_EQ(form.box(12), "Yes");
    toggleRated(form);
    EXPECT_EQ(form.box(12), "No");

    toggleSanctioned(form);
    EXPECT_EQ(form.box(13), "Yes");
    EXPECT_EQ(form.box(14), "");
    EXPECT_EQ(form.box(19), "DC-Number");
    EXPECT_EQ(form.focus, 14);
    form.box(14) = "EV9";
    toggleSanctioned(form);
    EXPECT_EQ(form.box(13), "No");
    EXPECT_EQ(form.box(14), "N/A");
    EXPECT_EQ(form.box(19), "N/A");
    EXPECT_EQ(form.focus, 0);
}

// One row of a save table. stopBox is compared only when kind is Stopped and check runs only when
// it is not, so the one that does not apply is 0 or nullptr.
struct SaveCase {
    const char* what;
    bool conversion;  // the points conversion box clicked to "Yes" first
    Edits edits;
    SetupSaveResult::Kind kind;
    int stopBox;
    std::function<void(const TournamentSetup&)> check;
};

// Runs each case on a tournament of its own: complete the rounds, load the form, click the
// conversion if asked, type the edits, save, compare. A failed ASSERT returns from this function,
// so it ends the remaining cases of the call but not the test that made it.
void runSaveCases(const std::vector<SaveCase>& cases, int completedRounds = 0) {
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        for (int r = 0; r < completedRounds; ++r) f.playRound(true);
        SetupForm form = loadSetupForm(f.t);
        // The click refills the point boxes, so it has to come before the edits or it would
        // overwrite them. It is refused once a round is completed, so conversion cases go with
        // completedRounds 0.
        if (c.conversion) {
            ASSERT_EQ(clickPointsConversion(form, f.t, f.services), ConversionClick::Toggled);
        }
        for (const auto& [box, text] : c.edits) form.box(box) = text;
        const TournamentSetup before = f.t.setup;
        SetupSaveResult result = saveSetupForm(form, f.t, f.services);
        EXPECT_EQ(result.kind, c.kind);
        if (c.kind == SetupSaveResult::Stopped) {
            EXPECT_EQ(result.box, c.stopBox);
            // Nothing is half applied and nothing written.
            EXPECT_EQ(setupFileText(f.t.setup), setupFileText(before));
            EXPECT_FALSE(f.dir.exists("T100fast.dat"));
        } else {
            EXPECT_EQ(f.dir.read("T100fast.dat"), setupFileText(f.t.setup));
            if (c.check) c.check(f.t.setup);
        }
    }
}

constexpr auto Saved = SetupSaveResult::Saved;
constexpr auto Stopped = SetupSaveResult::Stopped;

// A number of rounds that cannot be used does not stop the save; the setup just keeps its 8.
// Rounding comes first, so 6.6 is taken as 7. The lower bound rises with play: after 4 completed
// rounds 3 is ignored and 4 is accepted.
TEST(SetupSave, NumberOfRoundsStaysWithinItsBounds) {
    auto rounds = [](int expected) {
        return [expected](const TournamentSetup& s) { EXPECT_EQ(s.rounds, expected); };
    };
    runSaveCases({
        {"above the maximum", false, {{4, "12"}}, Saved, 0, rounds(8)},
        {"the maximum", false, {{4, "10"}}, Saved, 0, rounds(10)},
        {"zero", false, {{4, "0"}}, Saved, 0, rounds(8)},
        {"rounded", false, {{4, "6.6"}}, Saved, 0, rounds(7)},
        {"not a number", false, {{4, "x"}}, Saved, 0, rounds(8)},
        {"beyond 16 bits", false, {{4, "70000"}}, Saved, 0, rounds(8)},
    });
    runSaveCases(
        {
            {"below the completed rounds", false, {{4, "3"}}, Saved, 0, rounds(8)},
            {"the completed rounds", false, {{4, "4"}}, Saved, 0, rounds(4)},
        },
        4);
}

// Bad values are treated in two ways: numbers that break a rule still save and end at 3-1-0, while
// text that is no 16-bit number stops the save at its box. Won must be above draw and draw above
// lost. The duels count too: 3 x 4 = 12 is 10 or more and falls back, but 2 x 4 = 8 is below it
// and 4-2-1 is taken.
TEST(SetupSave, PlainPoints) {
    auto points = [](int won, int draw, int lost) {
        return [=](const TournamentSetup& s) {
            EXPECT_EQ(s.pointsWonDuel, won);
            EXPECT_EQ(s.pointsDraw, draw);
            EXPECT_EQ(s.pointsLostDuel, lost);
        };
    };
    runSaveCases({
        {"the defaults", false, {}, Saved, 0, points(3, 1, 0)},
        {"3 x 4 is 10 or more", false, {{7, "4"}}, Saved, 0, points(3, 1, 0)},
        {"2 duels x 4", false, {{5, "2"}, {7, "4"}, {8, "2"}, {9, "1"}}, Saved, 0, points(4, 2, 1)},
        {"won 2", false, {{7, "2"}}, Saved, 0, points(2, 1, 0)},
        {"draw equal to won", false, {{8, "3"}}, Saved, 0, points(3, 1, 0)},
        {"draw of 0", false, {{8, "0"}}, Saved, 0, points(3, 1, 0)},
        {"lost equal to draw", false, {{9, "1"}}, Saved, 0, points(3, 1, 0)},
        {"won not a number", false, {{7, "x"}}, Stopped, 7, nullptr},
        {"won beyond 16 bits", false, {{7, "99999"}}, Stopped, 7, nullptr},
        {"draw empty", false, {{8, ""}}, Stopped, 8, nullptr},
        {"lost not a number", false, {{9, "-"}}, Stopped, 9, nullptr},
    });
}

// With conversion a broken rule stops the save, where plain points would fall back. Box 7 is the
// 2-0 win, 8 the 2-1 win and 16 its loser, 9 the 1-0 win and 17 its loser, 10 the draw. Box 16
// must equal box 7 minus box 8: 10 - 8 = 2 by default and 20 - 12 = 8 in the second case.
TEST(SetupSave, ConversionPoints) {
    auto conversion = [](std::vector<int> expected) {
        return [=](const TournamentSetup& s) {
            EXPECT_EQ(s.pointsConversion, 1);
            EXPECT_EQ((std::vector<int>{s.pointsWin20, s.pointsWin21, s.pointsLoss12, s.pointsWin10,
                                        s.pointsLoss01, s.pointsDraw}),
                      expected);
        };
    };
    // The box reported is that of the first check to fail. With 21 or 0 in box 7 the value in box
    // 16 no longer fits either, yet the save stops at 7. The case with 10 in box 8 sets box 16 to
    // 10 - 10 = 0, so the difference holds and only the order of boxes 7 and 8 is wrong.
    runSaveCases({
        {"the defaults", true, {}, Saved, 0, conversion({10, 8, 2, 7, 3, 5})},
        {"draw of 5 with 1-0 = 10",
         true,
         {{7, "20"}, {8, "12"}, {16, "8"}, {9, "10"}, {17, "3"}, {10, "5"}},
         Saved,
         0,
         conversion({20, 12, 8, 10, 3, 5})},
        {"2-1 loser must be 2-0 minus 2-1", true, {{16, "3"}}, Stopped, 16, nullptr},
        {"2-0 above 20", true, {{7, "21"}}, Stopped, 7, nullptr},
        {"2-0 of 0", true, {{7, "0"}}, Stopped, 7, nullptr},
        {"2-1 not below 2-0", true, {{8, "10"}, {16, "0"}}, Stopped, 8, nullptr},
        {"1-0 not below 2-1", true, {{9, "8"}}, Stopped, 9, nullptr},
        {"1-0 loser not below 1-0", true, {{17, "7"}}, Stopped, 17, nullptr},
        {"negative 1-0 loser", true, {{17, "-1"}}, Stopped, 17, nullptr},
        {"draw of 7 with 1-0 = 7", true, {{10, "7"}}, Stopped, 10, nullptr},
        {"draw empty", true, {{10, ""}}, Stopped, 10, nullptr},
    });
}

// Boxes 3 and 4 hold good values, yet neither reaches the setup when box 8 fails: the form has to
// pass as a whole before anything is applied. A stop at box 9 still gives its number in the
// result, but moveFocus is false and form.focus stays at 0.
TEST(SetupSave, StoppingAtABoxMovesTheFocusExceptForTheThirdPointBox) {
    Fixture f;
    SetupForm form = formWith(f.t, {{3, "New name"}, {4, "9"}, {8, "x"}});
    SetupSaveResult result = saveSetupForm(form, f.t, f.services);
    EXPECT_EQ(result.kind, Stopped);
    EXPECT_EQ(form.focus, 8);
    EXPECT_EQ(f.t.setup.name, "Spring Open");
    EXPECT_EQ(f.t.setup.rounds, 8);

    form = formWith(f.t, {{9, "x"}});
    result = saveSetupForm(form, f.t, f.services);
    EXPECT_EQ(result.kind, Stopped);
    EXPECT_EQ(result.box, 9);
    EXPECT_FALSE(result.moveFocus);
    EXPECT_EQ(form.focus, 0);
}

// In plain scoring the limit is 3 duels x 3 points = 9, and a bye above it leaves 6. With
// conversion the limit is the 2-0 win, and a larger bye is cut to it: 9 becomes 8. The other
// points of that case are lowered to keep their own rules, 8 > 6 > 5 > 3 and 8 - 6 = 2.
TEST(SetupSave, ByePoints) {
    auto bye = [](int expected) {
        return [expected](const TournamentSetup& s) { EXPECT_EQ(s.pointsBye, expected); };
    };
    runSaveCases({
        {"a clean match win", false, {{11, "9"}}, Saved, 0, bye(9)},
        {"above a clean match win", false, {{11, "10"}}, Saved, 0, bye(6)},
        {"zero", false, {{11, "0"}}, Saved, 0, bye(6)},
        {"not a number", false, {{11, "x"}}, Saved, 0, bye(6)},
        {"cut to the 2-0 win",
         true,
         {{7, "8"}, {8, "6"}, {16, "2"}, {9, "5"}, {17, "3"}, {10, "4"}, {11, "9"}},
         Saved,
         0,
         bye(8)},
    });
}

// Player 5 has three completed byes of 6. Each becomes 9, so the total must rise by 3 x 3 = 9,
// which also shows that the standings were computed again. The bye of round 4 keeps its 6 because
// that round is not completed.
TEST(SetupSave, NewByePointsRewriteTheByesOfCompletedRounds) {
    Fixture f;
    for (int r = 0; r < 3; ++r) f.playRound(true);
    f.playRound(false);  // round 4 drawn, its bye at the old value
    auto totalOf = [&](int player) {
        for (int rank = 1; rank <= f.t.standings.size(); ++rank) {
            if (f.t.standings.at(rank).playerNumber == player) return f.t.standings.at(rank).points;
        }
        return -1;
    };
    const int before = totalOf(5);
    SetupForm form = formWith(f.t, {{11, "9"}});
    SetupSaveResult result = saveSetupForm(form, f.t, f.services);
    ASSERT_EQ(result.kind, Saved);
    EXPECT_TRUE(result.byesRewritten);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(f.t.scoreSheet.get(r, Points, 5), 9) << r;
    EXPECT_EQ(f.t.scoreSheet.get(4, Points, 5), 6);
    EXPECT_EQ(totalOf(5), before + 9);
    EXPECT_EQ(f.dir.read("T100skem.dat"), scoreSheetFileText(f.t));
    EXPECT_EQ(f.dir.read("T100fast.dat"), setupFileText(f.t.setup));

    // The same value again rewrites nothing.
    test::TempDir other;
    // The first folder already has a score sheet file. In a new, empty one, its absence proves
    // that the second save did not write it.
    f.services.workDir = other.path();
    form = loadSetupForm(f.t);
    ASSERT_EQ(saveSetupForm(form, f.t, f.services).kind, Saved);
    EXPECT_FALSE(other.exists("T100skem.dat"));
}

// The new bye points would also change the two completed rounds, so setup and score sheet are both
// at stake. After the failed write each must hold its old values in memory, and the user must have
// been told.
TEST(SetupSave, AFailedWriteChangesNothing) {
    Fixture f;
    for (int r = 0; r < 2; ++r) f.playRound(true);
    f.fs.failing = true;
    SetupForm form = formWith(f.t, {{3, "Renamed"}, {11, "9"}});
    SetupSaveResult result = saveSetupForm(form, f.t, f.services);
    EXPECT_EQ(result.kind, SetupSaveResult::WriteFailed);
    EXPECT_EQ(f.t.setup.name, "Spring Open");
    EXPECT_EQ(f.t.setup.pointsBye, 6);
    EXPECT_EQ(f.t.scoreSheet.get(1, Points, 5), 6);
    ASSERT_FALSE(f.dialogs.shown().empty());
    EXPECT_EQ(f.dialogs.shown().back().icon, Icon::Critical);
}

// After a completed round the save still succeeds but leaves the rated flag as it was, so the
// result kind alone does not tell whether the box was taken over.
TEST(SetupSave, RatedOnlyWhileNoRoundIsCompleted) {
    for (int completed : {0, 1}) {
        SCOPED_TRACE(completed);
        Fixture f;
        for (int r = 0; r < completed; ++r) f.playRound(true);
        SetupForm form = loadSetupForm(f.t);
        toggleRated(form);
        ASSERT_EQ(saveSetupForm(form, f.t, f.services).kind, Saved);
        EXPECT_EQ(f.t.setup.rated, completed == 0 ? 1 : 0);
    }
}

// One form goes through several saves here, each building on the last. Saving as not sanctioned
// stores blanks for the event number and an empty number system name, but the form shows blanks in
// both boxes.
TEST(SetupSave, SanctionedStatus) {
    Fixture f;
    f.t.setup.sanctioned = 1;
    f.t.setup.eventNumber = "EV123";
    f.t.setup.numberSystemName = "WPN";
    SetupForm form = loadSetupForm(f.t);
    toggleSanctioned(form);
    ASSERT_EQ(saveSetupForm(form, f.t, f.services).kind, Saved);
    EXPECT_EQ(f.t.setup.sanctioned, 0);
    EXPECT_EQ(f.t.setup.eventNumber, "          ");
    EXPECT_EQ(f.t.setup.numberSystemName, "");
    EXPECT_EQ(form.box(14), "          ");
    EXPECT_EQ(form.box(19), "          ");

    toggleSanctioned(form);  // blanks are not "N/A": the event box keeps them
    EXPECT_EQ(form.box(14), "          ");
    form.box(14) = "EV9";
    form.box(19) = "DC-Number";
    ASSERT_EQ(saveSetupForm(form, f.t, f.services).kind, Saved);
    EXPECT_EQ(f.t.setup.sanctioned, 1);
    EXPECT_EQ(f.t.setup.eventNumber, "EV9");
    EXPECT_EQ(f.t.setup.numberSystemName, "DC-Number");

    // A double quote cannot be stored in the setup file.
    form.box(14) = "EV\"9";
    SetupSaveResult result = saveSetupForm(form, f.t, f.services);
    EXPECT_EQ(result.kind, Stopped);
    EXPECT_EQ(result.box, 14);
}

TEST(SetupSave, ValidateResultsOnlyForPlainThreeOneZeroBestOfThree) {
    struct Case {
        const char* what;
        bool conversion;
        Edits edits;
        bool validate;
    } cases[] = {
        {"3-1-0 of 3 duels", false, {}, true},
        {"2 duels", false, {{5, "2"}}, false},
        {"won 2", false, {{7, "2"}}, false},
        {"conversion", true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Starts from the opposite of what is expected, so a save that left the flag alone would
        // fail.
        f.t.session.validateResults = !c.validate;
        SetupForm form = loadSetupForm(f.t);
        if (c.conversion) clickPointsConversion(form, f.t, f.services);
        for (const auto& [box, text] : c.edits) form.box(box) = text;
        ASSERT_EQ(saveSetupForm(form, f.t, f.services).kind, Saved);
        EXPECT_EQ(f.t.session.validateResults, c.validate);
    }
}

// The boxes pair winner and loser, each pair sharing 10 points: 7 with 15 (10 and 0), 8 with 16 (8
// and 2), 9 with 17 (7 and 3), 10 with 18 (5 and 5). The click back to "No" puts the plain 3, 1
// and 0 in boxes 7 to 9 again.
TEST(ScoringSystemClick, TogglesTheBoxesAndRedrawsTheLabels) {
    Fixture f;
    SetupForm form = loadSetupForm(f.t);
    ASSERT_EQ(clickPointsConversion(form, f.t, f.services), ConversionClick::Toggled);
    EXPECT_EQ(form.box(6), "Yes");
    EXPECT_TRUE(form.conversionBoxesShown);
    EXPECT_EQ((std::vector<std::string>{form.box(7), form.box(8), form.box(9), form.box(10),
                                        form.box(15), form.box(16), form.box(17), form.box(18)}),
              (std::vector<std::string>{"10", "8", "7", "5", "0", "2", "3", "5"}));
    EXPECT_EQ(form.label[7], "Points for win 2-0");
    EXPECT_EQ(form.label[10], "Points for a draw");
    EXPECT_EQ(form.label[13], "DC Sanctioned Tournament");
    EXPECT_EQ(form.label[14], "DC Event Number");
    EXPECT_EQ(form.label[15], "");
    EXPECT_EQ(f.t.setup.pointsConversion, 0);  // only Save applies it

    ASSERT_EQ(clickPointsConversion(form, f.t, f.services), ConversionClick::Toggled);
    EXPECT_EQ(form.box(6), "No");
    EXPECT_FALSE(form.conversionBoxesShown);
    EXPECT_EQ((std::vector<std::string>{form.box(7), form.box(8), form.box(9)}),
              (std::vector<std::string>{"3", "1", "0"}));
    EXPECT_EQ(form.label[7], "Points for won duel");
    EXPECT_EQ(form.label[10], "");
    EXPECT_TRUE(f.dialogs.shown().empty());
    EXPECT_FALSE(f.dir.exists("T100fast.dat"));
}

// A drawn round is no hindrance while no result is entered. The points player 5 already has for
// the bye do not count as one, so no question is asked.
TEST(ScoringSystemClick, RoundOneDrawnWithoutResultsStillChanges) {
    Fixture f;
    f.playRound(false);
    SetupForm form = loadSetupForm(f.t);
    EXPECT_EQ(clickPointsConversion(form, f.t, f.services), ConversionClick::Toggled);
    EXPECT_TRUE(f.dialogs.shown().empty());
}

// One completed round is enough for a refusal, whether or not round 2 is drawn. No question is
// asked, and the form must come out exactly as it went in.
TEST(ScoringSystemClick, IsRefusedOnceTheTournamentHasProgressed) {
    struct Case {
        const char* what;
        int completed;
        bool drawNext;
    } cases[] = {{"round 1 completed", 1, false}, {"round 2 drawn", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        for (int r = 0; r < c.completed; ++r) f.playRound(true);
        if (c.drawNext) f.playRound(false);
        SetupForm form = loadSetupForm(f.t);
        const SetupForm before = form;
        EXPECT_EQ(clickPointsConversion(form, f.t, f.services), ConversionClick::Refused);
        EXPECT_EQ(form.text, before.text);
        EXPECT_EQ(form.label, before.label);
        ASSERT_EQ(f.dialogs.shown().size(), 1u);
        EXPECT_EQ(f.dialogs.shown()[0].text, "You can't change the scoring system now");
        EXPECT_EQ(f.dialogs.beeps(), 1);
    }
}

// Round 1 drawn with a result at table 1 only; player 5 has the bye.
void prepareLateChange(Fixture& f) {
    // The round stays uncompleted, with table 2 still open. In this state the click asks first;
    // without the result it would toggle, and with a completed round it would refuse.
    f.playRound(false);
    f.t.matchTable.set(1, ResultA, 1, 6);
    f.t.matchTable.set(1, ResultB, 1, 3);
    f.t.scoreSheet.set(1, Opponent, 1, 2);
    f.t.scoreSheet.set(1, Points, 1, 6);
    f.t.scoreSheet.set(1, Opponent, 2, 1);
    f.t.scoreSheet.set(1, Points, 2, 3);
}

TEST(ScoringSystemClick, LateChangeDeletesRoundOnesResultsAfterOk) {
    Fixture f;
    prepareLateChange(f);
    BuildFileNames(f.t);
    // Queued beforehand, because the question is shown and answered inside clickPointsConversion.
    f.dialogs.answerNext(Button::Ok);
    SetupForm form = loadSetupForm(f.t);
    EXPECT_EQ(clickPointsConversion(form, f.t, f.services), ConversionClick::LateChange);
    ASSERT_EQ(f.dialogs.shown().size(), 2u);
    const ShownBox& question = f.dialogs.shown()[0];
    EXPECT_EQ(question.title, "Late change of scoring system");
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, Buttons::OkCancel);
    EXPECT_EQ(question.text,
              "Match results have been entered for round 1\n"
              "The only way to change the scoring system now\n"
              "is to delete the results entered.\n\nDo you accept ?");
    EXPECT_EQ(f.dialogs.shown()[1].text, "OK, match results for round 1 have been deleted");
    EXPECT_EQ(f.dialogs.beeps(), 1);

    // Only the entered results go. The draw stays, as the table number shows, and so do the 6
    // points of player 5, which come from the bye.
    EXPECT_EQ(f.t.matchTable.get(1, ResultA, 1), 0);
    EXPECT_EQ(f.t.matchTable.get(1, ResultB, 1), 0);
    EXPECT_EQ(f.t.matchTable.get(1, TableNumber, 1), 1);
    EXPECT_EQ(f.t.scoreSheet.get(1, Points, 1), 0);
    EXPECT_EQ(f.t.scoreSheet.get(1, Points, 2), 0);
    EXPECT_EQ(f.t.scoreSheet.get(1, Points, 5), 6);
    // Saved at once, with the point values the setup had.
    EXPECT_EQ(f.t.setup.pointsConversion, 1);
    // Setup and form differ at this point: the setup has the new system with its old values, such
    // as a draw of 1, while the form offers the conversion defaults, such as 10 in box 7.
    EXPECT_EQ(f.t.setup.pointsDraw, 1);
    EXPECT_EQ(f.dir.read("T100fast.dat"), setupFileText(f.t.setup));
    EXPECT_EQ(f.dir.read("T100kamp.dat"), matchTableFileText(f.t));
    EXPECT_EQ(f.dir.read("T100skem.dat"), scoreSheetFileText(f.t));
    EXPECT_EQ(form.box(6), "Yes");
    EXPECT_EQ(form.box(7), "10");
    EXPECT_FALSE(f.t.session.validateResults);

    // The results are gone: a second click toggles without asking.
    f.dialogs.clearShown();
    EXPECT_EQ(clickPointsConversion(form, f.t, f.services), ConversionClick::Toggled);
    EXPECT_TRUE(f.dialogs.shown().empty());
}

TEST(ScoringSystemClick, LateChangeCancelledOrUnsavedChangesNothing) {
    // Both ways out must leave the same state. In the failing one Ok has already been given, so
    // the results must still be there in memory although their deletion was accepted.
    for (bool failWrite : {false, true}) {
        SCOPED_TRACE(failWrite ? "write fails" : "cancelled");
        Fixture f;
        prepareLateChange(f);
        const Tournament before = f.t;
        if (failWrite) {
            f.fs.failing = true;
            f.dialogs.answerNext(Button::Ok);
        } else {
            f.dialogs.answerNext(Button::Cancel);
        }
        SetupForm form = loadSetupForm(f.t);
        EXPECT_EQ(clickPointsConversion(form, f.t, f.services),
                  failWrite ? ConversionClick::SaveFailed : ConversionClick::Cancelled);
        EXPECT_EQ(form.box(6), "No");
        EXPECT_EQ(f.t.setup.pointsConversion, 0);
        EXPECT_EQ(matchTableFileText(f.t), matchTableFileText(before));
        EXPECT_EQ(scoreSheetFileText(f.t), scoreSheetFileText(before));
        EXPECT_FALSE(f.dir.exists("T100fast.dat"));
        EXPECT_FALSE(f.dialogs.busy());
    }
}

TEST(SetupSave, ChecksAgainThatTheScoringSystemMayStillChange) {
    // The box was clicked while the change was allowed; by Save the tournament may have moved
    // on from the main window.
    struct Case {
        const char* what;
        // Runs between the click and the save and works on the tournament alone, so the open form
        // knows nothing of it.
        std::function<void(Fixture&)> progress;
        bool refused;
    } cases[] = {
        {"nothing drawn", [](Fixture&) {}, false},
        {"round 1 drawn without results", [](Fixture& f) { f.playRound(false); }, false},
        {"round 1 drawn with a result", [](Fixture& f) { prepareLateChange(f); }, true},
        {"round 1 completed", [](Fixture& f) { f.playRound(true); }, true},
        {"round 2 drawn",
         [](Fixture& f) {
             f.playRound(true);
             f.playRound(false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        SetupForm form = loadSetupForm(f.t);
        ASSERT_EQ(clickPointsConversion(form, f.t, f.services), ConversionClick::Toggled);
        c.progress(f);
        const Tournament before = f.t;
        form.box(3) = "Autumn Open";
        // Cleared so that the boxes counted below come from the save alone.
        f.dialogs.clearShown();
        SetupSaveResult result = saveSetupForm(form, f.t, f.services);
        // A result in round 1 is refused here, although a click in the same state would offer to
        // delete it: Save has no late change of its own.
        if (c.refused) {
            EXPECT_EQ(result.kind, SetupSaveResult::Refused);
            ASSERT_EQ(f.dialogs.shown().size(), 1u);
            EXPECT_EQ(f.dialogs.shown()[0].text, "You can't change the scoring system now");
            EXPECT_EQ(f.dialogs.beeps(), 1);
            EXPECT_EQ(setupFileText(f.t.setup), setupFileText(before.setup));
            EXPECT_EQ(matchTableFileText(f.t), matchTableFileText(before));
            EXPECT_EQ(scoreSheetFileText(f.t), scoreSheetFileText(before));
            EXPECT_FALSE(f.dir.exists("T100fast.dat"));
            // The boxes show the system kept; Save then takes the other boxes.
            EXPECT_EQ(form.box(6), "No");
            EXPECT_EQ(form.box(7), "3");
            EXPECT_FALSE(form.conversionBoxesShown);
            EXPECT_EQ(form.label[7], "Points for won duel");
            f.dialogs.clearShown();
            EXPECT_EQ(saveSetupForm(form, f.t, f.services).kind, SetupSaveResult::Saved);
            EXPECT_EQ(f.t.setup.pointsConversion, 0);
            EXPECT_EQ(f.t.setup.name, "Autumn Open");
            EXPECT_EQ(matchTableFileText(f.t), matchTableFileText(before));
            EXPECT_TRUE(f.dialogs.shown().empty());
        } else {
            EXPECT_EQ(result.kind, SetupSaveResult::Saved);
            EXPECT_EQ(f.t.setup.pointsConversion, 1);
            EXPECT_EQ(f.t.setup.name, "Autumn Open");
            EXPECT_TRUE(f.dialogs.shown().empty());
        }
    }
}

}  // namespace
}  // namespace quorvane
