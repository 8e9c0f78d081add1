/*
 * Sets the two fields that choose the scoring, session.validateResults and setup.pointsConversion,
 * and compares the text acceptedResultsText returns with the expected line, character for
 * character.
 */
#include <gtest/gtest.h>

#include "results/Results.h"

namespace quorvane {
namespace {

// The line of the result window states what IsValidResult takes under each scoring.
TEST(AcceptedResults, TheLineNamesThePairsTheScoringTakes) {
    struct Case {
        const char* what;
        bool validate;
        int conversion;
        const char* line;
    };
    const Case cases[] = {
        {"3-1-0 over three duels", true, 0,
         "Win 3-0, 4-1, 5-2, 6-0, 6-3, 7-1 or 9-0, draw 1-1, 2-2, 3-3 or 4-4, both lost 0-0"},
        {"points conversion", false, 1, "Duels won: win 1-0, 2-0 or 2-1, draw 1-1 or 0-0"},
        {"any other scoring", false, 0,
         "Any two digits: the first player's points, then the second's; both lost 0-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Tournament for each case keeps one case's settings out of the next; fields not set
        // here keep their defaults.
        Tournament t;
        t.session.validateResults = c.validate;
        t.setup.pointsConversion = c.conversion;
        EXPECT_EQ(acceptedResultsText(t), c.line);
    }
}

}  // namespace
}  // namespace quorvane
