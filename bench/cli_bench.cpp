// Times whole `quorvane-cli` processes on a tournament of 998 players at round 15 of 20 (rounds
// 1 to 14 completed, round 15 drawn, every table with its report code), on real files with every
// flush: from the start of the process to its end, as a script that runs the event from a
// terminal meets them. Each command runs on the same working folder (its files, audit log, round
// history and backups put back between runs, outside the timing, when the command changes them;
// the lock file stays, as it does between commands), and the median and the 90th percentile of
// the runs are printed, with the median processor time and page faults of a run. Then the program's
// own share of those commands, reading and writing the biggest files, is timed inside the
// benchmark's process.
//
//   cli_bench [--cli PATH] [--against OTHER] [--dir FOLDER] [--runs N]
//             (CLI_BENCH_KEEP=1 keeps the folder)
//
// PATH defaults to the quorvane-cli of the build folder the benchmark was built in. With
// --against, a second program (another build) runs each command in turn with the first, run by
// run on the same restored folder (first one, then the other), so that the machine's drift from
// one minute to the next falls on both alike; both are printed, the other one second. Each
// program is timed from a copy in the folder, written whole as an installer writes it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchEvent.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "results/Results.h"
#include "store/TournamentStore.h"

extern char** environ;

namespace {

using namespace quorvane;
namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int Players = 998;
constexpr int DrawnRound = 15;
const char* const Code = "C998";

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cli_bench: %s\n", what.c_str());
    std::exit(1);
}

// Rounds 1 .. completed with valid results and the round after drawn, as the program saves them.
void buildEvent(Services& services, int completed) {
    const std::string failed =
        bench::saveBenchEvent(services, Code, "Command line bench", Players, completed + 1, false);
    if (!failed.empty()) fail(failed);
}

// Copies a folder's tree but the drive folder "A"; files that are names of one file (the round
// history's snapshots and the backups are second names of the tournament's files) stay names of
// one file in the copy.
void copyTree(const fs::path& from, const fs::path& to,
              std::map<std::pair<dev_t, ino_t>, fs::path>& copied) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().filename() == "A") continue;
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            copyTree(entry.path(), target, copied);
            continue;
        }
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) != 0) fail("cannot stat " + entry.path().string());
        auto [at, isNew] = copied.emplace(std::make_pair(st.st_dev, st.st_ino), target);
        if (isNew) {
            fs::copy_file(entry.path(), target);
        } else {
            fs::create_hard_link(at->second, target);
        }
    }
}

// The working folder as the event left it (its files, round history and backups), kept aside
// and put back.
void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    std::map<std::pair<dev_t, ino_t>, fs::path> copied;
    copyTree(from, to, copied);
}

// The lock file stays, as the program leaves it between commands.
void restore(const fs::path& kept, const fs::path& work) {
    for (const auto& entry : fs::directory_iterator(work)) {
        if (entry.path().filename() != "A" && entry.path().extension() != ".lock") {
            fs::remove_all(entry.path());
        }
    }
    std::map<std::pair<dev_t, ino_t>, fs::path> copied;
    copyTree(kept, work, copied);
}

// One run of a whole process: its wall time, the processor time it took (its own and the
// system's on its behalf), and the page faults it met; the last two hardly move with the
// machine's load, so they show a change that the wall time hides in its spread.
struct Run {
    double ms = 0;
    double cpuMs = 0;
    long faults = 0;
};

double millisecondsOf(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

// Runs the program with the words, its output thrown away.
Run runOnce(const std::string& cli, const std::vector<std::string>& words, int expected) {
    std::vector<std::string> all = {cli};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : all) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = SteadyClock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        fail("cannot start " + cli);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    run.cpuMs = millisecondsOf(usage.ru_utime) + millisecondsOf(usage.ru_stime);
    run.faults = usage.ru_minflt + usage.ru_majflt;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected) {
        std::string line;
        for (const std::string& word : words) line += " " + word;
        fail("quorvane-cli" + line + " ended with status " + std::to_string(WEXITSTATUS(status)));
    }
    return run;
}

