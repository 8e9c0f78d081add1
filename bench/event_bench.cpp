// Plays complete events through the core, headless, on real files in a scratch folder: the
// tournament is created, its players are read from the exchange drive, and every round is drawn,
// saved, printed, given its results (a result file from the drive and the tables that file got
// wrong typed in as the result window does), saved again and opened afresh, as after a restart.
// A few players leave through the deletion procedure: one while round 5 is being played (the
// round is wiped and drawn again) and two between rounds, each followed by the register's save;
// an event of fewer than 19 players keeps everyone, since the draw needs 16. The draw needs two
// players a round, so an event of 16 players has 8 rounds.
//
// For every size it prints one line per phase with the number of samples and their median and
// worst time, the space its round history takes (snapshots kept before and after every draw and
// after every completed round, deletion and import), the peak memory of the process and the
// whole event's time (the program's work, not the writing of the drive's files by other PCs);
// the last line gives the whole time of the largest event. Each size runs in a process of its own,
// so its peak memory is its own.
//
//   event_bench [--sizes 16,64,256,998] [--rounds 20] [--dir FOLDER] [--keep]
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/Tournament.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "reports/MatchProgram.h"
#include "reports/StandingsReport.h"
#include "results/Results.h"
#include "session/Creation.h"
#include "session/Deletion.h"
#include "session/DrawCommand.h"
#include "session/DriveImports.h"
#include "session/ResultEntry.h"
#include "session/ResultJournal.h"
#include "session/SetupRules.h"
#include "session/StatusPanel.h"
#include "store/History.h"
#include "store/TournamentStore.h"

namespace {

using namespace quorvane;
using SteadyClock = std::chrono::steady_clock;

// The fewest active players the Swiss draw pairs.
constexpr int MinimumDrawPlayers = 16;

struct Options {
    std::vector<int> sizes{16, 64, 256, 998};
    int rounds = 20;
    std::string dir;
    bool keep = false;
};

// The phases, in the order they are printed.
enum Phase {
    OpenPhase,
    ImportPlayersPhase,
    DrawPhase,
    SaveAfterDrawPhase,
    StandingsPhase,
    EnterResultPhase,
    ImportResultsPhase,
    SaveAfterResultsPhase,
    StandingsPrintoutPhase,
    ProgramPrintoutPhase,
    SnapshotBeforeDrawPhase,
    PhaseCount
};

const char* phaseName(Phase phase) {
    switch (phase) {
        case OpenPhase:
            return "OpenTournament";
        case ImportPlayersPhase:
            return "import qrvplay.dat";
        case DrawPhase:
            return "DrawRound";
        case SaveAfterDrawPhase:
            return "RecountAndSave after draw";
        case StandingsPhase:
            return "ComputeStandings";
        case EnterResultPhase:
            return "enter one result (journal)";
        case SnapshotBeforeDrawPhase:
            return "round history before draw";
        case ImportResultsPhase:
            return "import QRVMATCH.DAT";
        case SaveAfterResultsPhase:
            return "RecountAndSave after results";
        case StandingsPrintoutPhase:
            return "standings printout";
        case ProgramPrintoutPhase:
            return "match program by player";
        case PhaseCount:
            break;
    }
    return "";
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "event_bench: %s\n", what.c_str());
    std::exit(1);
}

double millisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Times one call and keeps the figure under its phase.
class Timings {
public:
    template <class F>
    auto time(Phase phase, F&& call) {
        const auto start = SteadyClock::now();
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            m_samples[phase].push_back(millisecondsSince(start));
        } else {
            auto result = call();
            m_samples[phase].push_back(millisecondsSince(start));
            return result;
        }
    }
    const std::vector<double>& samples(Phase phase) const { return m_samples[phase]; }

private:
    std::vector<double> m_samples[PhaseCount];
};

// Player names as a register holds them: a first name, a family name and, to tell namesakes
// apart, a town initial.
std::string playerName(Random& random) {
    static const char* const first[] = {"Anne",  "Bo",    "Carla", "Dennis", "Eva",   "Frank",
                                        "Gitte", "Hans",  "Ida",   "Jens",   "Karin", "Lars",
                                        "Mette", "Niels", "Ole",   "Pia",    "Rune",  "Sofie",
                                        "Tom",   "Ulla",  "Vagn",  "Yrsa",   "Aksel", "Birthe"};
    static const char* const family[] = {
        "Andersen", "Bertelsen", "Christensen", "Dam",   "Eriksen", "Frandsen",   "Gade",
        "Holm",     "Iversen",   "Jensen",      "Kjaer", "Larsen",  "Madsen",     "Nielsen",
        "Olsen",    "Poulsen",   "Rasmussen",   "Skov",  "Thomsen", "Vestergaard"};
    std::string name = first[random.below(std::size(first))];
    name += ' ';
    name += family[random.below(std::size(family))];
    name += ' ';
    name += static_cast<char>('A' + random.below(26));
    name += '.';
    return name;
}

