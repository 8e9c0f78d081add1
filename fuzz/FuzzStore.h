#pragma once

// Shared by the fuzz targets of the tournament files: an in-memory working directory holding a
// valid tournament, into which one file is replaced by the fuzzer's bytes before the opening.

#include <cerrno>
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "pairing/Standings.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "results/Results.h"
#include "store/TournamentStore.h"

namespace quorvane::fuzz {

// Files in memory; folder names are ignored (everything lives in one flat map of paths).
class MemoryFileSystem : public FileSystem {
public:
    using FileSystem::readFile;  // the limited read, through the one below
    std::map<std::string, std::string> files;

    std::optional<std::string> readFile(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool exists(const std::string& path) override { return files.count(path) != 0; }
    std::vector<std::string> listDir(const std::string&) override {
        std::vector<std::string> names;
        for (const auto& [path, bytes] : files) {
            if (path.find('/') == std::string::npos) names.push_back(path);
        }
        return names;
    }
    IoResult writeFile(const std::string& path, std::string_view bytes) override {
        files[path] = std::string(bytes);
        return IoResult::success();
    }
    IoResult rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return IoResult::failure(ENOENT, "no " + from);
        files[to] = it->second;
        files.erase(from);
        return IoResult::success();
    }
    IoResult remove(const std::string& path) override {
        files.erase(path);
        return IoResult::success();
    }
    IoResult syncDir(const std::string&) override { return IoResult::success(); }
    IoResult makeDir(const std::string&) override { return IoResult::success(); }
};

// A tournament of five players, round 1 completed and round 2 drawn.
inline Tournament baseTournament() {
    Tournament t;
    t.code = "F100";
    BuildFileNames(t);
    t.setup.name = "Fuzz Open";
    t.setup.maxRounds = 8;
    for (int p = 1; p <= 5; ++p) t.players.push_back({p, "Player", 1500 + p, 0, 0, ""});
    t.roundState = {2, 1, 0, "F100", 0};
    t.session.playerListClosed = true;
    t.sizeArrays();
    const int pairs[][5] = {{1, 1, 2, 3, 0}, {1, 3, 4, 1, 1}, {2, 5, 1, 0, 0}, {2, 2, 3, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const int round = i < 2 ? 1 : 2;
        const int table = i % 2 + 1;
        t.matchTable.set(round, TableNumber, table, table);
        t.matchTable.set(round, PlayerA, table, pairs[i][1]);
        t.matchTable.set(round, PlayerB, table, pairs[i][2]);
    }
    // Round 1's results go into both files, as the result window records them, so the set
    // agrees and opens.
    for (int table = 1; table <= 2; ++table) {
        RecordResult(t, 1, table, pairs[table - 1][3], pairs[table - 1][4]);
    }
    t.scoreSheet.set(1, Opponent, 5, ByeMarker);
    t.scoreSheet.set(1, Points, 5, 6);
    return t;
}

struct Opened {
    MemoryFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2024, 1, 2, 3, 4, 5}};
    Random random;
    Services services{fs, dialogs, clock, random, ".", "A"};
    Tournament tournament;
    OpenOutcome outcome = OpenOutcome::Refused;
};

constexpr TournamentFile StoredFiles[] = {TournamentFile::Setup, TournamentFile::Players,
                                          TournamentFile::MatchTable, TournamentFile::RoundState,
                                          TournamentFile::ScoreSheet};

// Checks what every opened tournament must satisfy.
inline void checkOpened(const Tournament& t) {
    const int n = t.playerRecordCount();
    check(n <= ProgramCapacity);
    check(t.setup.maxRounds >= 1 && t.setup.maxRounds <= MaxRoundsLimit);
    check(t.roundState.currentRound <= t.setup.maxRounds);
    check(t.roundState.roundsCompleted <= t.roundState.currentRound);
    check(t.matchTable.rounds() == t.setup.maxRounds);
    check(t.matchTable.count() >= n / 2 + 1);
    check(t.scoreSheet.count() >= n);
    for (int p = 1; p <= n; ++p) check(t.player(p).number == p);
    for (int r = 1; r <= t.setup.maxRounds; ++r) {
        for (int table = 1; table <= n / 2; ++table) {
            for (int item : {PlayerA, PlayerB}) {
                const int player = t.matchTable.get(r, item, table);
                check(player >= 0 && player <= n);
            }
        }
        for (int p = 1; p <= n; ++p) {
            const int opponent = t.scoreSheet.get(r, Opponent, p);
            check(opponent == ByeMarker || (opponent >= 0 && opponent <= n));
        }
    }
    if (n > 0) check(t.standings.size() == n);
}

// Opens the base tournament with one file replaced by the bytes; when it opens, saves it whole,
// opens it again and checks that the second reading equals the first.
inline void openWith(TournamentFile replaced, const std::string& bytes) {
    Tournament base = baseTournament();
    Opened first;
    for (TournamentFile file : StoredFiles) {
        first.fs.files[tournamentFileName(base.code, file)] = tournamentFileText(base, file);
    }
    first.fs.files[tournamentFileName(base.code, replaced)] = bytes;
    first.outcome = OpenTournament(first.tournament, first.services, "f100");
    check(first.tournament.session.tournamentLoaded == (first.outcome == OpenOutcome::Opened));
    if (first.outcome != OpenOutcome::Opened) {
        check(!first.dialogs.shown().empty());
        return;
    }
    checkOpened(first.tournament);
    check(SaveAtEnd(first.tournament, first.services));
    check(first.dialogs.shown().empty());

    Opened second;
    second.fs.files = first.fs.files;
    second.outcome = OpenTournament(second.tournament, second.services, "F100");
    check(second.outcome == OpenOutcome::Opened);
    for (TournamentFile file : StoredFiles) {
        check(tournamentFileText(second.tournament, file) ==
              tournamentFileText(first.tournament, file));
    }
}

}  // namespace quorvane::fuzz
