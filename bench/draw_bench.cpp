// Times the Swiss draw: complete tournaments of 16, 64, 256 and 998 players over 20 rounds with
// random results; damaged histories of 998 and 997 players in which no pairing without a
// repeat exists, which must be decided quickly; and a 998-player history that only the
// complete search can pair. Prints the median and worst draw time per case.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTournament.h"
#include "model/Tournament.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"

namespace {

using namespace quorvane;
using Clock = std::chrono::steady_clock;

Tournament makeTournament(int records, int rounds) {
    Tournament t = bench::benchTournament("B100", records, rounds);
    ComputeStandings(t);
    return t;
}

void playRandomResults(Tournament& t, int round, Random& random) {
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (t.matchTable.get(round, TableNumber, table) == 0) break;
        int a = t.matchTable.get(round, PlayerA, table);
        int b = t.matchTable.get(round, PlayerB, table);
        static const int outcomes[][2] = {{3, 0}, {0, 3}, {1, 1}};
        const int* points = outcomes[random.below(3)];
        t.matchTable.set(round, ResultA, table, points[0] == 0 ? 9 : points[0]);
        t.matchTable.set(round, ResultB, table, points[1] == 0 ? 9 : points[1]);
        t.scoreSheet.set(round, Opponent, a, b);
        t.scoreSheet.set(round, Points, a, points[0]);
        t.scoreSheet.set(round, Opponent, b, a);
        t.scoreSheet.set(round, Points, b, points[1]);
    }
    t.roundState.roundsCompleted = round;
    if (round == 1) t.closePlayerList();
    ComputeStandings(t);
}

struct Figures {
    std::vector<double> milliseconds;
    int failures = 0;
};

double timedDraw(Tournament& t, Random& random, DrawOutcome& outcome) {
    TextDrawPanel panel;
    auto start = Clock::now();
    outcome = DrawRound(t, random, panel).outcome;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* label, Figures& f) {
    std::sort(f.milliseconds.begin(), f.milliseconds.end());
    double median = f.milliseconds[f.milliseconds.size() / 2];
    std::printf("%-34s draws %4zu  median %9.3f ms  worst %9.3f ms  failed %d\n", label,
                f.milliseconds.size(), median, f.milliseconds.back(), f.failures);
}

}  // namespace

int main() {
    const int sizes[] = {16, 64, 256, 998};
    for (int size : sizes) {
        Figures figures;
        const int tournaments = size >= 998 ? 3 : 5;
        for (int k = 0; k < tournaments; ++k) {
            const int rounds = std::min(20, size / 2);
            Tournament t = makeTournament(size, rounds);
            Random random;
            random.seed(static_cast<std::uint64_t>(size) * 100 + k);
            for (int r = 1; r <= rounds; ++r) {
                DrawOutcome outcome;
                double ms = timedDraw(t, random, outcome);
                figures.milliseconds.push_back(ms);
                if (outcome != DrawOutcome::Drawn) {
                    ++figures.failures;
                    break;
                }
                t.roundState.currentRound = r;
                ComputeStandings(t);
                playRandomResults(t, r, random);
            }
        }
        std::string label = std::to_string(size) + " players, " +
                            std::to_string(std::min(20, size / 2)) + " rounds";
        report(label.c_str(), figures);
    }

    // A damaged history: the score sheets of the others name players 1 and 3 in turn, and 1
    // met 3, so both could only meet player 2: no pairing exists and the iteration would widen
    // to its limit. In the odd field of 997 (player 500 dropped out) 1, 3 and 5 can only meet
    // player 2, so whoever has the bye, two of them are left for him.
    for (int active : {998, 997}) {
        Figures figures;
        Tournament t = makeTournament(998, 20);
        const std::vector<int> cornered =
            active == 998 ? std::vector<int>{1, 3} : std::vector<int>{1, 3, 5};
        auto isCornered = [&](int p) {
            return std::find(cornered.begin(), cornered.end(), p) != cornered.end();
        };
        for (int r = 1; r <= 19; ++r) {
            for (int p = 1; p <= 998; ++p) {
                if (p != 2 && !isCornered(p)) {
                    t.scoreSheet.set(r, Opponent, p, cornered[r % cornered.size()]);
                }
                t.scoreSheet.set(r, Points, p, isCornered(p) ? 1 : p == 2 ? 0 : 3);
            }
        }
        // The cornered players met each other.
        int round = 1;
        for (std::size_t x = 0; x < cornered.size(); ++x) {
            for (std::size_t y = x + 1; y < cornered.size(); ++y) {
                t.scoreSheet.set(round++, Opponent, cornered[x], cornered[y]);
            }
        }
        t.roundState.currentRound = 19;
        t.roundState.roundsCompleted = 19;
        t.closePlayerList();
        if (active == 997) t.player(500).dropOutRound = 20;
        ComputeStandings(t);
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            Tournament copy = t;
            Random random;
            random.seed(seed);
            DrawOutcome outcome;
            figures.milliseconds.push_back(timedDraw(copy, random, outcome));
            if (outcome != DrawOutcome::Drawn) ++figures.failures;
        }
        std::string label = std::to_string(active) + " players, no pairing exists";
        report(label.c_str(), figures);
    }

    // Player 3 has met everyone but the two leaders, who have the most points and are paired
    // with each other first: the iteration cannot help, the complete search pairs 3 with a
    // leader.
    {
        Figures figures;
        Tournament t = makeTournament(998, 20);
        Random results;
        results.seed(7);
        for (int r = 1; r <= 19; ++r) {
            for (int p = 1; p <= 998; ++p) {
                if (p >= 4 && r == 1) t.scoreSheet.set(r, Opponent, p, 3);
                t.scoreSheet.set(r, Points, p, p <= 2 ? 3 : p == 3 ? 2 : results.below(2));
            }
        }
        t.roundState.currentRound = 19;
        t.roundState.roundsCompleted = 19;
        t.closePlayerList();
        ComputeStandings(t);
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            Tournament copy = t;
            Random random;
            random.seed(seed);
            DrawOutcome outcome;
            figures.milliseconds.push_back(timedDraw(copy, random, outcome));
            if (outcome != DrawOutcome::Drawn) ++figures.failures;
        }
        report("998 players, complete search", figures);
    }
    return 0;
}
