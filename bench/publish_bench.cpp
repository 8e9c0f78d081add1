// Times publishing: every report of a tournament of 998 players as HTML pages and CSV files,
// built from the grids and written into a scratch folder (each file replaced atomically, not
// flushed), after 1, 5 and 20 drawn rounds (the match programs are published for every drawn
// round). Prints, per number of rounds, the files, their bytes and the median and worst time of
// 20 publishes a minute apart (so every page is written again, a CSV file only when it changed),
// the building and the writing apart; then 20 publishes as after every save, one result changed
// between two of them (the pages of the rounds before are kept).
//
//   publish_bench [--dir FOLDER]   (PUBLISH_BENCH_REPORTS=1 also times each report's grid)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTournament.h"
#include "model/Tournament.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "reports/Published.h"
#include "session/Publishing.h"

namespace {

using namespace quorvane;
using SteadyClock = std::chrono::steady_clock;

Tournament makeTournament(int records) {
    Tournament t = bench::benchTournament("B998", records, 20);
    t.setup.name = "Publishing bench";
    ComputeStandings(t);
    return t;
}

void playRound(Tournament& t, int round, Random& random) {
    TextDrawPanel panel;
    DrawRound(t, random, panel);
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (t.matchTable.get(round, TableNumber, table) == 0) break;
        const int a = t.matchTable.get(round, PlayerA, table);
        const int b = t.matchTable.get(round, PlayerB, table);
        static const int outcomes[][2] = {{3, 0}, {0, 3}, {1, 1}};
        const int* points = outcomes[random.below(3)];
        t.matchTable.set(round, ResultA, table, points[0] == 0 ? 9 : points[0]);
        t.matchTable.set(round, ResultB, table, points[1] == 0 ? 9 : points[1]);
        t.scoreSheet.set(round, Opponent, a, b);
        t.scoreSheet.set(round, Points, a, points[0]);
        t.scoreSheet.set(round, Opponent, b, a);
        t.scoreSheet.set(round, Points, b, points[1]);
    }
    t.roundState.currentRound = round;
    t.roundState.roundsCompleted = round;
    if (round == 1) t.closePlayerList();
    ComputeStandings(t);
}

double since(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

void line(const char* label, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("  %-12s median %8.3f ms  worst %8.3f ms\n", label, ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = (std::filesystem::temp_directory_path() / "quorvane-publish-bench").string();
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--dir") dir = argv[i + 1];
    }
    std::filesystem::create_directories(dir);
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 5, 1, 10, 0, 0}};
    Random random;
    random.seed(7);
    Services services{fs, dialogs, clock, random, dir};
    Tournament t = makeTournament(998);
    int played = 0;
    double worstAll = 0;
    double lastAfterSave = 0;
    for (int rounds : {1, 5, 20}) {
        while (played < rounds) playRound(t, ++played, random);
        std::vector<double> build;
        std::vector<double> write;
        std::vector<double> total;
        std::size_t files = 0;
        std::size_t bytes = 0;
        for (int run = 0; run < 20; ++run) {
            // A minute later every page tells a new moment of writing, as after a real save.
            clock.set(DateTime{2026, 5, 1, 10 + (run + rounds) / 60, (run + rounds) % 60, 0});
            const auto start = SteadyClock::now();
            const std::vector<PublishedFile> all = publishedFiles(t, services, true, true);
            build.push_back(since(start));
            const auto written = SteadyClock::now();
            PublishOutcome outcome = writePublishedFiles(fs, dir + "/pub", all);
            write.push_back(since(written));
            total.push_back(since(start));
            if (!outcome.ok) {
                std::fprintf(stderr, "publish failed: %s\n", outcome.failure.c_str());
                return 1;
            }
            files = all.size();
            bytes = 0;
            for (const PublishedFile& f : all) bytes += f.bytes.size();
        }
        // Publishing after every save: a result of the current round changes between two
        // saves, and the pages of the rounds before it are kept as they are in the folder.
        std::vector<double> afterSave;
        for (int run = 0; run < 20; ++run) {
            clock.set(DateTime{2026, 5, 2, 10 + (run + rounds) / 60, (run + rounds) % 60, 0});
            const int a = t.matchTable.get(rounds, PlayerA, 1);
            const int b = t.matchTable.get(rounds, PlayerB, 1);
            const int resultA = t.matchTable.get(rounds, ResultA, 1);
            t.matchTable.set(rounds, ResultA, 1, t.matchTable.get(rounds, ResultB, 1));
            t.matchTable.set(rounds, ResultB, 1, resultA);
            const int pointsA = t.scoreSheet.get(rounds, Points, a);
            t.scoreSheet.set(rounds, Points, a, t.scoreSheet.get(rounds, Points, b));
            t.scoreSheet.set(rounds, Points, b, pointsA);
            ComputeStandings(t);
            const auto start = SteadyClock::now();
            PublishOutcome outcome = publishInto(t, services, dir + "/auto", true, true);
            afterSave.push_back(since(start));
            if (!outcome.ok) {
                std::fprintf(stderr, "publish failed: %s\n", outcome.failure.c_str());
                return 1;
            }
        }
        if (std::getenv("PUBLISH_BENCH_REPORTS")) {
            for (const PublishableReport& report : publishableReports()) {
                std::string refusal;
                const auto start = SteadyClock::now();
                auto grid = reportGrid(t, services, report, report.perRound ? 1 : 0, refusal);
                const double g = since(start);
                const auto h = SteadyClock::now();
                if (grid) gridCsv(*grid);
                std::printf("  %-16s grid %8.3f ms csv %8.3f ms\n", report.name, g, since(h));
            }
        }
        std::printf("998 players, %2d rounds drawn: %zu files, %zu bytes\n", rounds, files, bytes);
        line("build", build);
        line("write", write);
        line("total", total);
        // The first publish into the folder makes every page; the worst figure is that one.
        line("after a save", afterSave);
        std::sort(total.begin(), total.end());
        if (rounds == 1) worstAll = total[total.size() / 2];
        std::sort(afterSave.begin(), afterSave.end());
        lastAfterSave = afterSave[afterSave.size() / 2];
    }
    std::printf("Publishing every report at 998 players after round 1: median %.3f ms\n", worstAll);
    std::printf("Publishing after a save at 998 players, 20 rounds drawn: median %.3f ms\n",
                lastAfterSave);
    std::filesystem::remove_all(dir);
    return 0;
}
