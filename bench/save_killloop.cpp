// Kill loop: a child process saves a tournament in a loop, alternating between two versions of
// every file; the parent kills it with SIGKILL at a random moment, then opens the tournament as
// the next start would, and counts tournaments that do not open, mixed sets and stray files.
// Usage: save_killloop [ITERATIONS] [FOLDER]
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
#include "store/SaveTransaction.h"
#include "store/TournamentStore.h"

using namespace quorvane;

namespace {

const auto& Files = bench::KillLoopFiles;

Tournament version(int v) { return bench::killLoopVersion("K100", "Kill Loop", v); }

// The texts come from the model and not from the disk, so they can judge what a killed save left
// behind.
std::map<std::string, std::string> expected(int v) {
    std::map<std::string, std::string> files = bench::killLoopFileTexts("K100", "Kill Loop", v);
    return files;
}

std::map<std::string, std::string> topFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    RealFileSystem fs;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        files[entry.path().filename().string()] = *fs.readFile(entry.path().string());
    }
    return files;
}

// All files go into one SaveSet and are committed together. That single commit is what the kills
// test: afterwards the folder should hold one version throughout.
bool saveVersion(Services& services, int v) {
    Tournament t = version(v);
    SaveSet set(services);
    for (TournamentFile f : Files) set.put(t, f);
    return set.commit();
}

}  // namespace

int main(int argc, char** argv) {
    const int iterations = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::string dir =
        argc > 2 ? argv[2]
                 : (std::filesystem::temp_directory_path() / "quorvane-killloop").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    SystemClock clock;
    Random random;
    Services services{fs, dialogs, clock, random, dir, dir + "/A"};
    // Puts a complete set in the folder, so even a kill before the child's first save leaves
    // something to open.
    saveVersion(services, 0);

    // How long one save takes, so the kills fall all over it.
    auto start = std::chrono::steady_clock::now();
    // Alternates as the child does, starting with version 1. The twentieth save writes version 0
    // again, and the total time is divided by the same 20.
    for (int i = 1; i <= 20; ++i) saveVersion(services, i % 2);
    const double saveMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        20;

    const auto a = expected(0);
    const auto b = expected(1);
    // The fixed seed repeats the same series of random fractions, but the delays still scale with
    // the measured save time.
    std::mt19937 rng(12345);
    int unopenable = 0, mixed = 0, stray = 0, sawOld = 0, sawNew = 0, rolledForward = 0;
    long long savesDone = 0;
    for (int i = 0; i < iterations; ++i) {
        // Made before the fork so that both processes hold it; the child reports its saves through
        // it.
        int pipeFd[2];
        if (::pipe(pipeFd) != 0) return 2;
        pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFd[0]);
            ScriptedDialogs childDialogs;
            Services childServices{fs, childDialogs, clock, random, dir, dir + "/A"};
            // Runs 1, 0, 1, 0 without end. The child leaves this loop only by the kill or by
            // _exit, so it never reaches the parent's code below.
            for (int v = 1;; v = 1 - v) {
                saveVersion(childServices, v);
                // One byte for each save that returned. Bytes already written stay in the pipe
                // when the child dies. _exit skips the exit handlers and the output buffers copied
                // from the parent.
                if (::write(pipeFd[1], "s", 1) < 0) _exit(1);
            }
        }
        ::close(pipeFd[1]);
        // With 200 us per save the kill comes between 0 and 600 us, so it can fall before, during
        // or between saves.
        std::uniform_real_distribution<double> delay(0, 3 * saveMicros);
        ::usleep(static_cast<useconds_t>(delay(rng)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child is dead and the parent has closed its own write end, so read returns 0 once
        // the pipe is empty. With that end still open it would wait forever.
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0) savesDone += n;
        ::close(pipeFd[0]);

        // Looked up before the tournament is opened, because opening finishes the pending commit
        // and the file would no longer be found under this name.
        bool interrupted = false;
        for (const auto& [name, bytes] : topFiles(dir)) {
            (void)bytes;
            if (name == commitFileName("K100")) interrupted = true;
        }
        ScriptedDialogs openDialogs;
        Services openServices{fs, openDialogs, clock, random, dir, dir + "/A"};
        Tournament t;
        if (OpenTournament(t, openServices, "K100") != OpenOutcome::Opened) ++unopenable;
        if (interrupted) ++rolledForward;
        auto now = topFiles(dir);
        std::map<std::string, std::string> tournamentFiles;
        for (const auto& [name, bytes] : now) {
            // Versions a and b use the same file names, so a alone decides whether a file belongs
            // to the tournament.
            if (a.count(name)) {
                tournamentFiles[name] = bytes;
            } else if (name != spareCommitFileName("K100") && name != spentCommitFileName("K100")) {
                // The saves' spare commit file and the one put aside stay; anything else is a
                // stray.
                ++stray;
            }
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/backup")) {
            if (entry.path().filename().string().find(".qrv") != std::string::npos) ++stray;
        }
        // Whole maps are compared, so a missing file also fails both tests and counts as mixed.
        if (tournamentFiles == a) {
            ++sawOld;
        } else if (tournamentFiles == b) {
            ++sawNew;
        } else {
            ++mixed;
        }
    }
    std::printf(
        "kill loop: %d kills of a process saving 5 files (%.0f us per save, %lld saves "
        "completed in all)\n",
        iterations, saveMicros, savesDone);
    // Versions A and B and the mixed sets add up to the number of kills. The commit files are
    // counted separately, whichever version came out.
    std::printf("  found after the kill: version A %d, version B %d, commit file to finish %d\n",
                sawOld, sawNew, rolledForward);
    std::printf("  unopenable tournaments: %d\n  mixed sets: %d\n  stray files: %d\n", unopenable,
                mixed, stray);
    std::filesystem::remove_all(dir);
    return unopenable + mixed + stray == 0 ? 0 : 1;
}
