#include "pairing/Draw.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pairing/Matching.h"
#include "pairing/Standings.h"

namespace quorvane {

namespace {

// Which players have met in the completed rounds: one bit per pair, built once per draw, so
// "have these two met?" costs the same whatever the history. A pair counts as met when either
// player's score sheet names the other.
class MetPairs {
public:
    MetPairs(const Tournament& t, int completedRounds)
        : m_size(t.playerRecordCount() + 1), m_words((m_size + 63) / 64) {
        m_bits.assign(static_cast<std::size_t>(m_size) * m_words, 0);
        const int n = t.playerRecordCount();
        // Round by round, each round's opponents side by side in the score sheet.
        for (int r = 1; r <= completedRounds; ++r) {
            const RoundCells sheet(t.scoreSheet, r, n);
            for (int p = 1; p <= n; ++p) {
                const int o = sheet(Opponent, p);
                if (o >= 1 && o <= n && o != p) {
                    mark(p, o);
                    mark(o, p);
                }
            }
        }
    }
    bool met(int a, int b) const {
        return (m_bits[static_cast<std::size_t>(a) * m_words + b / 64] >> (b % 64)) & 1u;
    }

private:
    void mark(int a, int b) {
        m_bits[static_cast<std::size_t>(a) * m_words + b / 64] |= std::uint64_t{1} << (b % 64);
    }
    int m_size;
    int m_words;
    std::vector<std::uint64_t> m_bits;
};

// A uniform random integer from 1 to n: Int(n * u + 1).
int randomFrom1To(Random& random, int n) { return random.below(n) + 1; }

// Work allowed to the iteration's attempts (one unit per placed player). The window limit keeps
// ordinary histories far below it; only a history in which some players can hardly be paired at
// all would otherwise keep the draw busy for hours.
constexpr long long IterationBudget = 400'000'000;

struct Candidate {
    int player;
    int points;
};

class Draw {
public:
    Draw(Tournament& tournament, Random& random)
        : m_tournament(tournament),
          m_random(random),
          m_records(tournament.playerRecordCount()),
          m_active(tournament.activePlayerCount()),
          m_completed(tournament.roundState.roundsCompleted),
          m_round(tournament.roundState.currentRound + 1) {}

    DrawResult run();

private:
    // The steps of the draw, in order; each returns false when the draw stops (m_result then
    // holds the failure).
    bool checkMinimum();
    bool checkArrays();
    void prepareLists();
    void orderByRating();
    bool chooseBye();
    bool checkCount();
    void pairRandomly();
    bool pairBySplit();
    bool pairClassic();
    void writeTables();

    bool active(int p) const { return m_tournament.isPlayer(p) && m_tournament.player(p).active(); }
    bool randomDraw() const { return m_completed == 0 && !m_rated; }
    bool splitSwiss() const { return m_completed == 0 && m_rated; }
    bool fail(DrawOutcome outcome, std::string message);
    bool severe() { return fail(DrawOutcome::SevereError, SevereErrorMessage); }
    bool classicFailure();
    // Takes the player out of the unpaired list.
    void blank(int player);
    int firstUnpairedRank();
    bool classicSwiss(bool& failedHard);
    int takeFromTopRun(std::vector<int>& group);
    void leadingCandidates(int taken, bool lastTable, std::vector<Candidate>& candidates);
    bool iterate(int i, bool& failedHard);
    bool windowCannotSucceed(int s, int m) const;
    bool pairable(int from, int count) const;
    bool completeSearch();
    // The field of the complete search.
    struct SearchField {
        std::vector<int> players;  // the active players in rank order
        std::vector<int> points;   // their match points
        PairGraph notMet{0};       // which of them (by index) have not met
    };
    SearchField searchField() const;
    bool keepOrMoveBye(const SearchField& field, const CardinalityMatching& most, int& byeIndex);
    bool pairByWeight(const SearchField& field, int byeIndex);
    bool attempt(int s, int m);
    std::vector<char> playersWithEarlierBye() const;

