// Times the Swiss draw: complete tournaments of 16, 64, 256 and 998 players over 20 rounds with
// random results, and a draw after a history in which one player has met nearly everyone.
// Prints the median and worst draw time per size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"

namespace {

using namespace quorvane;
using Clock = std::chrono::steady_clock;

Tournament makeTournament(int records, int rounds) {
    Tournament t;
    t.code = "B100";
    t.roundState.partnerCode = t.code;
    t.session.tournamentLoaded = true;
    t.setup.rounds = rounds;
    t.setup.maxRounds = 20;
    for (int p = 1; p <= records; ++p) {
        PlayerRecord record;
        record.number = p;
        record.name = "Player " + std::to_string(p);
        t.players.push_back(record);
    }
    t.sizeArrays();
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

    // A damaged history: the score sheets of players 4 .. 998 name player 1 in odd rounds and
    // player 3 in even rounds, and 1 met 3, so both could only meet player 2: no pairing exists
    // and the iteration widens to its limit.
    {
        Figures figures;
        Tournament t = makeTournament(998, 20);
        for (int r = 1; r <= 19; ++r) {
            for (int p = 2; p <= 998; ++p) {
                if (p >= 4) t.scoreSheet.set(r, Opponent, p, r % 2 == 1 ? 1 : 3);
                t.scoreSheet.set(r, Points, p, p >= 4 ? 3 : p == 2 ? 0 : 1);
            }
            t.scoreSheet.set(r, Opponent, 1, 3);
        }
        t.roundState.currentRound = 19;
        t.roundState.roundsCompleted = 19;
        t.closePlayerList();
        ComputeStandings(t);
        Random random;
        random.seed(1);
        DrawOutcome outcome;
        figures.milliseconds.push_back(timedDraw(t, random, outcome));
        if (outcome != DrawOutcome::Drawn) ++figures.failures;
        report("998 players, damaged history", figures);
    }
    return 0;
}
