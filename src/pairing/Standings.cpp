#include "pairing/Standings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quorvane {

namespace {

// The one computation of the standings; the table keeps its storage from call to call. It is
// compiled twice from this one text: with Traced false every recording step drops out, so the
// standings cost no more for being explainable.
template <bool Traced>
void computeInto(const Tournament& t, StandingsTable& table, StandingsTrace* trace) {
    const int n = t.playerRecordCount();
    const int c = t.roundState.roundsCompleted;
    const ScoreSheet& sheet = t.scoreSheet;
    auto isPlayer = [n](int o) { return o >= 1 && o <= n; };
    // The cells of the completed rounds, read straight where the sheet holds them.
    std::vector<RoundCells<2, ScoreSheet::Cell>> rounds;
    rounds.reserve(static_cast<std::size_t>(std::max(c, 0)));
    for (int r = 1; r <= c; ++r) rounds.emplace_back(sheet, r, n);
    auto opponentOf = [&](int r, int p) { return rounds[r - 1](Opponent, p); };
    auto earnedBy = [&](int r, int p) { return rounds[r - 1](Points, p); };
    StandingTerms* terms = nullptr;
    if (Traced && trace) {
        trace->terms = StandingTerms{};
        if (isPlayer(trace->player)) {
            terms = &trace->terms;
            terms->player = trace->player;
            terms->roundsCompleted = c;
        }
    }

    // Match points: every point of the completed rounds, bye points included.
    std::vector<int> points(n + 1, 0);
    // Each player's points without the bye points, and the rounds he played against a player.
    std::vector<int> withoutBye(n + 1, 0);
    std::vector<int> roundsPlayed(n + 1, 0);
    for (int p = 1; p <= n; ++p) {
        for (int r = 1; r <= c; ++r) {
            int opponent = opponentOf(r, p);
            int earned = earnedBy(r, p);
            points[p] += earned;
            if (opponent != ByeMarker) withoutBye[p] += earned;
            if (isPlayer(opponent)) ++roundsPlayed[p];
        }
    }

    std::vector<int> resistance(n + 1, 0);
    for (int p = 1; p <= n; ++p) {
        const bool traced = Traced && terms && p == terms->player;
        // The running sum is single precision, as the ranking has always been computed.
        float sum = 0.0f;
        int played = 0;
        for (int r = 1; r <= c; ++r) {
            int o = opponentOf(r, p);
            const bool countsAsPlayed = o != ByeMarker && o != 0;
            if (isPlayer(o)) {
                // The opponent's points without his bye points...
                const int d = withoutBye[o];
                const int k = roundsPlayed[o];
                double added = 0.0;
                if (k == c) {
                    added = d;
                } else if (k > 0) {
                    // ...uplifted for the rounds he did not play against a player.
                    added = d * (static_cast<double>(c) / k);
                }
                sum = static_cast<float>(static_cast<double>(sum) + added);
                if constexpr (Traced) {
                    if (traced) {
                        terms->rounds.push_back(ResistanceRound{
                            .round = r,
                            .opponent = o,
                            .pointsEarned = sheet.get(r, Points, p),
                            .opponentCounted = true,
                            .opponentPoints = points[o],
                            .opponentByePoints = points[o] - d,
                            .opponentRoundsPlayed = k,
                            .opponentUplift = k != c && k > 0,
                            .added = added,
                            .sumAfter = sum,
                            .countsAsPlayed = countsAsPlayed,
                        });
                    }
                }
            } else if constexpr (Traced) {
                if (traced) {
                    terms->rounds.push_back(ResistanceRound{.round = r,
                                                            .opponent = o,
                                                            .pointsEarned = sheet.get(r, Points, p),
                                                            .sumAfter = sum,
                                                            .countsAsPlayed = countsAsPlayed});
                }
            }
            if (countsAsPlayed) ++played;
        }
        // Own uplift for a bye or the rounds missed.
        const bool ownUplift = played > 0 && played < c;
        const double uplifted = ownUplift
                                    ? static_cast<double>(sum) * (static_cast<double>(c) / played)
                                    : static_cast<double>(sum);
        // Rounded half up.
        const double value = uplifted + 0.5;
        resistance[p] = static_cast<int>(std::floor(value));
        if constexpr (Traced) {
            if (!traced) continue;
            terms->points = points[p];
            terms->sum = sum;
            terms->played = played;
            terms->ownUplift = ownUplift;
            terms->uplifted = uplifted;
            terms->value = value;
            terms->resistance = resistance[p];
        }
    }

    // Ranking: descending match points, resistance, then player number. Compared as numbers, so
    // totals beyond the widths of the printed key still rank right.
    // The player number breaks every tie, so the order is the one whatever sorts it; the
    // standings are sorted as they stand, each with its totals at hand.
    table.ranks.assign(n + 1, Standing{});
    for (int p = 1; p <= n; ++p) table.ranks[p] = Standing{points[p], resistance[p], p};
    std::sort(table.ranks.begin() + 1, table.ranks.end(), [](const Standing& a, const Standing& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.resistance != b.resistance) return a.resistance > b.resistance;
        return a.playerNumber > b.playerNumber;
    });
}

}  // namespace

StandingsTable computeStandingsTable(const Tournament& t, StandingsTrace* trace) {
    StandingsTable table;
    if (trace) {
        computeInto<true>(t, table, trace);
    } else {
        computeInto<false>(t, table, nullptr);
    }
    return table;
}

// The computation reads the score sheet only, never the standings it replaces: the rounds
// completed, the number of players and the score sheet's version name its outcome, and the last
// standings computed are given again while those stand (the opening, the draw and the save that
// follows compute them in turn from one score sheet).
void ComputeStandings(Tournament& t) {
    struct Computed {
        std::uint64_t sheetVersion = 0;
        int players = -1;
        int roundsCompleted = -1;
        StandingsTable table;
    };
    thread_local Computed last;
    const std::uint64_t version = t.scoreSheet.version();
    if (last.sheetVersion != version || last.players != t.playerRecordCount() ||
        last.roundsCompleted != t.roundState.roundsCompleted) {
        last.players = -1;  // nothing is known until the computation is done
        computeInto<false>(t, last.table, nullptr);
        last.sheetVersion = version;
        last.players = t.playerRecordCount();
        last.roundsCompleted = t.roundState.roundsCompleted;
    }
    t.standings = last.table;
}

}  // namespace quorvane
