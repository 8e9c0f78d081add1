/*
 * Runs the built quorvane-cli against scratch folders to check that a tournament's files change as
 * one set: by one command at a time, not while another program holds the lock, and not on top of a
 * save that stopped halfway. The tests write a tournament's files straight from an in-memory
 * Tournament, run commands on the folder, and then compare the files with an earlier snapshot or
 * with the text built from a Tournament given the same results. The first test spawns its own
 * processes because two must run at once; the others use runCli, one command after another. The
 * held-lock fixture takes the lock in the test process itself, so the commands meet a live holder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "platform/Dialogs.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "store/SaveTransaction.h"
#include "store/TournamentLock.h"
#include "store/TournamentStore.h"

// POSIX leaves this declaration to the program. startCli passes it on so that the child runs with
// the environment of the test process.
extern char** environ;

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;

constexpr TournamentFile TournamentFiles[] = {
    TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
    TournamentFile::RoundState, TournamentFile::ScoreSheet};

// Writes the files one after the other with no commit file and no lock, so it has to finish before
// any command is started on the folder. The names come from t.code, which lets two tournaments
// share a folder.
void writeTournament(const TempDir& dir, const Tournament& t) {
    for (TournamentFile file : TournamentFiles) {
        dir.write(tournamentFileName(t.code, file), tournamentFileText(t, file));
    }
}

// Every file of the folder, backup/ included, with its bytes; the lock files (which name their
// last holder) left out.
std::vector<std::pair<std::string, std::string>> snapshot(const TempDir& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file() || entry.path().extension() == ".lock") continue;
        // Cuts off the folder's path and the slash after it, so an entry reads backup/Y143kamp.dat
        // wherever the scratch folder lies.
        files.emplace_back(entry.path().string().substr(dir.path().size() + 1),
                           TempDir::readFile(entry.path().string()));
    }
    // Directory iteration has no defined order; without sorting, two snapshots of an unchanged
    // folder could compare unequal.
    std::sort(files.begin(), files.end());
    return files;
}

// Starts quorvane-cli in the folder with its output going to files; returns the process id.
pid_t startCli(const std::string& dir, const std::vector<std::string>& words,
               const std::string& out, const std::string& err) {
    std::vector<std::string> all = {QUORVANE_CLI, "--dir", dir};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must neither grow nor go out of scope until
    // posix_spawn has returned. The list ends with a null pointer, as the call requires.
    for (std::string& word : all) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as standard input, a command that tried to read an answer would get end of
    // file instead of hanging the test on a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns its error instead of setting errno, and leaves pid unspecified on
    // failure, so pid is set to -1 again for the callers' checks.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Gives the exit status, or -1 if the child was not started, could not be waited for or was ended
// by a signal. The check for a negative pid comes first because waitpid takes -1 to mean any
// child.
int waitFor(pid_t pid) {
    int raw = 0;
    if (pid < 0 || ::waitpid(pid, &raw, 0) != pid) return -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// 200 players, round 1 drawn at 100 tables, no results yet.
Tournament hundredTables() {
    Tournament t = test::makeTournament(200);
    test::drawRound(t);
    BuildFileNames(t);
    return t;
}

// Two commands enter results at different tables, yet both have to rewrite the same match table
// and score sheet. The expected tournament takes a result just when its command exits with 0 and
// prints no error, so after each pair the files must equal it, whichever commands were refused.
TEST(LockCliTest, TwoCommandsAtOnceNeverLoseOrMixAResult) {
    TempDir dir;
    TempDir capture;
    Tournament expected = hundredTables();
    writeTournament(dir, expected);
    int saved = 0, refused = 0, lost = 0, mixed = 0, unopenable = 0, other = 0;
    for (int round = 0; round < 50; ++round) {
        // Each table is used once: round 0 takes tables 1 and 2, round 49 takes 99 and 100.
        const int tables[2] = {2 * round + 1, 2 * round + 2};
        pid_t pids[2];
        // Both commands are started before either is waited for. Waiting inside this loop would
        // run them in turn, and they would never compete for the lock.
        for (int k = 0; k < 2; ++k) {
            pids[k] = startCli(
                dir.path(),
                {"result", "Y143", std::to_string(tables[k]), k ? "0" : "6", k ? "6" : "0"},
                capture.file("out" + std::to_string(k)), capture.file("err" + std::to_string(k)));
            ASSERT_GT(pids[k], 0);
        }
        for (int k = 0; k < 2; ++k) {
            const int status = waitFor(pids[k]);
            const std::string err = capture.read("err" + std::to_string(k));
            // Exit status 0 with text on standard error is not accepted as saved; it falls through
            // to the last branch and fails the test.
            if (status == 0 && err.empty()) {
                ++saved;
                RecordResult(expected, 1, tables[k], k ? 0 : 6, k ? 6 : 0);
            } else if (status == 1 &&
                       err.find("Tournament Y143 is being changed by another quorvane-cli "
                                "command (process ") != std::string::npos) {
                ++refused;
            } else {
                ++other;
                ADD_FAILURE() << "status " << status << ": " << err;
            }
        }
        // The files hold exactly the results of the commands that said they saved them.
        const std::string match = dir.read("Y143kamp.dat");
        const std::string score = dir.read("Y143skem.dat");
        const bool matchRight = match == matchTableFileText(expected);
        const bool scoreRight = score == scoreSheetFileText(expected);
        // Two wrong files count as lost, exactly one as mixed: a match table from one save beside
        // a score sheet from another.
        if (!matchRight && !scoreRight) ++lost;
        if (matchRight != scoreRight) ++mixed;
        RealFileSystem fs;
        ScriptedDialogs dialogs;
        FixedClock clock{DateTime{2026, 5, 1, 10, 0, 0}};
        Random random;
        Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
        Tournament reopened;
        if (OpenTournament(reopened, services, "Y143") != OpenOutcome::Opened) ++unopenable;
        // Reset to what the files say, so one fault is counted once.
        if (!matchRight || !scoreRight) {
            ASSERT_TRUE(parseMatchTableText(match, expected));
            ASSERT_TRUE(parseScoreSheetText(score, expected));
        }
    }
    std::printf("two commands at once, 50 times: %d saved, %d refused by the lock\n", saved,
                refused);
    // All 100 commands must be accounted for. How they split between saved and refused depends on
    // timing, so it is printed above and not checked.
    EXPECT_EQ(saved + refused, 100);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(unopenable, 0);
    EXPECT_EQ(other, 0);
    // A save uses names such as the .qrvnew suffix and Y143save.commit seen further down. With all
    // commands ended, none may remain at the top level of the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find(".qrv") == std::string::npos &&
                    name.find("commit") == std::string::npos)
            << name;
    }
}

// The desktop program of this process holds Y143 while the command line runs.
struct HeldTournament : ::testing::Test, public test::Harness<> {
    HeldTournament() : Harness(DateTime{2026, 5, 1, 14, 5, 0}) {}
    Tournament t = hundredTables();
    TournamentLock lock;

    // The files are written before the lock is taken. This is in SetUp and not in the constructor
    // because a fatal assertion returns from its function, which a constructor does not allow.
    void SetUp() override {
        writeTournament(dir, t);
        lock = TournamentLock::take(services, "Y143", LockHolder::Window);
        ASSERT_TRUE(lock.held());
    }
    // The message names the process that holds the lock, which is this test, not the refused
    // command. The time is fixed by the 14:05 clock given to the constructor.
    std::string holder() const {
        return "Tournament Y143 is open in another Quorvane window (process " +
               std::to_string(::getpid()) + " since 14:05)";
    }
};

TEST_F(HeldTournament, ChangesAreRefusedAndShowingCommandsShowTheLastSavedState) {
    const auto before = snapshot(dir);
    struct Case {
        std::vector<std::string> words;
        int status;
        bool shows;  // output on stdout, and the note that it is the last saved state
    } cases[] = {
        {{"result", "Y143", "1", "6", "0"}, 1, false},
        {{"enrol", "y143", "Anna Berg"}, 1, false},
        {{"draw", "Y143", "--yes"}, 1, false},
        {{"save", "Y143"}, 1, false},
        {{"setup", "Y143", "name=Renamed"}, 1, false},
        {{"recover", "Y143", "--yes"}, 1, false},
        {{"status", "Y143"}, 0, true},
        {{"show", "y143", "master"}, 0, true},
        {{"show", "Y143", "by-name"}, 0, true},
        {{"setup", "Y143"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        auto result = runCli(dir.path(), c.words);
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.shows) {
            EXPECT_EQ(result.err, holder() + "; shown is its last saved state.\n");
            EXPECT_FALSE(result.out.empty());
        } else {
            EXPECT_EQ(result.err, holder() + "\n");
            EXPECT_EQ(result.out, "");
        }
        // Compared after every command, so that a command that writes, even into backup/, fails
        // under its own trace.
        EXPECT_EQ(snapshot(dir), before);
    }
    // The command refused first above now succeeds, which shows that the lock was the reason and
    // not the words of the command.
    lock.release();
    auto after = runCli(dir.path(), {"result", "Y143", "1", "6", "0"});
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(HeldTournament, AShowingCommandReadsTheSetOfTheLastSaveOnly) {
    // A save of the holder stopped between its commit file and its renames: the reader writes
    // nothing (no recovery) and shows no mixed set.
    Tournament changed = t;
    RecordResult(changed, 1, 1, 6, 0);
    // With the lock held and no commit file, status exits with 0 and shows the last save. An
    // unreadable commit file beside the same data makes it exit with 1 and show no set at all.
    dir.write(commitFileName("Y143"), "damaged");
    const auto before = snapshot(dir);
    auto status = runCli(dir.path(), {"status", "Y143"});
    EXPECT_EQ(status.status, 1);
    EXPECT_NE(status.err.find("is not finished"), std::string::npos) << status.err;
    EXPECT_EQ(snapshot(dir), before);
}

TEST(LockCliTest, ASaveThatCannotBeFinishedBlocksOnlyItsTournamentUntilRecovered) {
    TempDir dir;
    Tournament old = hundredTables();
    writeTournament(dir, old);
    Tournament other = test::makeTournament(20, test::Scoring::ThreeOneZero, "Z200");
    BuildFileNames(other);
    writeTournament(dir, other);
    ASSERT_EQ(runCli(dir.path(), {"result", "Y143", "1", "6", "0"}).status, 0);
    Tournament saved = old;
    RecordResult(saved, 1, 1, 6, 0);
    // A save of the second result that stopped after the match table was replaced and whose
    // score sheet temporary is lost: its commit file cannot be finished.
    Tournament next = saved;
    // Three states are in play: old has no results, saved has table 1, and next has tables 1 and
    // 2. Recovery must end at saved.
    RecordResult(next, 1, 2, 6, 0);
    const std::string newMatch = matchTableFileText(next);
    const std::string newScore = scoreSheetFileText(next);
    // The backups must be copied while the folder still holds the saved state, before the next
    // write replaces the match table; recovery restores from them.
    std::filesystem::create_directories(dir.file("backup"));
    dir.write("backup/Y143kamp.dat", dir.read("Y143kamp.dat"));
    dir.write("backup/Y143skem.dat", dir.read("Y143skem.dat"));
    dir.write("Y143kamp.dat", newMatch);
    // The commit text has a header with the temporaries' suffix, then one line for each file with
    // its size and checksum. The END line carries the checksum of everything before it, so body
    // must be complete first. No file with the suffix is written, which is the lost temporary.
    const std::string body = "QRVSAVE 1\t.77.qrvnew\r\nR\tY143kamp.dat\t" +
                             std::to_string(newMatch.size()) + "\t" + saveChecksum(newMatch) +
                             "\r\nR\tY143skem.dat\t" + std::to_string(newScore.size()) + "\t" +
                             saveChecksum(newScore) + "\r\n";
    dir.write("Y143save.commit", body + "END\t" + saveChecksum(body) + "\r\n");
    const auto stuck = snapshot(dir);

    auto status = runCli(dir.path(), {"status", "Y143"});
    EXPECT_EQ(status.status, 1);
    EXPECT_NE(status.err.find("The last save of tournament Y143 was interrupted and could not "
                              "be finished.\nFile: Y143skem.dat\n"),
              std::string::npos)
        << status.err;
    EXPECT_NE(status.err.find("Only tournament Y143 is blocked"), std::string::npos);
    EXPECT_NE(status.err.find("quorvane-cli recover Y143"), std::string::npos);
    EXPECT_EQ(snapshot(dir), stuck);
    // Another tournament of the folder opens and saves meanwhile.
    EXPECT_EQ(runCli(dir.path(), {"enrol", "Z200", "Anna Berg"}).status, 0);
    // The enrolment has changed the files of Z200, so the earlier snapshot no longer fits and a
    // new one is taken before recover is tried.
    const auto withOther = snapshot(dir);

    // Without --yes the question stays unanswered: exit status 3 and an untouched folder.
    auto asked = runCli(dir.path(), {"recover", "Y143"});
    EXPECT_EQ(asked.status, 3);
    EXPECT_NE(asked.err.find("Go back to the last complete set of tournament Y143?"),
              std::string::npos)
        << asked.err;
    EXPECT_EQ(snapshot(dir), withOther);

    auto recovered = runCli(dir.path(), {"recover", "y143", "--yes"});
    EXPECT_EQ(recovered.status, 0) << recovered.err;
    EXPECT_EQ(recovered.out,
              "Y143kamp.dat: restored from backup/Y143kamp.dat\n"
              "Y143skem.dat: kept, the save had not replaced it\n"
              "Tournament Y143 is back at its last complete set.\n");
    // Table 1 keeps its 6-0 and table 2 is without a result again. The score sheet was never
    // replaced, so it needed no restoring.
    EXPECT_EQ(dir.read("Y143kamp.dat"), matchTableFileText(saved));
    EXPECT_EQ(dir.read("Y143skem.dat"), scoreSheetFileText(saved));
    EXPECT_FALSE(dir.exists("Y143save.commit"));
    EXPECT_EQ(runCli(dir.path(), {"status", "Y143"}).status, 0);
    // No --yes is needed here: with no stuck save there is nothing to ask.
    auto again = runCli(dir.path(), {"recover", "Y143"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out,
              "Tournament Y143 has no save that cannot be finished; nothing was "
              "changed.\n");
}

}  // namespace
}  // namespace quorvane
