#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "TestSupport.h"
#include "store/History.h"

namespace quorvane {
namespace {

using test::runCli;
using test::TempDir;
// The set's files by name; a file missing from the folder is missing from the map.
using SetFiles = std::map<std::string, std::string>;

const std::string Env = "QUORVANE_SEED=11 QUORVANE_NOW=2026-05-01T10:00:00";

struct Snapshot {
    int number = 0;
    std::string moment;
    std::string what;
};

class HistoryEvent {
public:
    TempDir dir;
    std::string code;

    test::CliResult run(const std::vector<std::string>& words, int expected = 0) {
        test::CliResult result = runCli(dir.path(), words, Env);
        EXPECT_EQ(result.status, expected) << words[0] << ": " << result.err;
        return result;
    }

    SetFiles files() const {
        SetFiles set;
        for (const std::string& name : historySetFileNames(code)) {
            if (dir.exists(name)) set[name] = dir.read(name);
        }
        return set;
    }

    std::vector<Snapshot> history() {
        std::vector<Snapshot> list;
        std::istringstream lines(run({"history", code}).out);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t tab1 = line.find('\t');
            const std::size_t tab2 = line.find('\t', tab1 + 1);
            EXPECT_NE(tab2, std::string::npos) << line;
            if (tab2 == std::string::npos) continue;
            list.push_back({std::stoi(line.substr(0, tab1)), line.substr(tab1 + 1, tab2 - tab1 - 1),
                            line.substr(tab2 + 1)});
        }
        return list;
    }

    // Runs a command and notes the files of every snapshot it added: the state before a draw
    // is the folder before the command, every other state the folder after it.
    void step(const std::vector<std::string>& words) {
        const SetFiles before = files();
        const int newest = m_newest;
        run(words);
        const SetFiles after = files();
        for (const Snapshot& s : history()) {
            if (s.number <= newest) continue;
            kept[s.number] = s.what.starts_with("Before the draw") ? before : after;
            m_newest = std::max(m_newest, s.number);
        }
    }