    Tournament& m_tournament;
    Random& m_random;
    // N: the player records, dropped-out players included.
    const int m_records;
    // A: the active players.
    const int m_active;
    // C: the rounds completed; the Classic Swiss looks at their score sheet.
    const int m_completed;
    // R: the round being drawn.
    const int m_round;
    const bool m_rated = m_tournament.setup.rated != 0;
    // E: the players to pair, the bye player left out.
    int m_toPair = 0;
    int m_byePlayer = 0;
    int m_iterationLevel = 1;
    long long m_budget = IterationBudget;
    DrawResult m_result;
    // Row 3 of the standings by rank: the players not yet placed; 0 where placed or out.
    std::vector<int> m_unpaired;
    // Row 1 of the standings by rank; blanked ranks keep their points.
    std::vector<int> m_points;
    // The rank of each player still in the unpaired list; 0 once placed or out.
    std::vector<int> m_rankOf;
    // The first rank that may still hold an unpaired player.
    int m_firstRank = 1;
    // The score run found last: its first and last rank (0: none yet).
    int m_runFirst = 0;
    int m_runLast = 0;
    // Split Swiss: every player record by descending rating, 0 for the inactive and the placed.
    std::vector<int> m_ratingOrder;
    // Split Swiss: the place in m_ratingOrder of the last player of group 1.
    int m_splitPoint = 0;
    std::vector<int> m_pairing;  // positions 2t - 1 and 2t make table t
    // The iteration's copy of the window being reshuffled.
    std::vector<int> m_window;
    MetPairs* m_met = nullptr;
};

bool Draw::fail(DrawOutcome outcome, std::string message) {
    // The standings are recomputed, so the director can simply draw again.
    ComputeStandings(m_tournament);
    m_result.outcome = outcome;
    m_result.message = std::move(message);
    return false;
}

bool Draw::classicFailure() {
    std::string message =
        "It was not impossible to make a full match program according\n"
        "to the classic Swiss method.\n";
    if (m_active > 2 * m_tournament.setup.rounds) message += " Please try again.";
    return fail(DrawOutcome::ClassicSwissFailed, message);
}

void Draw::blank(int player) {
    if (player >= 1 && player <= m_records && m_rankOf[player] > 0) {
        m_unpaired[m_rankOf[player]] = 0;
        m_rankOf[player] = 0;
    }
}

int Draw::firstUnpairedRank() {
    while (m_firstRank <= m_records && m_unpaired[m_firstRank] == 0) ++m_firstRank;
    return m_firstRank;
}

std::vector<char> Draw::playersWithEarlierBye() const {
    std::vector<char> hadBye(m_records + 1, 0);
    for (int p = 1; p <= m_records; ++p) {
        for (int r = 1; r <= m_completed; ++r) {
            if (m_tournament.scoreSheet.get(r, Opponent, p) == ByeMarker) hadBye[p] = 1;
        }
    }
    return hadBye;
}

DrawResult Draw::run() {
    m_result.round = m_round;
    m_result.seed = m_random.seedGiven();
    if (!checkMinimum() || !checkArrays()) return m_result;
    prepareLists();
    if (splitSwiss()) orderByRating();
    if (!chooseBye() || !checkCount()) return m_result;

    m_pairing.assign(m_records + 1, 0);
    if (randomDraw()) {
        pairRandomly();
    } else if (splitSwiss()) {
        if (!pairBySplit()) return m_result;
    } else if (!pairClassic()) {
        return m_result;
    }
    m_result.iterationLevel = m_iterationLevel;
    writeTables();
    m_result.outcome = DrawOutcome::Drawn;
    return m_result;
}

// 1. The minimum: two active players per round to be played. Nothing is changed when they are
// too few.
bool Draw::checkMinimum() {
    const int minimum = std::max(2 * m_tournament.setup.rounds, 2);
    if (m_active >= minimum) return true;
    m_result.outcome = DrawOutcome::TooFewPlayers;
    m_result.message = "Too few players for a Swiss-Draw.\nMinimum number of players is " +
                       std::to_string(minimum);
    return false;
}

// 1. The round must follow the completed rounds, fit the arrays, and the standings must rank
// every player record.
bool Draw::checkArrays() {
    const Tournament& t = m_tournament;
    if (t.roundState.currentRound != m_completed || m_round > t.matchTable.rounds() ||
        m_round > t.scoreSheet.rounds() || t.matchTable.count() < m_records / 2 ||
        t.scoreSheet.count() < m_records || t.standings.size() != m_records) {
        return severe();
    }
    return true;
}

// 2. Preparing the lists: the round is cleared, and the unpaired list holds every active player at
// his rank in the standings (dropped-out players leave it).
void Draw::prepareLists() {
    m_tournament.ClearRound(m_round);
    m_unpaired.assign(m_records + 1, 0);
    m_points.assign(m_records + 2, 0);
    m_rankOf.assign(m_records + 1, 0);
    for (int rank = 1; rank <= m_records; ++rank) {
        const Standing& s = m_tournament.standings.at(rank);
        m_points[rank] = s.points;
        const int p = s.playerNumber;
        if (active(p) && m_rankOf[p] == 0) {
            m_unpaired[rank] = p;
            m_rankOf[p] = rank;
        }
    }
}

// 3. The rating order of the Split Swiss: descending rating, among equal ratings descending player
// number. Group 1 is the first half of the active players.
void Draw::orderByRating() {
    std::vector<int> order(m_records);
    for (int k = 0; k < m_records; ++k) order[k] = k + 1;
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        const int ratingX = m_tournament.player(x).rating;
        const int ratingY = m_tournament.player(y).rating;
        if (ratingX != ratingY) return ratingX > ratingY;
        return x > y;
    });
    // Dropped-out players keep their places as 0.
    m_ratingOrder.assign(m_records + 1, 0);
    for (int k = 1; k <= m_records; ++k) {
        m_ratingOrder[k] = active(order[k - 1]) ? order[k - 1] : 0;
    }
    int found = 0;
    for (int k = 1; k <= m_records; ++k) {
        if (m_ratingOrder[k] != 0) ++found;
        if (found == m_active / 2) {
            m_splitPoint = k;
            break;
        }
    }
}

