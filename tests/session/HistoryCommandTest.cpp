/*
 * Checks the lines that tell the user what going back to a kept state of the tournament would
 * lose. Two equal tournaments are built, one as it is now and one as it was kept; a case changes
 * either of them, and the lines from restoreLossLines must match in wording and order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "session/HistoryCommand.h"

namespace quorvane {
namespace {

// Eight players, round 1 completed, round 2 drawn with results at two of its four tables.
Tournament played() {
    Tournament t = test::makeTournament(8);
    test::drawRound(t);
    for (int table = 1; table <= 4; ++table) RecordResult(t, 1, table, 6, 0);
    // Set by hand, since this helper runs no recount, and before the second draw so that it is
    // round 2 that gets drawn.
    t.roundState.roundsCompleted = 1;
    test::drawRound(t);
    // Tables 3 and 4 stay open, which is why the cases below count two tables with results.
    RecordResult(t, 2, 1, 3, 3);
    RecordResult(t, 2, 2, 0, 6);
    return t;
}

TEST(HistoryCommand, TheQuestionNamesEveryLossOfGoingBack) {
    struct Case {
        const char* what;
        // A loss can come from either side: something added to now, or something taken out of
        // kept.
        std::function<void(Tournament& now, Tournament& kept)> change;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the same state",
         [](Tournament&, Tournament&) {},
         {"Nothing will be lost: the tournament is as it was kept"}},
        {"back to before round 2's results",
         [](Tournament&, Tournament& kept) {
             for (int table = 1; table <= 2; ++table) {
                 kept.matchTable.set(2, ResultA, table, 0);
                 kept.matchTable.set(2, ResultB, table, 0);
             }
         },
         {"Results of 2 tables in round 2 will be lost"}},
        {"a result that differs",
         [](Tournament&, Tournament& kept) { RecordResult(kept, 2, 1, 6, 0); },
         {"Results of 1 table in round 2 will be lost"}},
        {"back to before the draw of round 2",
         [](Tournament&, Tournament& kept) {
             kept.ClearRound(2);
             kept.roundState.currentRound = 1;
         },
         {"The draw of round 2 will be lost", "Results of 2 tables in round 2 will be lost"}},
        {"another draw of round 2",
         [](Tournament&, Tournament& kept) {
             kept.ClearRound(2);
             kept.roundState.currentRound = 1;
             test::drawRound(kept);
             // Tables 3 and 4 have no results, so exchanging their first players makes the draws
             // differ without touching a table whose results are counted.
             std::swap(kept.matchTable.at(2, PlayerA, 3), kept.matchTable.at(2, PlayerA, 4));
         },
         {"The draw of round 2 will be replaced by the one kept",
          "Results of 2 tables in round 2 will be lost"}},
        {"players deleted, re-entered, changed and enrolled since",
         [](Tournament& now, Tournament& kept) {
             now.player(3).dropOutRound = 2;
             // Player 5 is out in the kept state and active now, which reads as a re-entry since
             // then.
             kept.player(5).dropOutRound = 1;
             now.player(6).name = "Player Six";
             for (int p = 9; p <= 10; ++p) now.players.push_back({p, "New", 0, 0, 0, ""});
         },
         {"The deletion of player 3 will be undone", "The re-entry of player 5 will be undone",
          "Changes to player 6 will be lost", "2 players enrolled since will be lost"}},
        {"the setup changed since",
         [](Tournament& now, Tournament&) { now.setup.name = "Autumn Open"; },
         {"Changes to the setup will be lost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both come from the same helper and must be equal before the change; the first case fails
        // if they are not.
        Tournament now = played();
        Tournament kept = played();
        c.change(now, kept);
        EXPECT_EQ(restoreLossLines(now, kept), c.lines);
    }
}

}  // namespace
}  // namespace quorvane