// Every pair of result digits the scoring accepts, and one it refuses.
struct ResultPairs {
    std::vector<std::pair<int, int>> valid;
    std::pair<int, int> refused{-1, -1};
};

ResultPairs resultPairs(const Tournament& t) {
    ResultPairs pairs;
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b) {
            if (IsValidResult(t, a, b)) {
                pairs.valid.emplace_back(a, b);
            } else if (pairs.refused.first < 0) {
                pairs.refused = {a, b};
            }
        }
    }
    if (pairs.valid.empty() || pairs.refused.first < 0) fail("no usable result pairs");
    return pairs;
}

// The tables drawn in a round, in table order.
std::vector<int> drawnTables(const Tournament& t, int round) {
    std::vector<int> tables;
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (isDrawnTable(t, round, table)) tables.push_back(table);
    }
    return tables;
}

// The first active player from the given number upward.
int activePlayerFrom(const Tournament& t, int from) {
    for (int p = from; p <= t.playerRecordCount(); ++p) {
        if (t.player(p).active()) return p;
    }
    for (int p = 1; p < from; ++p) {
        if (t.player(p).active()) return p;
    }
    fail("no active player left");
}

// One size of event, played from creation to End.
class Event {
public:
    Event(const Options& options, int size, const std::string& dir)
        : m_size(size),
          m_rounds(std::min(options.rounds, size / 2)),
          m_dropOuts(size - 3 >= MinimumDrawPlayers),
          m_clock(DateTime{2024, 5, 18, 9, 30, 0}),
          m_services{m_fs, m_dialogs, m_clock, m_random, dir, joinPath(dir, "A")} {
        m_dialogs.setAnswerYes(true);  // every confirmation of the director is OK
        m_random.seed(static_cast<std::uint64_t>(size) * 7919);
        m_names.seed(static_cast<std::uint64_t>(size) * 104729);
        char code[8];
        std::snprintf(code, sizeof code, "B%03d", size % 1000);
        m_code = code;
    }

    void play() {
        const auto start = SteadyClock::now();
        create();
        importPlayers();
        for (int round = 1; round <= m_rounds; ++round) {
            draw(round);
            if (round == 5 && m_dropOuts) {
                // A player leaves while round 5 is played: the round is wiped, saved and drawn
                // again.
                deletePlayer(activePlayerFrom(m_t, m_size / 2));
                draw(round);
            }
            m_timings.time(ProgramPrintoutPhase,
                           [&] { return MatchProgramByPlayerPrintout(m_t, round); });
            results(round);
            m_timings.time(StandingsPrintoutPhase, [&] { return StandingsPrintout(m_t); });
            if (m_dropOuts && (round == m_rounds * 3 / 5 || round == m_rounds * 4 / 5)) {
                deletePlayer(activePlayerFrom(m_t, m_size / 3));
            }
            reopen();
        }
        if (!SaveAtEnd(m_t, m_services)) fail("the save of End failed");
        m_total = millisecondsSince(start) - m_outsideMilliseconds;
        check();
    }

