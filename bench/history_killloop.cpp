// Kill loop of the round history: a child process goes back and forth between two kept states
// of a tournament (a restore, then the snapshot after it) in a loop; the parent kills it with
// SIGKILL at a random moment, then opens the tournament as the next start would, and counts
// tournaments that do not open, mixed sets, and snapshots that are listed but cannot be read.
// Usage: history_killloop [ITERATIONS] [FOLDER]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "KillLoopVersions.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "store/History.h"
#include "store/TournamentStore.h"

using namespace quorvane;

namespace {

std::map<std::string, std::string> expected(int v) {
    std::map<std::string, std::string> files = bench::killLoopFileTexts("H100", "History Loop", v);
    if (v == 1) files[ratingFileName("H100")] = "20240518\r\n";
    return files;
}

// The files of the folder's top level that belong to the tournament's set.
std::map<std::string, std::string> setFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    RealFileSystem fs;
    for (const std::string& name : historySetFileNames("H100")) {
        if (auto bytes = fs.readFile(joinPath(dir, name))) files[name] = *bytes;
    }
    return files;
}

void saveVersion(Services& services, int v) {
    SaveSet set(services);
    for (const auto& [name, bytes] : expected(v)) set.put(name, bytes);
    if (!set.commit()) std::exit(2);
    if (!KeepSnapshotOfFiles(services, "H100", "Version " + std::to_string(v)).added) std::exit(2);
}

// One round trip: back to the other version, and the snapshot of the set after it.
void roundTrip(Services& services, int v) {
    RestoreSnapshotSet(services, "H100", v + 1);
    SnapshotAfterSave(services, "H100", "Back to version " + std::to_string(v));
}

}  // namespace

int main(int argc, char** argv) {
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::string dir =
        argc > 2 ? argv[2]
                 : (std::filesystem::temp_directory_path() / "quorvane-history-killloop").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    SystemClock clock;
    Random random;
    Services services{fs, dialogs, clock, random, dir, dir + "/A"};
    saveVersion(services, 0);
    saveVersion(services, 1);

    // How long one round trip takes, so the kills fall all over it.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) roundTrip(services, i % 2);
    const double tripMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        20;

    const auto a = expected(0);
    const auto b = expected(1);
    std::mt19937 rng(4711);
    int unopenable = 0, mixed = 0, unreadable = 0, sawA = 0, sawB = 0;
    long long tripsDone = 0;
    std::size_t listed = 0;
    for (int i = 0; i < iterations; ++i) {
        int pipeFd[2];
        if (::pipe(pipeFd) != 0) return 2;
        pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFd[0]);
            ScriptedDialogs childDialogs;
            Services childServices{fs, childDialogs, clock, random, dir, dir + "/A"};
            for (int v = 0;; v = 1 - v) {
                roundTrip(childServices, v);
                if (::write(pipeFd[1], "t", 1) < 0) _exit(1);
            }
        }
        ::close(pipeFd[1]);
        std::uniform_real_distribution<double> delay(0, 3 * tripMicros);
        ::usleep(static_cast<useconds_t>(delay(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0) tripsDone += n;
        ::close(pipeFd[0]);

        ScriptedDialogs openDialogs;
        Services openServices{fs, openDialogs, clock, random, dir, dir + "/A"};
        Tournament t;
        if (OpenTournament(t, openServices, "H100") != OpenOutcome::Opened) ++unopenable;
        const auto now = setFiles(dir);
        if (now == a) {
            ++sawA;
        } else if (now == b) {
            ++sawB;
        } else {
            ++mixed;
        }
        const std::vector<SnapshotInfo> list = ListSnapshots(openServices, "H100");
        listed = list.size();
        for (const SnapshotInfo& info : list) {
            Tournament kept;
            if (!ReadSnapshot(kept, openServices, "H100", info.number)) ++unreadable;
        }
    }
    std::printf(
        "history kill loop: %d kills of a process restoring and keeping states (%.0f us per "
        "round trip, %lld round trips completed in all)\n",
        iterations, tripMicros, tripsDone);
    std::printf("  found after the kill: version A %d, version B %d\n", sawA, sawB);
    std::printf("  snapshots listed at the end: %zu\n", listed);
    std::printf(
        "  unopenable tournaments: %d\n  mixed sets: %d\n  unreadable listed snapshots: %d\n",
        unopenable, mixed, unreadable);
    std::filesystem::remove_all(dir);
    return unopenable + mixed + unreadable == 0 ? 0 : 1;
}
