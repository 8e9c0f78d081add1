// Times the standings computation of a finished event of 998 players over 20 rounds (byes, and
// players who stop playing after a few rounds), as every draw and every completed round runs
// it: the computation that stores the standings, and the same computation asked for the terms
// of one player's numbers, as the explanation of a standings line asks it.
//
//   standings_bench [--runs N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTournament.h"
#include "model/Tournament.h"
#include "pairing/Standings.h"

namespace {

using namespace quorvane;
using Clock = std::chrono::steady_clock;

constexpr int Players = 998;
constexpr int Rounds = 20;

// Players meet by a fixed pattern; player p stops after round (p % 50) + 1 when p is a multiple
// of 7, and whoever is left over in a round has a bye.
Tournament finishedEvent() {
    Tournament t = bench::benchTournament("B100", Players, Rounds, Rounds);
    for (int r = 1; r <= Rounds; ++r) {
        std::vector<int> playing;
        for (int p = 1; p <= Players; ++p) {
            if (p % 7 != 0 || r <= p % 50 + 1) playing.push_back(p);
        }
        std::rotate(playing.begin(), playing.begin() + (r * 37) % playing.size(), playing.end());
        std::size_t i = 0;
        for (; i + 1 < playing.size(); i += 2) {
            const int a = playing[i];
            const int b = playing[i + 1];
            const int pointsA = (a + b + r) % 3 == 0 ? 1 : (a * r + b) % 2 == 0 ? 3 : 0;
            const int pointsB = pointsA == 1 ? 1 : 3 - pointsA;
            t.scoreSheet.set(r, Opponent, a, b);
            t.scoreSheet.set(r, Points, a, pointsA);
            t.scoreSheet.set(r, Opponent, b, a);
            t.scoreSheet.set(r, Points, b, pointsB);
        }
        if (i < playing.size()) {
            t.scoreSheet.set(r, Opponent, playing[i], ByeMarker);
            t.scoreSheet.set(r, Points, playing[i], 3);
        }
    }
    t.roundState.currentRound = Rounds;
    t.roundState.roundsCompleted = Rounds;
    t.closePlayerList();
    return t;
}

template <typename Work>
void timeIt(const char* label, int runs, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s runs %4d  median %8.3f ms  worst %8.3f ms\n", label, runs, ms[ms.size() / 2],
                ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 200;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    }
    Tournament t = finishedEvent();
    long checksum = 0;
    timeIt("ComputeStandings, 998 players, 20 rounds", runs, [&] {
        ComputeStandings(t);
        checksum += t.standings.at(1).resistance;
    });
    timeIt("the same with the terms of one player", runs, [&] {
        StandingsTrace trace;
        trace.player = 499;
        const StandingsTable table = computeStandingsTable(t, &trace);
        checksum += table.at(1).resistance + trace.terms.resistance;
    });
    std::printf("checksum %ld\n", checksum);
    return 0;
}
