#pragma once

// Whole seeded events played draw by draw: many small fields with as many rounds as they allow
// (the end games that are hardest to pair), larger fields, rated and unrated, 2-1-0 and 3-1-0
// scoring, various bye points and drop-outs between rounds. Each draw has its own seed, and the
// results come from the event's own generator, so an event is the same on every run as long
// as the draws give the same tables.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DrawFixtures.h"
#include "pairing/Draw.h"

namespace quorvane::test {

// What one draw of a seeded event gave.
struct SeededDraw {
    int event = 0;
    int round = 0;
    DrawOutcome outcome = DrawOutcome::SevereError;
    DrawMethod method = DrawMethod::None;
    int level = 1;
    int bye = 0;
    std::vector<std::pair<int, int>> tables;

    // One line: event, round, outcome, method, iteration level, bye, then the tables.
    std::string line() const {
        std::ostringstream out;
        out << event << ' ' << round << ' ' << static_cast<int>(outcome) << ' '
            << static_cast<int>(method) << ' ' << level << ' ' << bye << ':';
        for (const auto& [a, b] : tables) out << ' ' << a << '-' << b;
        return out.str();
    }
};

// Random 0-0, drawn or decided results at every table of the round, as result entry enters
// them, then the round counted completed.
inline void playSeededResults(Tournament& t, int round, Random& random, int win) {
    const int outcomes[][2] = {{win, 0}, {0, win}, {1, 1}, {win, 0}, {0, win}, {0, 0}};
    playResults(t, round, random, outcomes);
}

// Plays seeded event number `event` until its last round or its first draw that does not
// succeed. After every draw, onDraw sees the tournament (round r drawn or failed) and what the
// draw gave.
inline void playSeededEvent(
    int event, const std::function<void(const Tournament&, const SeededDraw&)>& onDraw) {
    Random setup;
    setup.seed(static_cast<std::uint64_t>(event) * 104729 + 17);
    int records;
    int rounds;
    if (setup.below(10) < 6) {
        // A small field playing (nearly) as many rounds as it has opponents to meet.
        records = 6 + setup.below(11);
        rounds = records / 2 - setup.below(2);
    } else {
        records = 4 + setup.below(57);
        rounds = 2 + setup.below(std::min(records / 2 - 1, 11));
    }
    std::vector<int> ratings;
    if (setup.below(3) == 0) {
        for (int p = 1; p <= records; ++p) ratings.push_back(1000 + setup.below(20) * 50);
    }
    Tournament t = makeTournament(records, rounds, ratings);
    const int win = setup.below(2) == 0 ? 2 : 3;
    t.setup.pointsBye = setup.below(7);
    const bool dropOuts = setup.below(3) == 0;

    for (int r = 1; r <= rounds; ++r) {
        if (dropOuts) {
            for (int p = 1; p <= records; ++p) {
                if (t.player(p).active() && t.activePlayerCount() > 2 * rounds &&
                    setup.below(25) == 0) {
                    t.player(p).dropOutRound = r == 1 ? DeletedBeforeStart : r;
                }
            }
        }
        Random random;
        random.seed(static_cast<std::uint64_t>(event) * 1000 + r);
        TextDrawPanel panel;
        DrawResult result = DrawRound(t, random, panel);

        SeededDraw draw;
        draw.event = event;
        draw.round = r;
        draw.outcome = result.outcome;
        draw.method = result.method;
        draw.level = result.iterationLevel;
        draw.bye = result.byePlayer;
        if (result.outcome == DrawOutcome::Drawn) {
            for (int table = 1; table <= t.tableCount(); ++table) {
                if (t.matchTable.get(r, TableNumber, table) == 0) break;
                draw.tables.emplace_back(t.matchTable.get(r, PlayerA, table),
                                         t.matchTable.get(r, PlayerB, table));
            }
        }
        onDraw(t, draw);
        if (result.outcome != DrawOutcome::Drawn) return;
        t.roundState.currentRound = r;
        ComputeStandings(t);
        playSeededResults(t, r, setup, win);
    }
}

}  // namespace quorvane::test