    std::map<int, SetFiles> kept;

private:
    int m_newest = 0;
};

std::string resultFile(const std::string& code, int round,
                       const std::vector<std::array<const char*, 2>>& results) {
    std::string file = code + "," + std::to_string(round) + "\r\n";
    for (std::size_t table = 0; table < results.size(); ++table) {
        file +=
            std::to_string(table + 1) + "," + results[table][0] + "," + results[table][1] + "\r\n";
    }
    return file;
}

int priorState(const std::string& out) {
    const std::string tag = "The state before the restore is snapshot ";
    const std::size_t at = out.find(tag);
    EXPECT_NE(at, std::string::npos) << out;
    return at == std::string::npos ? 0 : std::stoi(out.substr(at + tag.size()));
}

// A rated event played through the command line: players and results from the drive, results
// typed, a player deleted during a round and the round drawn again, up to the end. Every state
// kept, restored, gives the folder's files byte for byte as they were at that moment (the rating
// file and files that came later taken away), and restoring the state kept before that restore
// gives back the files before it.
TEST(HistoryCli, EveryKeptStateOfAnEventRestoresByteForByteAndEveryRestoreCanBeUndone) {
    HistoryEvent event;
    event.code =
        event.run({"create", "History Cup", "--rated", "--max-rounds", "4"}).out.substr(0, 4);
    event.run({"setup", event.code, "rounds=3"});
    std::string players = event.code + "\r\n";
    for (const char* name : {"Anna Berg", "Bo Carlsen", "Carl Dahl", "Dora Eng", "Erik Friis",
                             "Frida Gram", "Gert Hald", "Hanne Isak", "Ib Jul"}) {
        players += std::string(name) + "\r\n";
    }
    event.dir.write("A/qrvplay.dat", players);
    event.step({"import-players", event.code});
    event.step({"draw", event.code});
    event.dir.write("A/QRVMATCH.DAT",
                    resultFile(event.code, 1, {{"3", "0"}, {"0", "3"}, {"1", "1"}, {"3", "0"}}));
    event.step({"import-results", event.code});
    event.step({"draw", event.code});
    event.step({"result", event.code, "1", "3", "0"});
    event.step({"result", event.code, "2", "0", "3"});
    event.step({"--yes", "delete", event.code, "2"});
    event.step({"draw", event.code});
    for (const char* table : {"1", "2", "3", "4"})
        event.step({"result", event.code, table, "3", "0"});
    event.step({"draw", event.code});
    event.dir.write("A/QRVMATCH.DAT",
                    resultFile(event.code, 3, {{"1", "1"}, {"3", "0"}, {"0", "3"}, {"3", "0"}}));
    event.step({"import-results", event.code});

    const std::vector<Snapshot> list = event.history();
    std::vector<std::string> whats;
    for (auto it = list.rbegin(); it != list.rend(); ++it) whats.push_back(it->what);
    EXPECT_EQ(whats, (std::vector<std::string>{
                         "Players read from diskette",
                         "Round 1 drawn",
                         "Results read from diskette for round 1 (Round 1 completed)",
                         "Round 2 drawn",
                         "Player 2 deleted",
                         "Round 2 drawn",
                         "Round 2 completed",
                         "Round 3 drawn",
                         "Results read from diskette for round 3 (Round 3 completed, the "
                         "tournament is over)",
                     }));
    for (const Snapshot& s : list) EXPECT_EQ(s.moment, "01-05-2026 10:00");
    ASSERT_EQ(event.kept.size(), list.size());
    EXPECT_EQ(event.kept.begin()->second.count("RQRV" + event.code + ".DAT"), 0u);
    EXPECT_EQ(event.kept.rbegin()->second.count("RQRV" + event.code + ".DAT"), 1u);

    for (const Snapshot& s : list) {
        SCOPED_TRACE("snapshot " + std::to_string(s.number) + ": " + s.what);
        const SetFiles before = event.files();
        const test::CliResult restored =
            event.run({"--yes", "restore", event.code, std::to_string(s.number)});
        EXPECT_EQ(restored.out.substr(0, restored.out.find('\n')),
                  "Restored snapshot " + std::to_string(s.number) + ": " + s.what + " (" +
                      s.moment + ")");
        EXPECT_EQ(event.files(), event.kept[s.number]);
        const int prior = priorState(restored.out);
        event.run({"--yes", "restore", event.code, std::to_string(prior)});
        EXPECT_EQ(event.files(), before);
    }
    // Every restore and its undo are in the history too; nothing was lost from it.
    EXPECT_GT(event.history().size(), list.size());
}

TEST(HistoryCli, ARestoreAsksNamingWhatIsLostAndChangesNothingUnanswered) {
    HistoryEvent event;
    event.code = event.run({"create", "Small Cup", "--max-rounds", "3"}).out.substr(0, 4);
    event.run({"setup", event.code, "rounds=2"});
    for (int p = 1; p <= 6; ++p) event.run({"enrol", event.code, "Player " + std::to_string(p)});
    event.run({"draw", event.code});
    for (const char* table : {"1", "2"}) event.run({"result", event.code, table, "3", "0"});
    const SetFiles before = event.files();
    const std::size_t states = event.history().size();

    const test::CliResult asked = event.run({"restore", event.code, "1"}, 3);
    EXPECT_NE(asked.err.find("Restore snapshot 1: Before the draw of round 1"), std::string::npos)
        << asked.err;
    EXPECT_NE(asked.err.find("The draw of round 1 will be lost"), std::string::npos) << asked.err;
    EXPECT_NE(asked.err.find("Results of 2 tables in round 1 will be lost"), std::string::npos)
        << asked.err;
    EXPECT_EQ(event.files(), before);
    EXPECT_EQ(event.history().size(), states);

    const test::CliResult missing = event.run({"--yes", "restore", event.code, "99"}, 1);
    EXPECT_NE(missing.err.find("has no snapshot 99"), std::string::npos) << missing.err;
    event.run({"restore", event.code, "x"}, 2);
    event.run({"restore", event.code}, 2);
    event.run({"history", "BAD!"}, 1);
    EXPECT_EQ(event.files(), before);

    // Where the tournament keeps an audit log, the restore is appended to it; where it keeps
    // none (every draw starts one: it is taken away here), a restore makes none.
    std::filesystem::remove(event.dir.file(event.code + "audt.dat"));
    event.run({"--yes", "restore", event.code, "2"});
    EXPECT_FALSE(event.dir.exists(event.code + "audt.dat"));
    event.dir.write(event.code + "audt.dat", "");
    event.run({"--yes", "restore", event.code, "1"});
    EXPECT_EQ(event.dir.read(event.code + "audt.dat"),
              "\"restore\",1,\"Before the draw of round 1\",\"01-05-2026 10:00:00\"\r\n");
}

// Once tournament 2 has started with tournament 1's players, tournament 1 cannot go back; until
// then it can.
TEST(HistoryCli, TournamentOneGoesBackOnlyUntilTournamentTwoHasStarted) {
    HistoryEvent event;
    const std::string codes =
        event.run({"create", "Twin Cup", "--double", "--max-rounds", "2"}).out;
    event.code = codes.substr(0, 4);
    const std::string second = codes.substr(5, 4);
    event.run({"setup", event.code, "rounds=2"});
    for (int p = 1; p <= 6; ++p) event.run({"enrol", event.code, "Player " + std::to_string(p)});
    for (int round = 1; round <= 2; ++round) {
        event.run({"draw", event.code});
        for (const char* table : {"1", "2", "3"})
            event.run({"result", event.code, table, "3", "0"});
    }
    event.run({"status", second});  // tournament 2 takes the players over
    event.run({"--yes", "restore", event.code, "2"});
    event.run({"--yes", "restore", event.code, std::to_string(event.history().front().number)});

    event.run({"setup", second, "rounds=2"});
    event.run({"draw", second});
    const SetFiles before = event.files();
    const test::CliResult refused = event.run({"--yes", "restore", event.code, "2"}, 1);
    EXPECT_NE(refused.err.find("Tournament 2 (" + second + ") has taken over the players"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(event.files(), before);
    // Tournament 2 itself goes back as any tournament.
    event.code = second;
    ASSERT_FALSE(event.history().empty());
    event.run({"--yes", "restore", second, std::to_string(event.history().back().number)});
}

}  // namespace
}  // namespace quorvane
