#include "pairing/Draw.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pairing/Matching.h"
#include "pairing/Standings.h"

namespace quorvane {

void TextDrawPanel::print(const std::string& text, bool lineEnd) {
    if (m_open && !m_lines.empty()) {
        m_lines.back() += text;
    } else {
        m_lines.push_back(text);
    }
    m_open = !lineEnd;
}

std::vector<std::string> TextDrawPanel::lines() const { return m_lines; }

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
        for (int p = 1; p <= n; ++p) {
            for (int r = 1; r <= completedRounds; ++r) {
                int o = t.scoreSheet.get(r, Opponent, p);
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
    Draw(Tournament& t, Random& random, DrawPanel& panel)
        : m_t(t),
          m_random(random),
          m_panel(panel),
          m_n(t.playerRecordCount()),
          m_a(t.activePlayerCount()),
          m_c(t.roundState.roundsCompleted),
          m_round(t.roundState.currentRound + 1) {}

    DrawResult run();

private:
    bool active(int p) const { return m_t.isPlayer(p) && m_t.player(p).active(); }
    DrawResult fail(DrawOutcome outcome, std::string message);
    DrawResult severe() { return fail(DrawOutcome::SevereError, SevereErrorMessage); }
    DrawResult classicFailure();
    // Takes the player out of the unpaired list.
    void blank(int player);
    int firstUnpairedRank();
    bool classicSwiss(bool& failedHard);
    bool iterate(int i, bool& failedHard);
    bool windowCannotSucceed(int s, int m) const;
    bool pairable(int from, int count) const;
    bool completeSearch();
    bool attempt(int s, int m);

    Tournament& m_t;
    Random& m_random;
    DrawPanel& m_panel;
    const int m_n;
    const int m_a;
    const int m_c;
    const int m_round;
    int m_e = 0;
    int m_bye = 0;
    int m_level = 1;
    long long m_budget = IterationBudget;
    DrawResult m_result;
    // Row 3 of the standings by rank: the players not yet placed; 0 where placed or out.
    std::vector<int> m_unpaired;
    // Row 1 of the standings by rank; blanked ranks keep their points.
    std::vector<int> m_points;
    std::vector<int> m_rankOf;
    int m_firstRank = 1;
    std::vector<int> m_pairing;  // positions 2t - 1 and 2t make table t
    std::vector<int> m_window;
    MetPairs* m_met = nullptr;
};

DrawResult Draw::fail(DrawOutcome outcome, std::string message) {
    // The standings are recomputed, so the director can simply draw again.
    ComputeStandings(m_t);
    m_panel.setLight(false);
    m_panel.clear();
    m_result.outcome = outcome;
    m_result.message = std::move(message);
    return m_result;
}

DrawResult Draw::classicFailure() {
    std::string message =
        "It was not impossible to make a full match program according\n"
        "to the classic Swiss method.\n";
    if (m_a > 2 * m_t.setup.rounds) message += " Please try again.";
    return fail(DrawOutcome::ClassicSwissFailed, message);
}

void Draw::blank(int player) {
    if (player >= 1 && player <= m_n && m_rankOf[player] > 0) {
        m_unpaired[m_rankOf[player]] = 0;
        m_rankOf[player] = 0;
    }
}

int Draw::firstUnpairedRank() {
    while (m_firstRank <= m_n && m_unpaired[m_firstRank] == 0) ++m_firstRank;
    return m_firstRank;
}

DrawResult Draw::run() {
    const TournamentSetup& setup = m_t.setup;

    // 1. Minimum players: two per round to be played.
    const int minimum = std::max(2 * setup.rounds, 2);
    if (m_a < minimum) {
        m_panel.setLight(false);
        m_panel.clear();
        m_result.outcome = DrawOutcome::TooFewPlayers;
        m_result.message = "Too few players for a Swiss-Draw.\nMinimum number of players is " +
                           std::to_string(minimum);
        return m_result;
    }
    // The round must follow the completed rounds, fit the arrays, and the standings must rank
    // every player record.
    if (m_t.roundState.currentRound != m_c || m_round > m_t.matchTable.rounds() ||
        m_round > m_t.scoreSheet.rounds() || m_t.matchTable.count() < m_n / 2 ||
        m_t.scoreSheet.count() < m_n || m_t.standings.size() != m_n) {
        return severe();
    }

    // 2. Preparation: the round is cleared, dropped-out players leave the unpaired list.
    m_t.ClearRound(m_round);
    m_unpaired.assign(m_n + 1, 0);
    m_points.assign(m_n + 2, 0);
    m_rankOf.assign(m_n + 1, 0);
    for (int rank = 1; rank <= m_n; ++rank) {
        const Standing& s = m_t.standings.at(rank);
        m_points[rank] = s.points;
        int p = s.playerNumber;
        if (active(p) && m_rankOf[p] == 0) {
            m_unpaired[rank] = p;
            m_rankOf[p] = rank;
        }
    }

    const bool rated = setup.rated != 0;
    const bool split = rated && m_c == 0;

    // 3. Rating order: descending rating, among equal ratings descending player number.
    std::vector<int> ratingOrder(m_n + 1, 0);
    int splitPoint = 0;
    if (split) {
        std::vector<int> order(m_n);
        for (int k = 0; k < m_n; ++k) order[k] = k + 1;
        std::sort(order.begin(), order.end(), [&](int x, int y) {
            if (m_t.player(x).rating != m_t.player(y).rating)
                return m_t.player(x).rating > m_t.player(y).rating;
            return x > y;
        });
        // Dropped-out players keep their places as 0.
        for (int k = 1; k <= m_n; ++k) ratingOrder[k] = active(order[k - 1]) ? order[k - 1] : 0;
        // Group 1 is the first half of the active players.
        int found = 0;
        for (int k = 1; k <= m_n; ++k) {
            if (ratingOrder[k] != 0) ++found;
            if (found == m_a / 2) {
                splitPoint = k;
                break;
            }
        }
    }

    // 4. Bye, only for an odd number of active players.
    if (m_a % 2 == 1) {
        if (m_c == 0 && !rated) {
            // Random Draw: any active player.
            int p;
            do {
                p = randomFrom1To(m_random, m_n);
            } while (!active(p));
            m_bye = p;
        } else if (m_c == 0) {
            // Split Swiss: number one of group 2.
            for (int k = splitPoint + 1; k <= m_n && m_bye == 0; ++k) m_bye = ratingOrder[k];
            if (m_bye == 0) return severe();
        } else {
            // Classic Swiss: never a player who had a bye in a completed round.
            std::vector<char> hadBye(m_n + 1, 0);
            for (int p = 1; p <= m_n; ++p) {
                for (int r = 1; r <= m_c; ++r) {
                    if (m_t.scoreSheet.get(r, Opponent, p) == ByeMarker) hadBye[p] = 1;
                }
            }
            // The candidates, from the lowest-ranked eligible player upward.
            std::vector<Candidate> candidates;
            for (int rank = m_n; rank >= 1; --rank) {
                int p = m_unpaired[rank];
                if (p != 0 && !hadBye[p]) candidates.push_back({p, m_points[rank]});
            }
            if (candidates.empty()) return severe();
            // A random one among those with the fewest match points.
            const int fewest = candidates.front().points;
            int j = 0;
            while (j < static_cast<int>(candidates.size()) && candidates[j].points <= fewest) ++j;
            m_bye = j == 1 ? candidates.front().player
                           : candidates[randomFrom1To(m_random, j) - 1].player;
        }
        m_t.scoreSheet.set(m_round, Opponent, m_bye, ByeMarker);
        m_t.scoreSheet.set(m_round, Points, m_bye, setup.pointsBye);
        blank(m_bye);
    }
    m_result.byePlayer = m_bye;

    // 5. Count check: every player to pair is in the unpaired list exactly once.
    m_e = m_bye > 0 ? m_a - 1 : m_a;
    if (m_c > 0) {
        int unpaired = static_cast<int>(
            std::count_if(m_unpaired.begin() + 1, m_unpaired.end(), [](int p) { return p != 0; }));
        if (unpaired != m_e) return severe();
    }

    // 6. Pairing.
    m_pairing.assign(m_n + 1, 0);
    if (m_c == 0 && !rated) {
        // 6.1 Random Draw: each position a random active player not yet placed.
        m_result.method = DrawMethod::RandomDraw;
        std::vector<char> placed(m_n + 1, 0);
        for (int pos = 1; pos <= m_e; ++pos) {
            int p;
            do {
                p = randomFrom1To(m_random, m_n);
            } while (!active(p) || p == m_bye || placed[p]);
            placed[p] = 1;
            m_pairing[pos] = p;
        }
    } else if (m_c == 0) {
        // 6.2 Split Swiss: the k-th of group 1 meets the k-th of group 2.
        m_result.method = DrawMethod::SplitSwiss;
        for (int k = 1; k <= m_n; ++k) {
            if (ratingOrder[k] == m_bye) ratingOrder[k] = 0;
        }
        int upper = 1;
        int lower = splitPoint + 1;
        for (int i = 1; i <= m_e; i += 2) {
            while (upper <= m_n && ratingOrder[upper] == 0) ++upper;
            if (upper > m_n) return severe();
            m_pairing[i] = ratingOrder[upper];
            ratingOrder[upper] = 0;
            while (lower <= m_n && ratingOrder[lower] == 0) ++lower;
            if (lower > m_n) return severe();
            m_pairing[i + 1] = ratingOrder[lower];
            ratingOrder[lower] = 0;
        }
    } else {
        // 6.3 Classic Swiss from the standings.
        m_result.method = DrawMethod::ClassicSwiss;
        MetPairs met(m_t, m_c);
        m_met = &met;
        bool failedHard = false;
        bool paired = classicSwiss(failedHard);
        if (!paired && !failedHard && completeSearch()) {
            paired = true;
            m_result.method = DrawMethod::ClassicSwissComplete;
        }
        m_met = nullptr;
        if (!paired) return failedHard ? severe() : classicFailure();
    }
    m_result.iterationLevel = m_level;

    // 7. Writing the tables, numbered in pairing order.
    for (int table = 1; table <= m_a / 2; ++table) {
        m_t.matchTable.set(m_round, TableNumber, table, table);
        m_t.matchTable.set(m_round, PlayerA, table, m_pairing[2 * table - 1]);
        m_t.matchTable.set(m_round, PlayerB, table, m_pairing[2 * table]);
    }

    // 8. Completion lines; the caller saves and prints "finished." after the last one.
    m_panel.clear();
    m_panel.print("");
    m_panel.print(" Match Program successfully completed");
    m_panel.print("");
    const bool complete = m_result.method == DrawMethod::ClassicSwissComplete;
    switch (m_result.method) {
        case DrawMethod::SplitSwiss:
            m_panel.print(" Split Method used");
            m_panel.print("");
            break;
        case DrawMethod::RandomDraw:
            m_panel.print(" Random Draw used");
            m_panel.print("");
            break;
        case DrawMethod::ClassicSwissComplete:
            m_panel.print(" Classic Swiss, complete search");
            break;
        default:
            m_panel.print(" Classic Swiss Method used");
            break;
    }
    // The level of an iteration that gave up says nothing about the pairing found instead.
    if (m_level > 1 && !complete) {
        m_panel.print("");
        m_panel.print(" Iteration level " + std::to_string(m_level));
    }
    m_panel.print("");
    m_panel.print(" Updating tables....", false);
    m_panel.setLight(false);
    m_panel.repaint();
    m_result.outcome = DrawOutcome::Drawn;
    return m_result;
}

// Pairs top-down from the standings; false when the pairing failed (failedHard: an
// inconsistency rather than a repeat that could not be avoided).
bool Draw::classicSwiss(bool& failedHard) {
    std::vector<int> group;
    group.reserve(m_n + 2);
    std::vector<Candidate> candidates;
    candidates.reserve(m_n);
    int i = 1;
    while (true) {
        // 6.3.1 The highest-ranked unpaired player.
        const int j = firstUnpairedRank();
        if (j > m_n) {
            failedHard = true;
            return false;
        }
        // 6.3.2 The score run: ranks after j with at least j's points, never beyond rank E.
        int k = j;
        while (k + 1 <= m_e && m_points[k + 1] >= m_points[j]) ++k;
        // 6.3.3 A random player of the run; the player at rank j is in the group twice.
        int taken;
        if (k > j) {
            group.clear();
            group.push_back(m_unpaired[j]);
            for (int x = j; x <= k; ++x) {
                if (m_unpaired[x] != 0) group.push_back(m_unpaired[x]);
            }
            taken = group[randomFrom1To(m_random, static_cast<int>(group.size())) - 1];
        } else {
            taken = m_unpaired[j];
        }
        if (taken == 0) {
            failedHard = true;
            return false;
        }
        m_pairing[i] = taken;
        blank(taken);

        // 6.3.4 The unpaired players he has not met, in rank order. Only the leading ones
        // with the first candidate's points matter, so the walk stops at fewer points.
        candidates.clear();
        const bool lastTable = i + 1 == m_e;
        for (int rank = firstUnpairedRank(); rank <= m_n; ++rank) {
            int c = m_unpaired[rank];
            if (c == 0 || m_met->met(taken, c)) continue;
            if (!candidates.empty() && (lastTable || candidates.front().points <= 0 ||
                                        m_points[rank] < candidates.front().points)) {
                break;
            }
            candidates.push_back({c, m_points[rank]});
        }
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
            for (int rank = m_n; rank >= 1 && opponent == 0; --rank) opponent = m_unpaired[rank];
            if (opponent == 0) {
                failedHard = true;
                return false;
            }
        }
        // 6.3.7 Next table.
        m_pairing[i + 1] = opponent;
        blank(opponent);
        i += 2;
        if (i > m_e) return true;
    }
}

// 6.4 The player at position i has met every unpaired player: the rest of the field is placed
// in rank order and a window at the bottom of the pairing is reshuffled at random until no
// table in it repeats a pairing, widening upward while it fails.
bool Draw::iterate(int i, bool& failedHard) {
    m_level = m_e - (i + 1);
    // 6.4.2 Positions i + 1 .. E in rank order, the first of them even though they met.
    int pos = i + 1;
    for (int rank = 1; rank <= m_n; ++rank) {
        if (m_unpaired[rank] == 0) continue;
        if (pos > m_e) {
            failedHard = true;
            return false;
        }
        m_pairing[pos++] = m_unpaired[rank];
        blank(m_unpaired[rank]);
    }
    if (pos != m_e + 1) {
        failedHard = true;
        return false;
    }
    // 6.4.3 The window: from position i, at least the last four positions.
    int s = i;
    int m = m_e - s + 1;
    if (m_e - i <= 4) {
        s = m_e - 3;
        m = 4;
    }
    if (s < 1) return false;
    // Every window is a part of the widest one the limit allows, and the tables above a
    // window are pairs that have not met. When the players of the widest window cannot be
    // paired among themselves at all, no attempt can succeed: the iteration is not begun.
    int widest = m;
    while (10 * (widest + 2) <= 6 * m_e) widest += 2;
    if (!pairable(m_e - widest + 1, widest)) return false;
    m_window.resize(m_n + 1);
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
        ++m_level;
        if (10 * m > 6 * m_e) return false;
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
// pairing of the players who have not met. The bye stays with the player the bye rule chose
// when the others can be paired; otherwise it goes, by the same rule, to one of the players
// without an earlier bye whom a complete pairing can leave out. Of all pairings without a
// repeat it takes one that keeps equal match points together best: the least sum of squared
// differences in match points, then the least sum of rank distances. False when no pairing
// without a repeat exists.
bool Draw::completeSearch() {
    // The active players in rank order.
    std::vector<int> players;
    std::vector<int> points;
    std::vector<char> seen(m_n + 1, 0);
    for (int rank = 1; rank <= m_n; ++rank) {
        const int p = m_t.standings.at(rank).playerNumber;
        if (p < 1 || p > m_n || seen[p] || !active(p)) continue;
        seen[p] = 1;
        players.push_back(p);
        points.push_back(m_points[rank]);
    }
    const int count = static_cast<int>(players.size());
    PairGraph graph(count);
    for (int x = 0; x < count; ++x) {
        for (int y = x + 1; y < count; ++y) {
            if (!m_met->met(players[x], players[y])) graph.allow(x, y);
        }
    }
    const CardinalityMatching most = MaximumCardinalityMatching(graph);
    if (2 * most.pairs < count - 1 || (m_bye == 0 && 2 * most.pairs < count)) return false;

    int byeIndex = -1;
    if (m_bye != 0) {
        byeIndex =
            static_cast<int>(std::find(players.begin(), players.end(), m_bye) - players.begin());
        if (byeIndex == count) return false;
        if (!most.canBeLeftOut[byeIndex]) {
            // The candidates from the lowest-ranked upward, a random one among those with the
            // fewest match points.
            std::vector<char> hadBye(m_n + 1, 0);
            for (int p = 1; p <= m_n; ++p) {
                for (int r = 1; r <= m_c; ++r) {
                    if (m_t.scoreSheet.get(r, Opponent, p) == ByeMarker) hadBye[p] = 1;
                }
            }
            std::vector<int> candidates;
            for (int x = count - 1; x >= 0; --x) {
                if (most.canBeLeftOut[x] && !hadBye[players[x]]) candidates.push_back(x);
            }
            if (candidates.empty()) return false;
            const int fewest = points[candidates.front()];
            int j = 0;
            while (j < static_cast<int>(candidates.size()) && points[candidates[j]] <= fewest) ++j;
            byeIndex = j == 1 ? candidates.front() : candidates[randomFrom1To(m_random, j) - 1];
            m_t.scoreSheet.set(m_round, Opponent, m_bye, 0);
            m_t.scoreSheet.set(m_round, Points, m_bye, 0);
            m_bye = players[byeIndex];
            m_t.scoreSheet.set(m_round, Opponent, m_bye, ByeMarker);
            m_t.scoreSheet.set(m_round, Points, m_bye, m_t.setup.pointsBye);
            m_result.byePlayer = m_bye;
        }
    }

    // The players to pair, by rank; a rank distance is at most e - 1, and the distances of
    // a pairing add up to at most e^2 / 4, so a step in squared points outweighs them all.
    // A gap of more than 1000 match points, which no event reaches, counts as 1000.
    std::vector<int> field;
    for (int x = 0; x < count; ++x) {
        if (x != byeIndex) field.push_back(x);
    }
    const int e = static_cast<int>(field.size());
    if (e != m_e) return false;
    const std::int64_t pointStep = static_cast<std::int64_t>(e) * e / 4 + 1;
    constexpr std::int64_t MaxPointGap = 1000;
    const std::int64_t heaviest = pointStep * MaxPointGap * MaxPointGap + e + 1;
    std::vector<WeightedPair> pairs;
    for (int x = 0; x < e; ++x) {
        for (int y = x + 1; y < e; ++y) {
            if (!graph.allowed(field[x], field[y])) continue;
            const std::int64_t gap =
                std::min<std::int64_t>(std::abs(points[field[x]] - points[field[y]]), MaxPointGap);
            pairs.push_back({x, y, heaviest - (pointStep * gap * gap + (y - x))});
        }
    }
    const std::vector<int> mate = MaximumWeightMatching(e, pairs);
    // Tables in rank order of their higher-ranked player, who sits first.
    int pos = 1;
    for (int x = 0; x < e; ++x) {
        if (mate[x] == -1) return false;
        if (mate[x] < x) continue;
        m_pairing[pos++] = players[field[x]];
        m_pairing[pos++] = players[field[mate[x]]];
    }
    return pos == m_e + 1;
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

DrawResult DrawRound(Tournament& tournament, Random& random, DrawPanel& panel) {
    Draw draw(tournament, random, panel);
    return draw.run();
}

}  // namespace quorvane