// 4. The bye, only for an odd number of active players: in the Random Draw any active player, in
// the Split Swiss number one of group 2, in the Classic Swiss a random one among the players
// with the fewest match points who had no bye in a completed round. It is written into the
// score sheet with the bye points.
bool Draw::chooseBye() {
    if (m_active % 2 == 1) {
        if (randomDraw()) {
            int p;
            do {
                p = randomFrom1To(m_random, m_records);
            } while (!active(p));
            m_byePlayer = p;
        } else if (splitSwiss()) {
            for (int k = m_splitPoint + 1; k <= m_records && m_byePlayer == 0; ++k) {
                m_byePlayer = m_ratingOrder[k];
            }
            if (m_byePlayer == 0) return severe();
        } else {
            const std::vector<char> hadBye = playersWithEarlierBye();
            // The candidates, from the lowest-ranked eligible player upward.
            std::vector<Candidate> candidates;
            for (int rank = m_records; rank >= 1; --rank) {
                const int p = m_unpaired[rank];
                if (p != 0 && !hadBye[p]) candidates.push_back({p, m_points[rank]});
            }
            if (candidates.empty()) return severe();
            const int fewest = candidates.front().points;
            int j = 0;
            while (j < static_cast<int>(candidates.size()) && candidates[j].points <= fewest) ++j;
            m_byePlayer = j == 1 ? candidates.front().player
                                 : candidates[randomFrom1To(m_random, j) - 1].player;
        }
        m_tournament.scoreSheet.set(m_round, Opponent, m_byePlayer, ByeMarker);
        m_tournament.scoreSheet.set(m_round, Points, m_byePlayer, m_tournament.setup.pointsBye);
        blank(m_byePlayer);
    }
    m_result.byePlayer = m_byePlayer;
    m_toPair = m_byePlayer > 0 ? m_active - 1 : m_active;
    return true;
}

