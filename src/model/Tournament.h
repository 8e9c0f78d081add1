#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Constants.h"

namespace quorvane {

// The setup of a tournament, in the order of its setup file.
struct TournamentSetup {
    std::string name;
    std::string numberSystemName;
    int rounds = 8;
    int pointsConversion = 0;
    int duelsPerMatch = 3;
    int pointsWonDuel = 3;
    int pointsDraw = 1;
    int pointsLostDuel = 0;
    int pointsBye = 6;
    int playerCapacity = ProgramCapacity;
    int maxRounds = 20;
    int rated = 0;
    int sanctioned = 0;
    int nextForgottenSerial = 1;
    int nextNoNumberSerial = 1;
    std::string eventNumber;
    int pointsWin20 = 10;
    int pointsWin21 = 8;
    int pointsLoss12 = 2;
    int pointsWin10 = 7;
    int pointsLoss01 = 3;
    int deletedCount = 0;
    int droppedOutCount = 0;
};

// One enrolled player. Records are never removed; number equals the record's position.
struct PlayerRecord {
    int number = 0;
    std::string name;
    int rating = 0;
    // 0 active; 99 deleted while no round was completed; else the first round not played.
    int dropOutRound = 0;
    int reservedNumber = 0;
    std::string memberNumber;

    bool active() const { return dropOutRound == 0; }
};

// A player who leaves once the round he plays now is completed: he is marked while the round
// is in progress and drops out, as a deletion between rounds would make him, when it is done.
struct PendingDrop {
    int player = 0;
    int round = 0;  // the round he still plays
};

// The code that lets the players of a drawn table report its result from the venue network. It
// belongs to the pairing it was made for: once the table holds other players it is void.
struct ReportCode {
    int table = 0;
    int playerA = 0;
    int playerB = 0;
    std::string code;
};

// One result reported from a table, kept until the director accepts it: the two digits as the
// result window takes them, when it came ("dd-mm-yyyy hh:mm:ss") and from which address.
struct TableReport {
    int table = 0;
    int first = 0;
    int second = 0;
    std::string when;
    std::string from;
};

// The report codes of the current round and the results reported with them.
struct VenueReports {
    int round = 0;              // the round the codes were made for; 0: none
    bool recordAgreed = false;  // a result both players reported alike is recorded at once
    std::vector<ReportCode> codes;
    std::vector<TableReport> reports;  // in the order they came
};

// Items of a table in the match table.
enum MatchItem { TableNumber = 1, PlayerA = 2, PlayerB = 3, ResultA = 4, ResultB = 5 };
// Items of a player in the score sheet.
enum ScoreItem { Opponent = 1, Points = 2 };

// The numbers the round arrays' versions are drawn from; 0 is never drawn.
inline std::atomic<std::uint64_t> roundArrayVersions{0};

// A three-dimensional integer array [round 1..R][item 1..I][index 1..C], every cell 0 at the
// start. Out-of-range reads give 0. The cells are of CellType, which holds every value the
// array is given.
template <int Items, typename CellType = int>
class RoundArray {
public:
    using Cell = CellType;

