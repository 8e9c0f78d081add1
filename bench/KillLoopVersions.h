#pragma once

// The two versions of a tournament that the kill loops save over each other, so that any file
// found after a kill tells which version it belongs to.

#include <map>
#include <string>

#include "model/Tournament.h"
#include "store/TournamentStore.h"

namespace quorvane::bench {

inline constexpr TournamentFile KillLoopFiles[] = {
    TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
    TournamentFile::RoundState, TournamentFile::ScoreSheet};

// Version 0 or 1 of a 60-player tournament with round 1 drawn, named "<label> A" or "<label> B";
// every file differs between them.
inline Tournament killLoopVersion(const std::string& code, const std::string& label, int v) {
    Tournament t;
    t.code = code;
    BuildFileNames(t);
    t.setup.name = label + (v ? " B" : " A");
    for (int p = 1; p <= 60; ++p) {
        t.players.push_back({p, (v ? "Player B " : "Player A ") + std::to_string(p), 0, 0, 0, ""});
    }
    t.roundState = {1, 0, 0, code, 0};
    t.sizeArrays();
    for (int table = 1; table <= 30; ++table) {
        t.matchTable.set(1, TableNumber, table, table);
        t.matchTable.set(1, PlayerA, table, 2 * table - 1);
        t.matchTable.set(1, PlayerB, table, 2 * table);
        if (table > 29) continue;
        // A result is in both files, as RecordResult leaves it.
        t.matchTable.set(1, ResultA, table, v ? 3 : 1);
        t.scoreSheet.set(1, Opponent, 2 * table - 1, 2 * table);
        t.scoreSheet.set(1, Opponent, 2 * table, 2 * table - 1);
        t.scoreSheet.set(1, Points, 2 * table - 1, v ? 3 : 1);
    }
    return t;
}

// The bytes of the five files of a version, by file name.
inline std::map<std::string, std::string> killLoopFileTexts(const std::string& code,
                                                            const std::string& label, int v) {
    Tournament t = killLoopVersion(code, label, v);
    std::map<std::string, std::string> files;
    for (TournamentFile f : KillLoopFiles)
        files[tournamentFileName(code, f)] = tournamentFileText(t, f);
    return files;
}

}  // namespace quorvane::bench
