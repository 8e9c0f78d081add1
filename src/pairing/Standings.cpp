#include "pairing/Standings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorvane {

void ComputeStandings(Tournament& t) {
    const int n = t.playerRecordCount();
    const int c = t.roundState.roundsCompleted;
    const ScoreSheet& sheet = t.scoreSheet;
    auto isPlayer = [n](int o) { return o >= 1 && o <= n; };

    // Match points: every point of the completed rounds, bye points included.
    std::vector<int> points(n + 1, 0);
    // Each player's points without the bye points, and the rounds he played against a player.
    std::vector<int> withoutBye(n + 1, 0);
    std::vector<int> roundsPlayed(n + 1, 0);
    for (int p = 1; p <= n; ++p) {
        for (int r = 1; r <= c; ++r) {
            int opponent = sheet.get(r, Opponent, p);
            int earned = sheet.get(r, Points, p);
            points[p] += earned;
            if (opponent != ByeMarker) withoutBye[p] += earned;
            if (isPlayer(opponent)) ++roundsPlayed[p];
        }
    }

    std::vector<int> resistance(n + 1, 0);
    for (int p = 1; p <= n; ++p) {
        // The running sum is single precision, as the ranking has always been computed.
        float sum = 0.0f;
        int played = 0;
        for (int r = 1; r <= c; ++r) {
            int o = sheet.get(r, Opponent, p);
            if (isPlayer(o)) {
                // The opponent's points without his bye points...
                int d = withoutBye[o];
                int k = roundsPlayed[o];
                if (k == c) {
                    sum = static_cast<float>(static_cast<double>(sum) + d);
                } else if (k > 0) {
                    // ...uplifted for the rounds he did not play against a player.
                    sum = static_cast<float>(static_cast<double>(sum) +
                                             d * (static_cast<double>(c) / k));
                }
            }
            if (o != ByeMarker && o != 0) ++played;
        }
        double value;
        if (played > 0 && played < c) {
            // Own uplift for a bye or the rounds missed.
            value = static_cast<double>(sum) * (static_cast<double>(c) / played) + 0.5;
        } else {
            value = static_cast<double>(sum) + 0.5;
        }
        resistance[p] = static_cast<int>(std::floor(value));
    }

    // Ranking: descending match points, resistance, then player number. Compared as numbers, so
    // totals beyond the widths of the printed key still rank right.
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i + 1;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (points[a] != points[b]) return points[a] > points[b];
        if (resistance[a] != resistance[b]) return resistance[a] > resistance[b];
        return a > b;
    });
    t.standings.ranks.assign(n + 1, Standing{});
    for (int i = 0; i < n; ++i) {
        int p = order[i];
        t.standings.ranks[i + 1] = Standing{points[p], resistance[p], p};
    }
}

}  // namespace quorvane