// 5. The count check of a later round: every player to pair is in the unpaired list exactly once.
bool Draw::checkCount() {
    if (m_completed == 0) return true;
    const int unpaired = static_cast<int>(
        std::count_if(m_unpaired.begin() + 1, m_unpaired.end(), [](int p) { return p != 0; }));
    return unpaired == m_toPair || severe();
}

// 6.1 The Random Draw: each position a random active player not yet placed.
void Draw::pairRandomly() {
    m_result.method = DrawMethod::RandomDraw;
    std::vector<char> placed(m_records + 1, 0);
    for (int pos = 1; pos <= m_toPair; ++pos) {
        int p;
        do {
            p = randomFrom1To(m_random, m_records);
        } while (!active(p) || p == m_byePlayer || placed[p]);
        placed[p] = 1;
        m_pairing[pos] = p;
    }
}

// 6.2 The Split Swiss: the k-th of group 1 meets the k-th of group 2, the bye player left out.
bool Draw::pairBySplit() {
    m_result.method = DrawMethod::SplitSwiss;
    for (int k = 1; k <= m_records; ++k) {
        if (m_ratingOrder[k] == m_byePlayer) m_ratingOrder[k] = 0;
    }
    int upper = 1;
    int lower = m_splitPoint + 1;
    for (int i = 1; i <= m_toPair; i += 2) {
        while (upper <= m_records && m_ratingOrder[upper] == 0) ++upper;
        if (upper > m_records) return severe();
        m_pairing[i] = m_ratingOrder[upper];
        m_ratingOrder[upper] = 0;
        while (lower <= m_records && m_ratingOrder[lower] == 0) ++lower;
        if (lower > m_records) return severe();
        m_pairing[i + 1] = m_ratingOrder[lower];
        m_ratingOrder[lower] = 0;
    }
    return true;
}

// 6.3 The Classic Swiss: top-down from the standings with its iteration, and the complete search
// when neither avoids a repeat.
bool Draw::pairClassic() {
    m_result.method = DrawMethod::ClassicSwiss;
    MetPairs met(m_tournament, m_completed);
    m_met = &met;
    bool failedHard = false;
    bool paired = classicSwiss(failedHard);
    if (!paired && !failedHard && completeSearch()) {
        paired = true;
        m_result.method = DrawMethod::ClassicSwissComplete;
    }
    m_met = nullptr;
    if (!paired) return failedHard ? severe() : classicFailure();
    return true;
}

// 7. Writing the tables, numbered in pairing order: with the Classic Swiss table 1 holds the top
// of the standings.
void Draw::writeTables() {
    m_result.tables.clear();
    for (int table = 1; table <= m_active / 2; ++table) {
        const int first = m_pairing[2 * table - 1];
        const int second = m_pairing[2 * table];
        m_tournament.matchTable.set(m_round, TableNumber, table, table);
        m_tournament.matchTable.set(m_round, PlayerA, table, first);
        m_tournament.matchTable.set(m_round, PlayerB, table, second);
        m_result.tables.push_back({first, second});
    }
}