void report(const std::string& label, const std::vector<Run>& runs) {
    auto sorted = [&](auto field) {
        std::vector<double> values;
        for (const Run& run : runs) values.push_back(double(field(run)));
        std::sort(values.begin(), values.end());
        return values;
    };
    const std::vector<double> ms = sorted([](const Run& r) { return r.ms; });
    const std::vector<double> cpu = sorted([](const Run& r) { return r.cpuMs; });
    const std::vector<double> faults = sorted([](const Run& r) { return r.faults; });
    std::printf("  %-30s median %7.2f ms  p90 %7.2f ms  (%zu runs)  cpu %5.2f ms  %4.0f faults\n",
                label.c_str(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.size(),
                cpu[cpu.size() / 2], faults[faults.size() / 2]);
}

// Reads and writes the round's biggest files inside this process, the program's own part of
// every command above: the median of many runs each, in microseconds.
void timeFileTexts(Services& services, const fs::path& playing) {
    Tournament t;
    if (OpenTournament(t, services, Code) != OpenOutcome::Opened) fail("cannot open the event");
    auto bytesOf = [&](TournamentFile file) {
        auto bytes = services.fs.readFile((playing / tournamentFileName(Code, file)).string());
        if (!bytes) fail("cannot read " + tournamentFileName(Code, file));
        return *bytes;
    };
    const std::string matchTable = bytesOf(TournamentFile::MatchTable);
    const std::string scoreSheet = bytesOf(TournamentFile::ScoreSheet);
    const std::string players = bytesOf(TournamentFile::Players);
    auto time = [](const char* label, auto&& work) {
        std::vector<double> us;
        for (int run = 0; run < 201; ++run) {
            const auto start = SteadyClock::now();
            if (!work()) fail(std::string("the step failed: ") + label);
            us.push_back(
                std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count());
        }
        std::sort(us.begin(), us.end());
        std::printf("  %-24s median %7.1f us  p90 %7.1f us  (%zu runs)\n", label, us[us.size() / 2],
                    us[us.size() * 9 / 10], us.size());
    };
    std::printf("The round's files read and written in one process:\n");
    time("read match table", [&] { return parseMatchTableText(matchTable, t); });
    time("read score sheet", [&] { return parseScoreSheetText(scoreSheet, t); });
    time("read players", [&] { return parsePlayersText(players, ProgramCapacity).has_value(); });
    time("write match table", [&] { return matchTableFileText(t) == matchTable; });
    time("write score sheet", [&] { return scoreSheetFileText(t) == scoreSheet; });
    time("write players", [&] { return playersFileText(t) == players; });
}

// Copies a program the way an installer does, in large writes, keeping it executable.
void installCopy(const std::string& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) fail("cannot read " + from);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (out < 0) fail("cannot write " + to.string());
    std::vector<char> buffer(std::size_t{4} << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) fail("cannot read " + from);
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w <= 0) fail("cannot write " + to.string());
            done += w;
        }
    }
    ::close(in);
    if (::close(out) != 0) fail("cannot write " + to.string());
}

}  // namespace

