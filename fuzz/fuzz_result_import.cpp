// Feeds arbitrary bytes as QRVMATCH.DAT on the exchange drive to the diskette result import of a
// drawn tournament, under each scoring, and checks that every result stored is one the scoring
// accepts and that nothing outside the current round changed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/Results.h"
#include "session/DriveImports.h"

using quorvane::fuzz::check;

namespace {

using namespace quorvane;

// A file system held in memory, so each run starts from a clean scratch folder at no cost.
class MemoryFileSystem : public FileSystem {
public:
    using FileSystem::readFile;  // the limited read, through the one below
    std::optional<std::string> readFile(const std::string& path) override {
        auto it = m_files.find(path);
        if (it == m_files.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& path) override { return m_files.count(path) == 1; }
    std::vector<std::string> listDir(const std::string& dir) override {
        std::vector<std::string> names;
        const std::string prefix = dir + "/";
        for (const auto& [path, bytes] : m_files) {
            if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos) {
                names.push_back(path.substr(prefix.size()));
            }
        }
        return names;
    }
    IoResult writeFile(const std::string& path, std::string_view bytes) override {
        m_files[path] = std::string(bytes);
        return IoResult::success();
    }
    IoResult rename(const std::string& from, const std::string& to) override {
        auto it = m_files.find(from);
        if (it == m_files.end()) return IoResult::failure(2, "rename " + from);
        m_files[to] = it->second;
        m_files.erase(from);
        return IoResult::success();
    }
    IoResult remove(const std::string& path) override {
        m_files.erase(path);
        return IoResult::success();
    }
    IoResult syncDir(const std::string&) override { return IoResult::success(); }
    IoResult makeDir(const std::string&) override { return IoResult::success(); }

private:
    std::map<std::string, std::string> m_files;
};

// 21 players (a bye), round 1 completed, round 2 drawn at all 10 tables; two players have
// dropped out since, so only Int(19 / 2) = 9 tables take results from the file.
Tournament drawnTournament(int scoring) {
    Tournament t;
    t.code = "Y143";
    t.roundState.partnerCode = "Y143";
    t.files = {"Y143fast.dat", "Y143delt.dat", "Y143kamp.dat",
               "Y143rund.dat", "Y143skem.dat", "Y143slut.dat"};
    t.setup.maxRounds = 8;
    t.setup.pointsConversion = scoring == 1 ? 1 : 0;
    if (scoring == 2) t.setup.pointsWonDuel = 2;
    t.session.validateResults = scoring == 0;
    t.session.tournamentLoaded = true;
    for (int p = 1; p <= 21; ++p)
        t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
    t.sizeArrays();
    for (int round = 1; round <= 2; ++round) {
        for (int table = 1; table <= 10; ++table) {
            t.matchTable.set(round, TableNumber, table, table);
            t.matchTable.set(round, PlayerA, table, round == 1 ? 2 * table - 1 : 2 * table);
            t.matchTable.set(round, PlayerB, table, round == 1 ? 2 * table : 2 * table - 1);
        }
        t.scoreSheet.set(round, Opponent, 21, ByeMarker);
        t.scoreSheet.set(round, Points, 21, t.setup.pointsBye);
    }
    for (int table = 1; table <= 10; ++table) RecordResult(t, 1, table, 1, 1);
    t.roundState.currentRound = 2;
    t.roundState.roundsCompleted = 1;
    t.closePlayerList();
    t.player(3).dropOutRound = 2;
    t.player(4).dropOutRound = 2;
    return t;
}

// The import draws nothing. One generator with a fixed seed serves every run: seeding from the
// clock each time would feed the sanitizers values libstdc++'s seed_seq truncates on purpose.
Random& fixedRandom() {
    static Random* random = [] {
        setenv("QUORVANE_SEED", "7", 1);
        return new Random;
    }();
    return *random;
}

void run(const std::string& bytes, int scoring) {
    MemoryFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock(DateTime{2026, 5, 1, 10, 0, 0});
    Services services{fs, dialogs, clock, fixedRandom(), "work", "work/A"};
    fs.writeFile("work/A/QRVMATCH.DAT", bytes);
    Tournament t = drawnTournament(scoring);
    const Tournament before = t;
    ResultImportOutcome outcome = ReadResultsDiskette(t, services);
    check(!dialogs.busy());
    check(outcome.errorLines.size() <= 1000);
    if (!outcome.read) {
        check(dialogs.shown().size() == 1);
        check(outcome.recorded == 0);
    }
    int stored = 0;
    for (int table = 1; table <= 10; ++table) {
        // Round 1 and the undrawn tables are untouched.
        check(t.matchTable.get(1, ResultA, table) == before.matchTable.get(1, ResultA, table));
        check(t.matchTable.get(1, ResultB, table) == before.matchTable.get(1, ResultB, table));
        const int a = t.matchTable.get(2, ResultA, table);
        const int b = t.matchTable.get(2, ResultB, table);
        if (a == 0 && b == 0) continue;
        ++stored;
        check(table <= 9);
        const bool nil = a == 9 && b == 9;
        check(IsValidResult(t, nil ? 0 : a, nil ? 0 : b));
    }
    if (!outcome.read) check(stored == 0);
    check(t.scoreSheet.get(2, Opponent, 21) == ByeMarker);
    check(t.scoreSheet.get(2, Points, 21) == before.scoreSheet.get(2, Points, 21));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int scoring = 0; scoring <= 2; ++scoring) {
        run(bytes, scoring);
        run("Y143,2\r\n" + bytes, scoring);
    }
    return 0;
}