// Pairs top-down from the standings; false when the pairing failed (failedHard: an
// inconsistency rather than a repeat that could not be avoided).
bool Draw::classicSwiss(bool& failedHard) {
    std::vector<int> group;
    group.reserve(m_records + 2);
    std::vector<Candidate> candidates;
    candidates.reserve(m_records);
    int i = 1;
    while (true) {
        // 6.3.1 - 6.3.3 The player at position i, from the top score run.
        const int taken = takeFromTopRun(group);
        if (taken == 0) {
            failedHard = true;
            return false;
        }
        m_pairing[i] = taken;
        blank(taken);

        // 6.3.4 The unpaired players he has not met, in rank order.
        const bool lastTable = i + 1 == m_toPair;
        leadingCandidates(taken, lastTable, candidates);
        // 6.3.5 He has met every unpaired player: the iteration.
        if (candidates.empty()) return iterate(i, failedHard);

        // 6.3.6 A random one among the leading candidates with equal points above 0.
        int opponent = 0;
        if (!lastTable) {
            int leading = static_cast<int>(candidates.size());
            opponent = leading >= 2 ? candidates[randomFrom1To(m_random, leading) - 1].player
                                    : candidates.front().player;
        } else {
            // The last table: the one player left, searched from the bottom.
            for (int rank = m_records; rank >= 1 && opponent == 0; --rank)
                opponent = m_unpaired[rank];
            if (opponent == 0) {
                failedHard = true;
                return false;
            }
        }
        // 6.3.7 Next table.
        m_pairing[i + 1] = opponent;
        blank(opponent);
        i += 2;
        if (i > m_toPair) return true;
    }
}

// The highest-ranked unpaired player, or a random one of the score run he heads; 0 when there
// is none (an inconsistency).
int Draw::takeFromTopRun(std::vector<int>& group) {
    // 6.3.1 The highest-ranked unpaired player.
    const int j = firstUnpairedRank();
    if (j > m_records) return 0;
    // 6.3.2 The score run: ranks after j with at least j's points, never beyond rank E. A rank
    // of the run found last, with the points of the rank it was found from, ends where that run
    // ends (every rank up to its end has at least those points, the rank after it fewer or
    // beyond E): the run is looked for again only where a new one begins.
    int k = j;
    if (m_runFirst > 0 && j >= m_runFirst && j <= m_runLast &&
        m_points[j] == m_points[m_runFirst]) {
        k = m_runLast;
    } else {
        while (k + 1 <= m_toPair && m_points[k + 1] >= m_points[j]) ++k;
        m_runFirst = j;
        m_runLast = k;
    }
    // 6.3.3 A random player of the run; the player at rank j is in the group twice.
    if (k == j) return m_unpaired[j];
    group.clear();
    group.push_back(m_unpaired[j]);
    for (int x = j; x <= k; ++x) {
        if (m_unpaired[x] != 0) group.push_back(m_unpaired[x]);
    }
    return group[randomFrom1To(m_random, static_cast<int>(group.size())) - 1];
}

// The unpaired players the taken player has not met, in rank order. Only the leading ones with
// the first candidate's points matter (just the first at the last table or below 1 point), so
// the walk stops at fewer points.
void Draw::leadingCandidates(int taken, bool lastTable, std::vector<Candidate>& candidates) {
    candidates.clear();
    for (int rank = firstUnpairedRank(); rank <= m_records; ++rank) {
        int c = m_unpaired[rank];
        if (c == 0 || m_met->met(taken, c)) continue;
        if (!candidates.empty() && (lastTable || candidates.front().points <= 0 ||
                                    m_points[rank] < candidates.front().points)) {
            break;
        }
        candidates.push_back({c, m_points[rank]});
    }
}