    void report() const {
        for (int phase = 0; phase < PhaseCount; ++phase) {
            std::vector<double> samples = m_timings.samples(static_cast<Phase>(phase));
            if (samples.empty()) continue;
            std::sort(samples.begin(), samples.end());
            std::printf("%4d  %-30s %6zu  %10.3f  %10.3f\n", m_size,
                        phaseName(static_cast<Phase>(phase)), samples.size(),
                        samples[samples.size() / 2], samples.back());
        }
        reportHistory();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%4d  %-30s %6s  %10.1f  MB\n", m_size, "peak memory (ru_maxrss)", "",
                    static_cast<double>(usage.ru_maxrss) / 1024.0);
        std::printf(
            "%4d  %-30s %6d  %10.3f  ms (%d result lines, %d players read, %d draws failed)\n",
            m_size, "whole event", m_rounds, m_total, m_longestResultFile, m_imported,
            m_failedDraws);
    }

    double total() const { return m_total; }

    // The space the round history takes: every file's blocks, a file with several names (a
    // file unchanged between snapshots) once, beside what copies of every file would take.
    void reportHistory() const {
        const std::string folder = joinPath(m_services.workDir, m_code + "hist");
        std::set<ino_t> seen;
        double onDisk = 0;
        double copies = 0;
        int snapshots = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            struct stat info {};
            if (::stat(entry.path().c_str(), &info) != 0) continue;
            if (entry.path().extension() == ".info") ++snapshots;
            copies += static_cast<double>(info.st_size);
            if (seen.insert(info.st_ino).second)
                onDisk += static_cast<double>(info.st_blocks) * 512;
        }
        std::printf("%4d  %-30s %6d  %10.1f  MB on disk (%.1f MB as copies)\n", m_size,
                    "round history", snapshots, onDisk / (1024.0 * 1024.0),
                    copies / (1024.0 * 1024.0));
    }