int main(int argc, char** argv) {
    std::string cli =
        (fs::path(argv[0]).parent_path().parent_path() / "bin" / "quorvane-cli").string();
    fs::path dir = fs::temp_directory_path() / "quorvane-cli-bench";
    std::string against;
    int runs = 21;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--cli") cli = argv[++i];
        if (word == "--against") against = argv[++i];
        if (word == "--dir") dir = argv[++i];
        if (word == "--runs") runs = std::max(3, std::atoi(argv[++i]));
    }
    if (access(cli.c_str(), X_OK) != 0) fail("no program " + cli + " (give --cli PATH)");
    if (!against.empty() && access(against.c_str(), X_OK) != 0) fail("no program " + against);
    std::vector<std::string> programs = {cli};
    if (!against.empty()) programs.push_back(against);
    const fs::path work = dir / "work";
    const fs::path playing = dir / "round-15-playing";
    const fs::path complete = dir / "round-15-complete";
    fs::remove_all(dir);
    fs::create_directories(work / "A");
    // Each program runs from a copy written whole, as an installer writes it: a program the
    // linker has just written is held by the system in small pieces and starts slower (by some
    // 0.4 ms here) than the same bytes copied, which would favour whichever of two programs was
    // copied last rather than the faster one.
    for (std::size_t k = 0; k < programs.size(); ++k) {
        const fs::path copy = dir / ("program-" + std::to_string(k + 1));
        installCopy(programs[k], copy);
        programs[k] = copy.string();
    }

    RealFileSystem files;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 5, 1, 10, 0, 0}};
    Random random;
    Services services{files, dialogs, clock, random, work.string(), (work / "A").string()};
    buildEvent(services, DrawnRound - 1);
    copyFolder(work, playing);
    // The same round completed, for the draw of round 16.
    {
        Tournament t;
        if (OpenTournament(t, services, Code) != OpenOutcome::Opened) {
            fail("cannot open: " +
                 (dialogs.shown().empty() ? std::string() : dialogs.shown().back().text));
        }
        for (int table = 1; table <= t.tableCount(); ++table) {
            if (t.matchTable.get(DrawnRound, PlayerA, table) != 0) {
                RecordResult(t, DrawnRound, table, 6, 0);
            }
        }
        if (!RecountAndSave(t, services)) fail("the save of round 15's results failed");
        copyFolder(work, complete);
    }
    // A result file of 50 tables of round 15, as another PC writes it.
    std::string resultFile = std::string(Code) + "," + std::to_string(DrawnRound) + "\r\n";
    for (int table = 1; table <= 50; ++table) resultFile += std::to_string(table) + ",6,3\r\n";

    const std::string d = work.string();
    const std::string a = (work / "A").string();
    std::printf("%d players, round %d of 20 drawn, %d runs each, on %s\n", Players, DrawnRound,
                runs, dir.c_str());
    struct Command {
        const char* label;
        std::vector<std::string> words;
        const fs::path* from;  // the set put back before each run, or none
        bool resultFile;
    };
    const std::vector<Command> commands = {
        {"--help", {"--help"}, nullptr, false},
        {"status", {"--dir", d, "status", Code}, &playing, false},
        {"show standings", {"--dir", d, "show", Code, "standings"}, &playing, false},
        {"show program-player", {"--dir", d, "show", Code, "program-player"}, &playing, false},
        {"result", {"--dir", d, "result", Code, "1", "6", "3"}, &playing, false},
        {"import-results", {"--dir", d, "--drive-a", a, "import-results", Code}, &playing, true},
        {"draw", {"--dir", d, "draw", Code}, &complete, false},
    };
    if (!against.empty())
        std::printf("  (each command by %s and by %s in turn)\n", cli.c_str(), against.c_str());
    for (const Command& command : commands) {
        std::vector<std::vector<Run>> ms(programs.size());
        for (int run = 0; run < runs; ++run) {
            // Which of the two goes first changes from run to run, so neither always follows
            // the other.
            for (std::size_t k = 0; k < programs.size(); ++k) {
                const std::size_t p = run % 2 == 0 ? k : programs.size() - 1 - k;
                if (command.from) restore(*command.from, work);
                if (command.resultFile) {
                    fs::create_directories(work / "A");
                    if (!files.writeFile((work / "A" / "QRVMATCH.DAT").string(), resultFile)) {
                        fail("cannot write the result file");
                    }
                }
                // The restored files reach the drive before the run, so that its flushes are
                // its own and not the copies' (a director's disk is not in the middle of a copy).
                ::sync();
                ms[p].push_back(runOnce(programs[p], command.words, 0));
            }
        }
        for (std::size_t p = 0; p < programs.size(); ++p) {
            report(std::string(p == 0 ? "" : "  other: ") + command.label, ms[p]);
        }
    }
    restore(playing, work);
    timeFileTexts(services, playing);
    if (!std::getenv("CLI_BENCH_KEEP")) fs::remove_all(dir);
    return 0;
}