// 6.4 The player at position i has met every unpaired player: the rest of the field is placed
// in rank order and a window at the bottom of the pairing is reshuffled at random until no
// table in it repeats a pairing, widening upward while it fails.
bool Draw::iterate(int i, bool& failedHard) {
    m_iterationLevel = m_toPair - (i + 1);
    // 6.4.2 Positions i + 1 .. E in rank order, the first of them even though they met.
    int pos = i + 1;
    for (int rank = 1; rank <= m_records; ++rank) {
        if (m_unpaired[rank] == 0) continue;
        if (pos > m_toPair) {
            failedHard = true;
            return false;
        }
        m_pairing[pos++] = m_unpaired[rank];
        blank(m_unpaired[rank]);
    }
    if (pos != m_toPair + 1) {
        failedHard = true;
        return false;
    }
    // 6.4.3 The window: from position i, at least the last four positions.
    int s = i;
    int m = m_toPair - s + 1;
    if (m_toPair - i <= 4) {
        s = m_toPair - 3;
        m = 4;
    }
    if (s < 1) return false;
    // Every window is a part of the widest one the limit allows, and the tables above a
    // window are pairs that have not met. When the players of the widest window cannot be
    // paired among themselves at all, no attempt can succeed: the iteration is not begun.
    int widest = m;
    while (10 * (widest + 2) <= 6 * m_toPair) widest += 2;
    if (!pairable(m_toPair - widest + 1, widest)) return false;
    m_window.resize(m_records + 1);
    while (true) {
        // 6.4.4 Up to m³ attempts; a window in which some player has met every other player
        // cannot succeed, so its attempts are not made.
        if (!windowCannotSucceed(s, m)) {
            const long long attempts = static_cast<long long>(m) * m * m;
            for (long long n = 0; n < attempts; ++n) {
                if (m_budget <= 0) return false;
                if (attempt(s, m)) return true;
            }
        }
        // 6.4.5 Take in the next table above, up to 60 % of the players to pair.
        s -= 2;
        m += 2;
        ++m_iterationLevel;
        if (10 * m > 6 * m_toPair) return false;
    }
}

bool Draw::windowCannotSucceed(int s, int m) const {
    for (int x = 0; x < m; ++x) {
        bool partner = false;
        for (int y = 0; y < m && !partner; ++y) {
            partner = x != y && !m_met->met(m_pairing[s + x], m_pairing[s + y]);
        }
        if (!partner) return true;
    }
    return false;
}

bool Draw::pairable(int from, int count) const {
    PairGraph graph(count);
    for (int x = 0; x < count; ++x) {
        for (int y = x + 1; y < count; ++y) {
            if (!m_met->met(m_pairing[from + x], m_pairing[from + y])) graph.allow(x, y);
        }
    }
    return 2 * MaximumCardinalityMatching(graph).pairs == count;
}

// The top-down pairing and its iteration could not avoid a repeat: a search over every
// pairing of the players who have not met, in three steps (the field, the bye, the pairing
// by weight). False when no pairing without a repeat exists.
bool Draw::completeSearch() {
    const SearchField field = searchField();
    const CardinalityMatching most = MaximumCardinalityMatching(field.notMet);
    const int count = static_cast<int>(field.players.size());
    if (2 * most.pairs < count - 1 || (m_byePlayer == 0 && 2 * most.pairs < count)) return false;
    int byeIndex = -1;
    if (m_byePlayer != 0 && !keepOrMoveBye(field, most, byeIndex)) return false;
    return pairByWeight(field, byeIndex);
}

// The active players in rank order with their match points, and which of them have not met.
Draw::SearchField Draw::searchField() const {
    SearchField field;
    std::vector<char> seen(m_records + 1, 0);
    for (int rank = 1; rank <= m_records; ++rank) {
        const int p = m_tournament.standings.at(rank).playerNumber;
        if (p < 1 || p > m_records || seen[p] || !active(p)) continue;
        seen[p] = 1;
        field.players.push_back(p);
        field.points.push_back(m_points[rank]);
    }
    const int count = static_cast<int>(field.players.size());
    field.notMet = PairGraph(count);
    for (int x = 0; x < count; ++x) {
        for (int y = x + 1; y < count; ++y) {
            if (!m_met->met(field.players[x], field.players[y])) field.notMet.allow(x, y);
        }
    }
    return field;
}