private:
    // Writes a file of the exchange drive as another PC would; its time is not the program's.
    void writeOutside(const std::string& name, const std::string& bytes) {
        const auto start = SteadyClock::now();
        if (!m_fs.makeDir(m_services.driveA)) fail("cannot make the drive folder");
        if (!m_fs.writeFile(joinPath(m_services.driveA, name), bytes)) fail("cannot write " + name);
        m_outsideMilliseconds += millisecondsSince(start);
    }

    void create() {
        Creation creation;
        creation.code = m_code;
        creation.name = "Bench " + std::to_string(m_size);
        creation.maxRounds = 20;
        if (!writeCreation(creation, m_services)) fail("creation failed");
        if (OpenTournament(m_t, m_services, m_code) != OpenOutcome::Opened) fail("first opening");
        // The setup window: the number of rounds.
        SetupForm form = loadSetupForm(m_t);
        form.box(4) = std::to_string(m_rounds);
        if (saveSetupForm(form, m_t, m_services).kind != SetupSaveResult::Saved ||
            m_t.setup.rounds != m_rounds) {
            fail("the setup save failed");
        }
    }

    void importPlayers() {
        std::string file = m_code + "\r\n";
        for (int p = 1; p <= m_size; ++p) {
            file += '"';
            file += playerName(m_names);
            file += "\"\r\n";
        }
        writeOutside(PlayerImportFileName, file);
        const ImportOutcome outcome = m_timings.time(ImportPlayersPhase, [&] {
            return ImportPlayers(m_t, m_services, ImportLayout::JustName);
        });
        if (outcome.status != ImportStatus::Imported || outcome.recorded != m_size) {
            fail("the player import read " + std::to_string(outcome.recorded) + " players");
        }
        m_imported = outcome.recorded;
    }

    // A deletion in the player register, then the register's save on closing.
    void deletePlayer(int p) {
        const EnterResult result = DeletePlayer(m_t, m_services, p);
        if (result.status != EnterStatus::Done) fail("deletion refused");
        if (!SaveFiles(m_t, m_services, {TournamentFile::Players, TournamentFile::Setup})) {
            fail("the register's save failed");
        }
    }

    // "Make Draw" and the draw window's Draw button, one step at a time.
    void draw(int round) {
        if (TheDrawCommand(m_t, m_services) != DrawCommandOutcome::OpenWindow) {
            fail("Make Draw refused round " + std::to_string(round));
        }
        TextDrawPanel panel;
        // The Draw button keeps the state the draw starts from in the round history first.
        m_timings.time(SnapshotBeforeDrawPhase,
                       [&] { SnapshotBeforeDraw(m_t, m_services, round); });
        // A small event can run out of pairings without a repeat; the director then presses
        // Draw again, with a new seed each time.
        for (int attempt = 0;; ++attempt) {
            m_random.seed(static_cast<std::uint64_t>(m_size) * 1000 + round * 20 + attempt);
            const DrawResult result =
                m_timings.time(DrawPhase, [&] { return DrawRound(m_t, m_random, panel); });
            if (result.outcome == DrawOutcome::Drawn) break;
            ++m_failedDraws;
            if (attempt == 9) {
                fail("the draw of round " + std::to_string(round) + " failed: " + result.message);
            }
        }
        const bool saved = m_timings.time(SaveAfterDrawPhase, [&] {
            return RecountAndSave(m_t, m_services, {}, "Round " + std::to_string(round) + " drawn");
        });
        if (!saved || m_t.roundState.currentRound != round) fail("the save after the draw");
        m_timings.time(StandingsPhase, [&] { ComputeStandings(m_t); });
    }

    // The results of a round: a file from the drive in which the last tables have a pair the
    // scoring refuses, then those tables typed into the result window, which is then closed.
    void results(int round) {
        const ResultPairs pairs = resultPairs(m_t);
        const std::vector<int> tables = drawnTables(m_t, round);
        const std::size_t typed = std::clamp<std::size_t>(tables.size() / 4, 1, 20);
        std::string file = m_code + "," + std::to_string(round) + "\r\n";
        for (std::size_t i = 0; i < tables.size(); ++i) {
            std::pair<int, int> pair = pairs.valid[m_random.below(pairs.valid.size())];
            if (i + typed >= tables.size()) pair = pairs.refused;
            file += std::to_string(tables[i]) + "," + std::to_string(pair.first) + "," +
                    std::to_string(pair.second) + "\r\n";
        }
        writeOutside(ResultImportFileName, file);
        m_longestResultFile = std::max(m_longestResultFile, static_cast<int>(tables.size()));
        const ResultImportOutcome read = m_timings.time(
            ImportResultsPhase, [&] { return ReadResultsDiskette(m_t, m_services); });
        if (!read.read || !read.saved || read.recorded != static_cast<int>(tables.size() - typed) ||
            read.errorLines.size() != typed) {
            fail("the result file of round " + std::to_string(round) + " was not read as written");
        }

        // The result window: the table number typed digit by digit (each change shows the
        // names), the two digits (each pair checked), then Enter.
        for (std::size_t i = tables.size() - typed; i < tables.size(); ++i) {
            const std::pair<int, int> pair = pairs.valid[m_random.below(pairs.valid.size())];
            const bool recorded = m_timings.time(EnterResultPhase, [&] {
                ResultEntryFields fields;
                const std::string table = std::to_string(tables[i]);
                for (std::size_t n = 1; n <= table.size(); ++n) {
                    fields.table = table.substr(0, n);
                    if (!tableNamesFor(m_t, fields).shown && n == table.size()) return false;
                }
                fields.first = std::to_string(pair.first);
                fields.second = std::to_string(pair.second);
                fields.refusedPairShown = refusedPair(m_t, fields.first, fields.second);
                const EnterDecision decision = decideEnter(m_t, fields);
                if (decision.action != EnterDecision::Record) return false;
                // As the window does without Auto Save: recorded, and kept in the journal.
                if (!RecordEnteredResult(m_t, m_services, decision, false)) return false;
                return !resultListLines(m_t, decision.round, true, ListRefill::AfterEnter)
                            .empty() ||
                       i + 1 == tables.size();
            });
            if (!recorded) fail("the result window refused table " + std::to_string(tables[i]));
        }
        // Closing the result window.
        const bool saved =
            m_timings.time(SaveAfterResultsPhase, [&] { return RecountAndSave(m_t, m_services); });
        if (!saved || m_t.roundState.roundsCompleted != round) {
            fail("round " + std::to_string(round) + " was not completed");
        }
        RefreshStatusPanel(m_t);
    }

    // The program is ended and started again: the tournament is opened from its files.
    void reopen() {
        Tournament opened;
        const OpenOutcome outcome =
            m_timings.time(OpenPhase, [&] { return OpenTournament(opened, m_services, m_code); });
        if (outcome != OpenOutcome::Opened) fail("the tournament did not open again");
        const bool same = opened.players.size() == m_t.players.size() &&
                          opened.roundState.currentRound == m_t.roundState.currentRound &&
                          opened.roundState.roundsCompleted == m_t.roundState.roundsCompleted &&
                          opened.standings.size() == m_t.standings.size() &&
                          opened.standings.at(1).playerNumber == m_t.standings.at(1).playerNumber;
        if (!same) fail("the tournament opened differs from the one saved");
        m_t = std::move(opened);
    }

    void check() const {
        if (!m_t.over()) fail("the event did not end");
        int active = 0;
        for (const PlayerRecord& player : m_t.players) active += player.active() ? 1 : 0;
        if (active != m_size - (m_dropOuts ? 3 : 0)) fail("the drop-outs were not counted");
        for (const ShownBox& box : m_dialogs.shown()) {
            if (box.icon == Icon::Critical) fail("a critical message was shown: " + box.text);
        }
    }

    int m_size;
    // The rounds the draw allows: two players a round at least.
    int m_rounds;
    // Whether players leave: the draw needs 16 active players.
    bool m_dropOuts;
    std::string m_code;
    RealFileSystem m_fs;
    ScriptedDialogs m_dialogs;
    FixedClock m_clock;
    Random m_random;
    Random m_names;
    Services m_services;
    Tournament m_t;
    Timings m_timings;
    double m_outsideMilliseconds = 0;
    double m_total = 0;
    int m_longestResultFile = 0;
    int m_failedDraws = 0;
    int m_imported = 0;
};