    RoundArray() = default;
    RoundArray(const RoundArray& other)
        : m_rounds(other.m_rounds),
          m_count(other.m_count),
          m_cells(other.m_cells),
          m_version(other.m_version.load(std::memory_order_relaxed)) {}
    RoundArray(RoundArray&& other) noexcept
        : m_rounds(other.m_rounds),
          m_count(other.m_count),
          m_cells(std::move(other.m_cells)),
          m_version(other.m_version.exchange(0, std::memory_order_relaxed)) {}
    RoundArray& operator=(const RoundArray& other) {
        if (this == &other) return *this;
        m_rounds = other.m_rounds;
        m_count = other.m_count;
        m_cells = other.m_cells;
        m_version.store(other.m_version.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return *this;
    }
    RoundArray& operator=(RoundArray&& other) noexcept {
        if (this == &other) return *this;
        m_rounds = other.m_rounds;
        m_count = other.m_count;
        m_cells = std::move(other.m_cells);
        m_version.store(other.m_version.exchange(0, std::memory_order_relaxed),
                        std::memory_order_relaxed);
        return *this;
    }

    void resize(int rounds, int count) {
        changed();
        m_rounds = rounds;
        m_count = count;
        m_cells.assign(static_cast<std::size_t>(rounds) * Items * count, 0);
    }
    // Keeps the contents of the cells that fit the new count.
    void resizeKeeping(int count) {
        RoundArray copy;
        copy.resize(m_rounds, count);
        for (int r = 1; r <= m_rounds; ++r)
            for (int k = 1; k <= Items; ++k)
                for (int i = 1; i <= count && i <= m_count; ++i) copy.at(r, k, i) = at(r, k, i);
        *this = std::move(copy);
    }
    int rounds() const { return m_rounds; }
    int count() const { return m_count; }
    // The cells of one item and index, round by round: round r's is roundStride() * (r - 1)
    // after the first. Only for an item and index the array holds, in an array of rounds.
    const Cell* roundsOf(int item, int index) const { return &m_cells[offset(1, item, index)]; }
    // The cells may be written through the pointer until the array's version is next asked for.
    Cell* roundsOf(int item, int index) {
        changed();
        return &m_cells[offset(1, item, index)];
    }
    std::size_t roundStride() const { return static_cast<std::size_t>(Items) * m_count; }
    bool contains(int round, int item, int index) const {
        return round >= 1 && round <= m_rounds && item >= 1 && item <= Items && index >= 1 &&
               index <= m_count;
    }
    // The cell may be written through the reference until the array's version is next asked for.
    Cell& at(int round, int item, int index) {
        changed();
        return m_cells[offset(round, item, index)];
    }
    int get(int round, int item, int index) const {
        return contains(round, item, index) ? m_cells[offset(round, item, index)] : 0;
    }
    void set(int round, int item, int index, int value) {
        if (!contains(round, item, index)) return;
        // A cell given the value it has is no change: the array keeps its version.
        Cell& cell = m_cells[offset(round, item, index)];
        const auto kept = static_cast<Cell>(value);
        if (cell == kept) return;
        cell = kept;
        changed();
    }
    // Sets every cell of one round to 0.
    void clearRound(int round) {
        for (int k = 1; k <= Items; ++k)
            for (int i = 1; i <= m_count; ++i) set(round, k, i, 0);
    }
    // A number that names the cells as they stand: two arrays of one version hold the same
    // dimensions and cells (the one is a copy of the other, and neither has changed since).
    // A change gives the array a new version, drawn when one is next asked for, so a text
    // written from the array can be known to be its text again without comparing every cell.
    std::uint64_t version() const {
        std::uint64_t version = m_version.load(std::memory_order_relaxed);
        if (version != 0) return version;
        const std::uint64_t drawn = roundArrayVersions.fetch_add(1, std::memory_order_relaxed) + 1;
        // Two readers asking at once agree on the first number drawn.
        if (m_version.compare_exchange_strong(version, drawn, std::memory_order_relaxed))
            return drawn;
        return version;
    }

private:
    void changed() { m_version.store(0, std::memory_order_relaxed); }
    std::size_t offset(int round, int item, int index) const {
        return (static_cast<std::size_t>(round - 1) * Items + (item - 1)) * m_count + (index - 1);
    }
    int m_rounds = 0;
    int m_count = 0;
    std::vector<Cell> m_cells;
    mutable std::atomic<std::uint64_t> m_version{0};  // 0: none drawn since the last change
};

// [round][item 1..5][table]: the pairings and results of every round. Table and player numbers
// and results fit 16 bits (as in the file, whose reader takes nothing wider), so the cells take
// half the memory.
using MatchTable = RoundArray<5, std::int16_t>;
// [round][item 1..2][player]: each player's opponent and points of every round.
using ScoreSheet = RoundArray<2>;

// One round of an array for the indexes 1 to count, read straight from its cells where the array
// holds the round and every one of those indexes, and cell by cell (0 outside the array) where
// it does not.
template <int Items, typename Cell>
class RoundCells {
public:
    RoundCells(const RoundArray<Items, Cell>& array, int round, int count)
        : m_array(array), m_round(round) {
        if (round >= 1 && round <= array.rounds() && count >= 1 && count <= array.count()) {
            for (int item = 1; item <= Items; ++item) {
                m_items[item - 1] = array.roundsOf(item, 1) +
                                    static_cast<std::size_t>(round - 1) * array.roundStride();
            }
            m_direct = true;
        }
    }
    int operator()(int item, int index) const {
        return m_direct ? m_items[item - 1][index - 1] : m_array.get(m_round, item, index);
    }

private:
    const RoundArray<Items, Cell>& m_array;
    int m_round;
    const Cell* m_items[Items] = {};
    bool m_direct = false;
};

struct RoundState {
    int currentRound = 0;
    int roundsCompleted = 0;
    double ratingSum = 0;
    std::string partnerCode;
    int half = 0;
};

// One rank of the standings.
struct Standing {
    int points = 0;
    int resistance = 0;
    int playerNumber = 0;

