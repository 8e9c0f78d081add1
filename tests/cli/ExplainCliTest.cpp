// The explained standings on the command line, checked against the standings themselves over
// whole seeded events: a deletion before the start, a late entry that wipes round 1, drop-outs
// between rounds, byes, and points conversion.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;

// A final newline adds no empty line at the end, and empty text gives an empty vector. That is why
// callers assert on emptiness or use at(0), which throws, before they read a line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Empty cells are kept, so positions stay fixed: "3\t\t7" gives three cells, and an empty line
// gives one empty cell. Callers can therefore look at cells[0] without asking first.
std::vector<std::string> splitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

// Text shorter than the prefix compares unequal; it does not throw.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The number at the front of the text, as the program printed it (shortest round trip).
template <typename Number>
Number readNumber(const std::string& text) {
    // Starts at zero because from_chars leaves the value untouched when no number is found.
    // Parsing stops at the first character that does not belong to the number, so callers may pass
    // the rest of a line.
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The results of a best-of-3 match of duels scored 3-1-0: (3w + d, 3l + d), w + d + l <= 3,
// a match with no duel left out.
const std::vector<std::pair<int, int>>& duelScores() {
    // Built once, in a fixed order, because playRound picks by index: reordering the loops would
    // change the results behind every seed. There are 19 entries, with 3-3 in twice, once from a
    // win each and once from three draws.
    static const std::vector<std::pair<int, int>> scores = [] {
        std::vector<std::pair<int, int>> all;
        for (int w = 0; w <= 3; ++w) {
            for (int d = 0; w + d <= 3; ++d) {
                for (int l = 0; w + d + l <= 3; ++l) {
                    if (w + d + l > 0) all.push_back({3 * w + d, 3 * l + d});
                }
            }
        }
        return all;
    }();
    return scores;
}

// The duels won in a best-of-3 match, under points conversion.
const std::vector<std::pair<int, int>>& bestOfThreeScores() {
    static const std::vector<std::pair<int, int>> scores = {{2, 0}, {2, 1}, {1, 2},
                                                            {0, 2}, {1, 1}, {1, 0}};
    return scores;
}

// One line of the standings. A smaller rank is better.
struct Listed {
    int rank = 0;
    int player = 0;
    int points = 0;
    int resistance = 0;
};

// One seeded run of the event. The seed feeds both the program's own draw and the results the test
// enters, so changing it changes the whole event. The check during round 4 also takes numbers from
// the result sequence, so switching it on or off alters the results of rounds 4 and 5 under the
// same seed.
struct EventScript {
    const char* name;
    std::uint32_t seed;
    bool conversion;
    bool checkWhileRound4IsPlayed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const EventScript& script, std::ostream* out) { *out << script.name; }

// Drives one event through the command line and checks the explanations against the standings. The
// test must set code before calling playRound, standings or checkExplanations, and must raise
// m_completed after each finished round, because the expected texts and the uplift are worked out
// from it.
class ExplainedEvent {
public:
    explicit ExplainedEvent(const EventScript& script)
        : m_env("QUORVANE_SEED=" + std::to_string(script.seed) +
                " QUORVANE_NOW=2026-05-01T10:00:00"),
          m_random(script.seed),
          m_conversion(script.conversion) {}

    // A negative expected status accepts any outcome. A mismatch is recorded but does not stop the
    // event, so the result is returned either way. The words must not be empty, as the failure
    // message reads the first and the last.
    test::CliResult run(const std::vector<std::string>& words, int expected = 0) {
        test::CliResult result = runCli(dir.path(), words, m_env);
        if (expected >= 0) {
            EXPECT_EQ(result.status, expected) << words[0] << ' ' << words.back() << '\n'
                                               << result.err;
        }
        return result;
    }

    // Results for every table of the current round, chosen by the event's own sequence.
    void playRound() {
        // The listing is read in full before the first result is entered, so entering results
        // cannot disturb the loop.
        for (const std::string& line : splitLines(run({"show", code, "program-table"}).out)) {
            const std::vector<std::string> cells = splitCells(line);
            if (cells.empty() || cells[0].empty() || cells[0] == "Table") continue;
            const std::vector<std::pair<int, int>>& scores =
                m_conversion ? bestOfThreeScores() : duelScores();
            // One number is taken from the sequence per table, in the order listed. With seed 7
            // the first pick among the 19 duel scores is index 6, which is 2-2.
            const auto [first, second] =
                scores[static_cast<std::size_t>(next(static_cast<int>(scores.size())))];
            run({"result", code, cells[0], std::to_string(first), std::to_string(second)});
        }
    }

    std::vector<Listed> standings() {
        std::vector<Listed> listed;
        for (const std::string& line : splitLines(run({"show", code, "standings"}).out)) {
            const std::vector<std::string> cells = splitCells(line);
            // The size test comes first, so cells 0 to 4 can be read below. The heading and blank
            // lines must be dropped here because stoi throws on text that is not a number.
            if (cells.size() < 5 || cells[0] == "Rank" || cells[0].empty()) continue;
            listed.push_back({std::stoi(cells[0]), std::stoi(cells[1]), std::stoi(cells[3]),
                              std::stoi(cells[4])});
        }
        return listed;
    }

    // Every player's explanation adds up, step by step, to the resistance the standings show;
    // every comparison of neighbours in the standings, and of a few players further apart,
    // names the one the standings rank higher.
    void checkExplanations(int players) {
        const std::vector<Listed> listed = standings();
        // Besides failing early, this protects the random picks below: next(0) would divide by
        // zero. The assertion leaves this method only; the test itself goes on.
        ASSERT_FALSE(listed.empty());
        std::map<int, Listed> byPlayer;
        for (const Listed& line : listed) byPlayer[line.player] = line;
        // Goes through all the numbers handed out, not just the listed ones, so players who have
        // left are asked about as well.
        for (int p = 1; p <= players; ++p) {
            SCOPED_TRACE("player " + std::to_string(p));
            const test::CliResult result = run({"inquiry", code, "explain", std::to_string(p)});
            const std::vector<std::string> lines = splitLines(result.out);
            ASSERT_FALSE(lines.empty());
            // Gives -1 when the explanation has no rounding line, which then fails the comparison
            // with the listed resistance.
            const int shown = checkArithmetic(lines);
            auto found = byPlayer.find(p);
            if (found != byPlayer.end()) {
                EXPECT_EQ(lines.back(),
                          "Resistance points: " + std::to_string(found->second.resistance));
                EXPECT_EQ(shown, found->second.resistance);
                // Names the last completed round, so while round 4 is being played this must still
                // say round 3.
                EXPECT_EQ(lines[1], "Standings after round " + std::to_string(m_completed) +
                                        ": rank " + std::to_string(found->second.rank));
            } else {
                EXPECT_EQ(lines[1], "Standings after round " + std::to_string(m_completed) +
                                        ": dropped out, not listed");
            }
        }
        std::vector<std::pair<Listed, Listed>> pairs;
        // Written as i + 1 < size because size - 1 would wrap round for an empty list. Fourteen
        // lines would give thirteen pairs.
        for (std::size_t i = 0; i + 1 < listed.size(); ++i) {
            pairs.push_back({listed[i], listed[i + 1]});
        }
        // Adds up to two pairs from anywhere in the list. Drawing the same player twice adds none,
        // but still uses up two numbers of the sequence.
        for (int k = 0; k < 2; ++k) {
            const Listed& a =
                listed[static_cast<std::size_t>(next(static_cast<int>(listed.size())))];
            const Listed& b =
                listed[static_cast<std::size_t>(next(static_cast<int>(listed.size())))];
            // Puts the better-ranked player first, as the expected sentence below relies on that
            // order.
            if (a.player != b.player)
                pairs.push_back(a.rank < b.rank ? std::pair{a, b} : std::pair{b, a});
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& [upper, lower] = pairs[i];
            // Asked both ways round, the answer names the same player first.
            const std::vector<std::string> asked =
                i % 2 == 0 ? std::vector<std::string>{std::to_string(upper.player),
                                                      std::to_string(lower.player)}
                           : std::vector<std::string>{std::to_string(lower.player),
                                                      std::to_string(upper.player)};
            const std::vector<std::string> lines =
                splitLines(run({"inquiry", code, "explain", asked[0], asked[1]}).out);
            ASSERT_FALSE(lines.empty());
            const std::string head = std::to_string(upper.player) + " ranks above " +
                                     std::to_string(lower.player) + ": ";
            // The first value that differs decides: match points, then resistance, then player
            // number. With 9 and 6 match points the key is "match points 9 to 6", whatever the
            // resistances are.
            std::string key;
            if (upper.points != lower.points) {
                key = "match points " + std::to_string(upper.points) + " to " +
                      std::to_string(lower.points);
            } else if (upper.resistance != lower.resistance) {
                key = "resistance points " + std::to_string(upper.resistance) + " to " +
                      std::to_string(lower.resistance);
            } else {
                key = "player number " + std::to_string(upper.player) + " to " +
                      std::to_string(lower.player);
            }
            // Compares the beginning of the last line, so the program may add more after the
            // deciding key.
            EXPECT_TRUE(startsWith(lines.back(), head + key)) << lines.back();
        }
    }

    TempDir dir;
    std::string code;
    int m_completed = 0;

private:
    // A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits. The upper
    // half is used because the low bits of such a sequence repeat quickly. The result lies in 0 to
    // below - 1, and below must be positive. From seed 7 the upper half becomes 52332, and 52332 %
    // 19 is 6.
    int next(int below) {
        m_random = m_random * 1103515245u + 12345u;
        return static_cast<int>((m_random >> 16) % static_cast<std::uint32_t>(below));
    }

    // Redoes the sums the explanation shows: the single-precision running sum round by round,
    // the own uplift and the rounding half up; returns the resistance they give.
    int checkArithmetic(const std::vector<std::string>& lines) {
        // The sum, uplifted and resistance carry over from line to line, so the checks depend on
        // the order printed: additions, their sum, the uplift if there is one, then the rounding.
        float sum = 0.0f;
        double uplifted = -1;
        int resistance = -1;
        for (const std::string& line : lines) {
            const std::size_t adds = line.find("   adds ");
            if (adds == 0) {
                const std::size_t comma = line.find(", sum ");
                const double added = readNumber<double>(line.substr(8, comma - 8));
                // Adds in double and narrows to float after every step, because the comparison
                // below is exact. Keeping the running sum in double could end on a different last
                // digit.
                sum = static_cast<float>(static_cast<double>(sum) + added);
                EXPECT_EQ(sum, readNumber<float>(line.substr(comma + 6))) << line;
            } else if (startsWith(line, "Sum of the opponents: ")) {
                EXPECT_EQ(sum, readNumber<float>(line.substr(22))) << line;
                // Stands as the value to round when no line for the own uplift follows.
                uplifted = sum;
            } else if (startsWith(line, "Own uplift, ")) {
                const int played = readNumber<int>(line.substr(12));
                const std::size_t equals = line.rfind(" = ");
                uplifted = readNumber<double>(line.substr(equals + 3));
                // The factor is worked out before the multiplication, since another order could
                // differ in the last bit. With 5 rounds completed and 4 played the factor is 1.25,
                // so a sum of 40 becomes 50.
                EXPECT_EQ(static_cast<double>(sum) * (static_cast<double>(m_completed) / played),
                          uplifted)
                    << line;
            } else if (startsWith(line, "Rounded half up: ")) {
                const std::size_t down = line.rfind("down to ");
                resistance = readNumber<int>(line.substr(down + 8));
                // Adding 0.5 and taking the floor sends halves upwards: 41.5 gives 42, while 41.49
                // gives 41.
                EXPECT_EQ(static_cast<int>(std::floor(uplifted + 0.5)), resistance) << line;
            }
        }
        return resistance;
    }

    std::string m_env;
    std::uint32_t m_random;
    bool m_conversion;
};

class ExplainCliEvent : public ::testing::TestWithParam<EventScript> {};

TEST_P(ExplainCliEvent, EveryPlayersExplanationAddsUpToTheStandingsAndEveryComparisonAgrees) {
    {
        const EventScript& script = GetParam();
        ExplainedEvent event(script);
        std::vector<std::string> create = {"create", "Explain Cup"};
        if (script.conversion) create.push_back("--conversion");
        event.code = splitLines(event.run(create).out).at(0);
        event.run({"setup", event.code, "rounds=5"});
        // Thirteen enrol, one is deleted and one comes late, so 13 play round 1, 12 play round 2
        // and 11 play from round 3 on. The odd counts are what bring byes into the event.
        for (int p = 1; p <= 13; ++p)
            event.run({"enrol", event.code, "Player " + std::to_string(p)});
        // Deleted before the start; then a late entry while round 1 is drawn.
        event.run({"--yes", "delete", event.code, "2"});
        event.run({"draw", event.code});
        event.run({"--yes", "enrol", event.code, "Late Entry"});
        // The thirteen enrolled plus the late entry. Deleted player 2 is still counted, as that
        // number must get an explanation too.
        const int players = 14;
        for (int round = 1; round <= 5; ++round) {
            event.run({"draw", event.code});
            event.playRound();
            event.m_completed = round;
            if (round == 1) event.run({"--yes", "delete", event.code, "5"});
            if (round == 2) event.run({"--yes", "delete", event.code, "7"});
            if (round == 3) {
                // While round 4 is being played only the completed rounds count.
                event.run({"draw", event.code});
                if (script.checkWhileRound4IsPlayed) event.checkExplanations(players);
                event.playRound();
                // Round 4 was drawn and played inside this pass, so the counter moves on here;
                // otherwise the loop would draw once more for round 4.
                event.m_completed = ++round;
            }
        }
        event.checkExplanations(players);
    }
}

INSTANTIATE_TEST_SUITE_P(SeededEvents, ExplainCliEvent,
                         ::testing::Values(EventScript{.name = "PlainScoring",
                                                       .seed = 7,
                                                       .conversion = false,
                                                       .checkWhileRound4IsPlayed = true},
                                           EventScript{.name = "AnotherDraw",
                                                       .seed = 1234,
                                                       .conversion = false,
                                                       .checkWhileRound4IsPlayed = false},
                                           EventScript{.name = "PointsConversion",
                                                       .seed = 99,
                                                       .conversion = true,
                                                       .checkWhileRound4IsPlayed = false}),
                         [](const ::testing::TestParamInfo<EventScript>& info) {
                             // Becomes part of the test name, so each script's name must be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(ExplainCli, RefusesNumbersThatAreNoPlayerNamingTheirField) {
    TempDir dir;
    const std::string env = "QUORVANE_SEED=3 QUORVANE_NOW=2026-05-01T10:00:00";
    const std::string code =
        splitLines(runCli(dir.path(), {"create", "Refusal Cup"}, env).out).at(0);
    runCli(dir.path(), {"setup", code, "rounds=5"}, env);
    for (int p = 1; p <= 10; ++p) {
        runCli(dir.path(), {"enrol", code, "Player " + std::to_string(p)}, env);
    }
    runCli(dir.path(), {"draw", code}, env);
    // Ten players fill five tables with no bye, so these results complete round 1, which the
    // successful question at the end needs.
    for (int table = 1; table <= 5; ++table) {
        runCli(dir.path(), {"result", code, std::to_string(table), "6", "3"}, env);
    }
    // A null err leaves the message unchecked; the two cases with a wrong count of numbers test
    // the status alone.
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* err;
    };
    // Text1 and Text2 tell which of the two numbers was refused. The case "02" shows that numbers
    // are compared by value, since it counts as the same player as "2".
    const Case cases[] = {
        {{"explain", "0"}, 1, "Text1: 0 is not the number of a player (1 to 10)\n"},
        {{"explain", "11"}, 1, "Text1: 11 is not the number of a player (1 to 10)\n"},
        {{"explain", "x", "2"}, 1, "Text1: x is not the number of a player (1 to 10)\n"},
        {{"explain", "2", "-1"}, 1, "Text2: -1 is not the number of a player (1 to 10)\n"},
        {{"explain", "2", "02"}, 1, "Text2: 02 is the player asked about\n"},
        {{"explain"}, 2, nullptr},
        {{"explain", "1", "2", "3"}, 2, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"inquiry", code};
        words.insert(words.end(), c.words.begin(), c.words.end());
        SCOPED_TRACE(words.back());
        const test::CliResult result = runCli(dir.path(), words, env);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        if (c.err) {
            EXPECT_EQ(result.err, c.err);
        }
    }
    // A leading zero is accepted. The expected text stops before the rank, which depends on the
    // draw.
    const test::CliResult shown = runCli(dir.path(), {"inquiry", code, "explain", "01"}, env);
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(startsWith(shown.out, "(1) Player 1\nStandings after round 1: rank ")) << shown.out;
}

}  // namespace
}  // namespace quorvane