std::vector<int> parseSizes(const std::string& text) {
    std::vector<int> sizes;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const int size = std::atoi(text.substr(at, comma - at).c_str());
        if (size < 4 || size > ProgramCapacity) fail("sizes must lie from 4 to 998");
        sizes.push_back(size);
        at = comma + 1;
    }
    return sizes;
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--sizes" && hasValue) {
            options.sizes = parseSizes(argv[++i]);
        } else if (word == "--rounds" && hasValue) {
            options.rounds = std::atoi(argv[++i]);
            if (options.rounds < 1 || options.rounds > 20) fail("rounds must lie from 1 to 20");
        } else if (word == "--dir" && hasValue) {
            options.dir = argv[++i];
        } else if (word == "--keep") {
            options.keep = true;
        } else {
            fail(
                "usage: event_bench [--sizes 16,64,256,998] [--rounds 20] [--dir FOLDER] "
                "[--keep]");
        }
    }
    return options;
}

// Plays one size in the current process; returns the whole event's time.
double runSize(const Options& options, int size, const std::filesystem::path& parent) {
    const std::filesystem::path dir = parent / ("event_" + std::to_string(size));
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    std::filesystem::create_directories(dir, error);
    if (error) fail("cannot make the scratch folder " + dir.string());
    Event event(options, size, dir.string());
    event.play();
    event.report();
    std::fflush(stdout);
    if (!options.keep) std::filesystem::remove_all(dir, error);
    return event.total();
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    std::filesystem::path parent;
    bool madeParent = false;
    if (!options.dir.empty()) {
        parent = options.dir;
    } else {
        // In the current folder, which stands for the working directory of the tournaments.
        std::string pattern = "event_bench.XXXXXX";
        if (!mkdtemp(pattern.data())) fail("cannot make a scratch folder");
        parent = std::filesystem::absolute(pattern);
        madeParent = true;
    }

    std::error_code made;
    std::filesystem::create_directories(parent, made);
    // A save's fsyncs cost nothing in memory: the figures then leave out the disk.
    struct statfs folderSystem {};
    const bool inMemory = statfs(parent.c_str(), &folderSystem) == 0 &&
                          static_cast<unsigned long>(folderSystem.f_type) == 0x01021994UL;
    std::printf("event_bench: %d rounds, scratch folder %s%s\n", options.rounds,
                parent.string().c_str(), inMemory ? " (tmpfs: no disk behind the fsyncs)" : "");
    std::printf("%4s  %-30s %6s  %10s  %10s\n", "size", "phase", "n", "median ms", "worst ms");
    std::fflush(stdout);
    int status = 0;
    int largest = 0;
    double largestTotal = 0;
    for (int size : options.sizes) {
        // The child sends its whole event's time back through a pipe.
        int channel[2];
        if (pipe(channel) != 0) fail("pipe failed");
        const pid_t child = fork();
        if (child < 0) fail("fork failed");
        if (child == 0) {
            close(channel[0]);
            const double total = runSize(options, size, parent);
            const ssize_t written = write(channel[1], &total, sizeof total);
            _exit(written == sizeof total ? 0 : 1);
        }
        close(channel[1]);
        double total = 0;
        const bool received = read(channel[0], &total, sizeof total) == sizeof total;
        close(channel[0]);
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
        if (!received || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
            status = 1;
        } else if (size >= largest) {
            largest = size;
            largestTotal = total;
        }
    }
    if (largest > 0) {
        std::printf("whole event of %d players over %d rounds: %.3f ms\n", largest,
                    std::min(options.rounds, largest / 2), largestTotal);
    }
    if (madeParent && !options.keep) {
        std::error_code error;
        std::filesystem::remove_all(parent, error);
    }
    return status;
}