    bool operator==(const Standing&) const = default;
};

// Ranks 1..N; rank 1 the leader. Index 0 is unused.
struct StandingsTable {
    std::vector<Standing> ranks;  // ranks[0] unused

    int size() const { return ranks.empty() ? 0 : static_cast<int>(ranks.size()) - 1; }
    Standing& at(int rank) { return ranks[rank]; }
    const Standing& at(int rank) const { return ranks[rank]; }
};

// The six file names of the open tournament.
struct FileNames {
    std::string setup;        // "fast.dat"
    std::string players;      // "delt.dat"
    std::string matchTable;   // "kamp.dat"
    std::string roundState;   // "rund.dat"
    std::string scoreSheet;   // "skem.dat"
    std::string finalTotals;  // "slut.dat"
};

// Values that live only in memory while a tournament is open.
struct TournamentSession {
    bool tournamentLoaded = false;
    int ratingAverage = 0;
    bool validateResults = false;
    std::string pageHeading;
    int linesPerPage = DefaultLinesPerPage;
    // What "&OK" of the round selector runs for the round chosen: a match program (by its
    // request number) or the result slips.
    enum MatchProgramRequest : int {
        NoRequest = 0,
        ShowByTable = 1,
        ShowByPlayer = 2,
        PrintByTable = 11,
        PrintByPlayer = 21,
        PrintSlips = 31,
    };
    MatchProgramRequest matchProgramRequest = NoRequest;
    int selectedRound = 0;
    // True once round 1 is completed: the player list is closed at its length.
    bool playerListClosed = false;
};

// The one open tournament: every record of the data model.
struct Tournament {
    std::string code;
    FileNames files;
    TournamentSetup setup;
    std::vector<PlayerRecord> players;  // players[p - 1] is player p
    MatchTable matchTable;
    ScoreSheet scoreSheet;
    RoundState roundState;
    StandingsTable standings;
    TournamentSession session;
    // The players marked to drop out after the round they play, in the order marked.
    std::vector<PendingDrop> pendingDrops;
    // The report codes of the round and the results reported from the tables.
    VenueReports venue;

    // N: player records, dropped-out players included.
    int playerRecordCount() const { return static_cast<int>(players.size()); }
    // Player records with dropOutRound 0.
    int activePlayerCount() const;
    PlayerRecord& player(int number) { return players[number - 1]; }
    const PlayerRecord& player(int number) const { return players[number - 1]; }
    bool isPlayer(int number) const { return number >= 1 && number <= playerRecordCount(); }
    // A round is drawn, so its results can be entered.
    bool drawn() const { return roundState.currentRound > 0; }
    bool completed() const { return roundState.roundsCompleted > 0; }
    // The tournament is one half of a double tournament.
    bool isDouble() const { return roundState.partnerCode != code; }
    bool over() const { return roundState.roundsCompleted == setup.rounds; }
    // Tables the player count allows: Int(N / 2).
    int tableCount() const { return playerRecordCount() / 2; }

    // Sizes the match table and score sheet (all cells 0): for playerCapacity players while the
    // list is open, for N once it is closed.
    void sizeArrays();
    // Closes the player list at N and shrinks the arrays to it, keeping their contents.
    void closePlayerList();
    // Records that player p leaves now: deleted (dropOutRound 99, deletedCount + 1) while no
    // round is completed, otherwise dropped out from the next round (roundsCompleted + 1,
    // droppedOutCount + 1).
    void recordLeaving(int p);
    // The pending drop-out of player p, or nullptr.
    const PendingDrop* pendingDropOf(int p) const;
    // Takes back the pending drop-out of player p; false when he had none.
    bool removePendingDrop(int p);
    // Wipes the pairing and results of one round: the match table's tables 1 .. Int(N / 2) and
    // the score sheet's players 1 .. N.
    void ClearRound(int round);
    // Discards everything: no tournament loaded.
    void clear();
};

}  // namespace quorvane