// The bye stays with the player the bye rule chose when a complete pairing can leave him out;
// otherwise it goes to a random one, among those with the fewest match points, of the players
// without an earlier bye whom a complete pairing can leave out (from the lowest-ranked upward).
bool Draw::keepOrMoveBye(const SearchField& field, const CardinalityMatching& most, int& byeIndex) {
    const std::vector<int>& players = field.players;
    const int count = static_cast<int>(players.size());
    byeIndex =
        static_cast<int>(std::find(players.begin(), players.end(), m_byePlayer) - players.begin());
    if (byeIndex == count) return false;
    if (most.canBeLeftOut[byeIndex]) return true;
    const std::vector<char> hadBye = playersWithEarlierBye();
    std::vector<int> candidates;
    for (int x = count - 1; x >= 0; --x) {
        if (most.canBeLeftOut[x] && !hadBye[players[x]]) candidates.push_back(x);
    }
    if (candidates.empty()) return false;
    const int fewest = field.points[candidates.front()];
    int j = 0;
    while (j < static_cast<int>(candidates.size()) && field.points[candidates[j]] <= fewest) ++j;
    byeIndex = j == 1 ? candidates.front() : candidates[randomFrom1To(m_random, j) - 1];
    m_tournament.scoreSheet.set(m_round, Opponent, m_byePlayer, 0);
    m_tournament.scoreSheet.set(m_round, Points, m_byePlayer, 0);
    m_byePlayer = players[byeIndex];
    m_tournament.scoreSheet.set(m_round, Opponent, m_byePlayer, ByeMarker);
    m_tournament.scoreSheet.set(m_round, Points, m_byePlayer, m_tournament.setup.pointsBye);
    m_result.byePlayer = m_byePlayer;
    return true;
}

// Of all pairings of the field (the bye player left out) without a repeat, one that keeps equal
// match points together best: the least sum of squared differences in match points, then the
// least sum of rank distances. A rank distance is at most e - 1, and the distances of a pairing
// add up to at most e^2 / 4, so a step in squared points outweighs them all. A gap of more than
// 1000 match points, which no event reaches, counts as 1000.
bool Draw::pairByWeight(const SearchField& field, int byeIndex) {
    std::vector<int> order;
    for (int x = 0; x < static_cast<int>(field.players.size()); ++x) {
        if (x != byeIndex) order.push_back(x);
    }
    const int e = static_cast<int>(order.size());
    if (e != m_toPair) return false;
    const std::int64_t pointStep = static_cast<std::int64_t>(e) * e / 4 + 1;
    constexpr std::int64_t MaxPointGap = 1000;
    const std::int64_t heaviest = pointStep * MaxPointGap * MaxPointGap + e + 1;
    std::vector<WeightedPair> pairs;
    for (int x = 0; x < e; ++x) {
        for (int y = x + 1; y < e; ++y) {
            if (!field.notMet.allowed(order[x], order[y])) continue;
            const std::int64_t gap = std::min<std::int64_t>(
                std::abs(field.points[order[x]] - field.points[order[y]]), MaxPointGap);
            pairs.push_back({x, y, heaviest - (pointStep * gap * gap + (y - x))});
        }
    }
    const std::vector<int> mate = MaximumWeightMatching(e, pairs);
    // Tables in rank order of their higher-ranked player, who sits first.
    int pos = 1;
    for (int x = 0; x < e; ++x) {
        if (mate[x] == -1) return false;
        if (mate[x] < x) continue;
        m_pairing[pos++] = field.players[order[x]];
        m_pairing[pos++] = field.players[order[mate[x]]];
    }
    return pos == m_toPair + 1;
}

// One attempt: a random order of the window's players, given up at the first table that
// repeats a pairing. On success the window is written back into the pairing list.
bool Draw::attempt(int s, int m) {
    int* window = m_window.data();
    for (int x = 0; x < m; ++x) window[x] = m_pairing[s + x];
    for (int x = 0; x < m; ++x) {
        --m_budget;
        int pick = x + m_random.below(m - x);
        std::swap(window[x], window[pick]);
        if (x % 2 == 1 && m_met->met(window[x - 1], window[x])) return false;
    }
    for (int x = 0; x < m; ++x) m_pairing[s + x] = window[x];
    return true;
}

}  // namespace

DrawResult DrawRound(Tournament& tournament, Random& random) {
    Draw draw(tournament, random);
    return draw.run();
}

}  // namespace quorvane
