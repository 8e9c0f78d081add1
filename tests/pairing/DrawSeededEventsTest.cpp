// Four hundred seeded events drawn round by round against the tables that the top-down
// pairing and its iteration gave for them, recorded in tests/data/draw/seeded_draws.txt: where
// that pairing succeeded, each draw must give the same bye, tables, method and iteration level
// from the same state and seed. Where it failed, the draw must now find a pairing without a
// repeat, or show that none exists.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "DrawFixtures.h"
#include "SeededEvents.h"

namespace quorvane {
namespace {

using test::SeededDraw;

std::map<std::pair<int, int>, std::string> recordedDraws() {
    std::map<std::pair<int, int>, std::string> draws;
    std::ifstream file(std::string(QUORVANE_TEST_DATA) + "/draw/seeded_draws.txt");
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        int event = 0;
        int round = 0;
        if (fields >> event >> round) draws[{event, round}] = line;
    }
    return draws;
}

// The outcome field of a recorded line.
int recordedOutcome(const std::string& line) {
    std::istringstream fields(line);
    int event = 0;
    int round = 0;
    int outcome = -1;
    fields >> event >> round >> outcome;
    return outcome;
}

TEST(DrawSeededEvents, SucceedingDrawsGiveTheRecordedTablesAndFailedOnesAPairing) {
    const auto recorded = recordedDraws();
    ASSERT_GT(recorded.size(), 2000u) << "the recorded draws could not be read";
    int compared = 0;
    int completed = 0;
    for (int event = 1; event <= 400; ++event) {
        test::playSeededEvent(event, [&](const Tournament& t, const SeededDraw& draw) {
            SCOPED_TRACE(draw.line());
            auto found = recorded.find({draw.event, draw.round});
            const bool recordedDrawn =
                found != recorded.end() &&
                recordedOutcome(found->second) == static_cast<int>(DrawOutcome::Drawn);
            if (recordedDrawn) {
                ++compared;
                EXPECT_EQ(draw.line(), found->second);
                return;
            }
            // A round the top-down pairing could not draw, or one played only since.
            if (draw.outcome == DrawOutcome::Drawn) {
                if (found != recorded.end()) ++compared;
                if (draw.method == DrawMethod::ClassicSwissComplete) ++completed;
                DrawResult result;
                result.byePlayer = draw.bye;
                test::checkDraw(t, draw.round, result);
            } else {
                ASSERT_EQ(draw.outcome, DrawOutcome::ClassicSwissFailed);
                EXPECT_FALSE(test::pairingWithoutRepeatExists(t));
                if (found != recorded.end()) ++compared;
            }
        });
    }
    // Every recorded draw was made again.
    EXPECT_EQ(compared, static_cast<int>(recorded.size()));
    EXPECT_GT(completed, 0);
}

}  // namespace
}  // namespace quorvane
