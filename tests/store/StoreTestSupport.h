#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "store/TournamentStore.h"

namespace quorvane::test {

// Writes the five files of tournament t, as the program saves them, into the folder.
inline void writeTournamentFiles(const TempDir& dir, const Tournament& t) {
    for (TournamentFile file :
         {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
          TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
        dir.write(tournamentFileName(t.code, file), tournamentFileText(t, file));
    }
}

// A working directory with scripted dialogs, a fixed clock and a file system that can fail or
// stop at any step.
struct StoreFixture : Harness<FaultyFileSystem> {
    StoreFixture() : Harness(DateTime{2024, 3, 9, 14, 5, 0}) {}

    void writeTournament(const Tournament& t) { writeTournamentFiles(dir, t); }
    // Every file of the folder (backup/ included) but the saves' own, with its bytes, sorted by
    // name.
    std::vector<std::pair<std::string, std::string>> snapshot() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            if (!entry.is_regular_file()) continue;
            std::string name = entry.path().string().substr(dir.path().size() + 1);
            if (isSaveBookkeeping(name)) continue;
            files.emplace_back(name, TempDir::readFile(entry.path().string()));
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    // The tournament files only (the folder's top level, without backup/).
    std::vector<std::pair<std::string, std::string>> topFiles() const {
        auto all = snapshot();
        std::erase_if(all, [](const auto& f) { return f.first.find('/') != std::string::npos; });
        return all;
    }
};

// Tournament T100: seven players (player 7 neither rated nor sanctioned, like the rest), eight
// rounds at most; round 1 completed with a bye for player 7, round 2 drawn with a bye for
// player 5 and no results yet.
inline Tournament sampleTournament() {
    Tournament t;
    t.code = "T100";
    BuildFileNames(t);
    t.setup.name = "Spring Open";
    t.setup.numberSystemName = "";
    t.setup.maxRounds = 8;
    t.setup.rounds = 5;
    t.setup.eventNumber = "";
    const char* names[] = {"Anna Berg",  "Bo Carlsen", "Carl Dahl", "Dora Eng",
                           "Erik Friis", "Frida Gram", "Name"};
    for (int p = 1; p <= 7; ++p) t.players.push_back({p, names[p - 1], 0, 0, 0, ""});
    t.roundState = {2, 1, 0, "T100", 0};
    t.session.playerListClosed = true;
    t.sizeArrays();
    struct Pairing {
        int round, table, a, b, ra, rb;
    };
    for (Pairing m : {Pairing{1, 1, 1, 2, 3, 0},
                      {1, 2, 3, 4, 1, 1},
                      {1, 3, 5, 6, 0, 3},
                      {2, 1, 7, 1, 0, 0},
                      {2, 2, 6, 3, 0, 0},
                      {2, 3, 4, 2, 0, 0}}) {
        t.matchTable.set(m.round, TableNumber, m.table, m.table);
        t.matchTable.set(m.round, PlayerA, m.table, m.a);
        t.matchTable.set(m.round, PlayerB, m.table, m.b);
        t.matchTable.set(m.round, ResultA, m.table, m.ra);
        t.matchTable.set(m.round, ResultB, m.table, m.rb);
        if (m.ra || m.rb) {
            t.scoreSheet.set(m.round, Opponent, m.a, m.b);
            t.scoreSheet.set(m.round, Points, m.a, m.ra);
            t.scoreSheet.set(m.round, Opponent, m.b, m.a);
            t.scoreSheet.set(m.round, Points, m.b, m.rb);
        }
    }
    t.scoreSheet.set(1, Opponent, 7, ByeMarker);
    t.scoreSheet.set(1, Points, 7, 6);
    t.scoreSheet.set(2, Opponent, 5, ByeMarker);
    t.scoreSheet.set(2, Points, 5, 6);
    t.session.tournamentLoaded = true;
    return t;
}

}  // namespace quorvane::test
