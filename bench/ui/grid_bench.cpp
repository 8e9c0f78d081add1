// Times the fill of the list windows with a full tournament, offscreen: the master list and the
// players by name (vis_sp), the standings (frmStilling) and the match program by player (frmM2)
// after 20 rounds of 998 players. Each fill is timed from the menu command's call until the
// window has been laid out and painted; the first fill makes the window, the refills reuse it.
//
//   grid_bench [--players 998] [--fills 10]
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "results/Results.h"
#include "ui/GridWidget.h"
#include "ui/ReportWindow.h"
#include "ui/frmM2.h"
#include "ui/frmStilling.h"
#include "ui/vis_sp.h"

namespace {

using namespace quorvane;
using SteadyClock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "grid_bench: %s\n", what.c_str());
    std::exit(1);
}

// A tournament of the given size after its last round, played in memory as the program plays
// it: each round drawn, every table given a valid result, the round counted and the standings
// computed, as the save sequence does.
Tournament playedTournament(int players, int rounds) {
    Tournament t;
    t.code = "G998";
    t.roundState.partnerCode = t.code;
    t.session.tournamentLoaded = true;
    t.session.validateResults = true;
    t.setup.name = "Grid bench";
    t.setup.rounds = rounds;
    t.setup.maxRounds = 20;
    Random names;
    names.seed(998);
    for (int p = 1; p <= players; ++p) {
        PlayerRecord record;
        record.number = p;
        record.name = "Player " + std::to_string(names.below(100000)) + " " + std::to_string(p);
        t.players.push_back(record);
    }
    t.sizeArrays();
    ComputeStandings(t);
    std::vector<std::pair<int, int>> valid;
    for (int a = 0; a <= 9; ++a)
        for (int b = 0; b <= 9; ++b)
            if (IsValidResult(t, a, b)) valid.emplace_back(a, b);
    Random random;
    for (int r = 1; r <= rounds; ++r) {
        TextDrawPanel panel;
        random.seed(static_cast<std::uint64_t>(r) * 31);
        if (DrawRound(t, random, panel).outcome != DrawOutcome::Drawn) fail("a draw failed");
        t.roundState.currentRound = r;
        ComputeStandings(t);
        for (int table = 1; table <= t.tableCount(); ++table) {
            if (!isDrawnTable(t, r, table)) continue;
            const auto pair = valid[random.below(static_cast<int>(valid.size()))];
            RecordResult(t, r, table, pair.first, pair.second);
        }
        t.roundState.roundsCompleted = r;
        if (r == 1) t.closePlayerList();
        ComputeStandings(t);
    }
    t.session.selectedRound = rounds;
    return t;
}

// The offscreen platform warns about every raise() and size hint; the figures are the output.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

double millisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Runs the menu command, then lets the window lay itself out and paint.
double timedFill(const std::function<ReportWindow&()>& command, int expectedRows) {
    const auto start = SteadyClock::now();
    ReportWindow& window = command();
    window.repaint();
    QApplication::processEvents();
    const double ms = millisecondsSince(start);
    if (!window.isVisible() || window.Grid1->rowCount() + 1 != expectedRows) {
        fail(window.objectName().toStdString() + " shows " +
             std::to_string(window.Grid1->rowCount() + 1) + " rows, not " +
             std::to_string(expectedRows));
    }
    return ms;
}

void measure(const char* label, int fills, const std::function<ReportWindow&()>& command,
             int expectedRows) {
    const double first = timedFill(command, expectedRows);
    std::vector<double> refills;
    for (int i = 0; i < fills; ++i) refills.push_back(timedFill(command, expectedRows));
    std::sort(refills.begin(), refills.end());
    std::printf("%-34s %5d  %10.3f  %10.3f  %10.3f\n", label, expectedRows - 1, first,
                refills[refills.size() / 2], refills.back());
}

}  // namespace

int main(int argc, char** argv) {
    int players = ProgramCapacity;
    int fills = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--players" && i + 1 < argc) {
            players = std::atoi(argv[++i]);
        } else if (word == "--fills" && i + 1 < argc) {
            fills = std::max(1, std::atoi(argv[++i]));
        } else {
            fail("usage: grid_bench [--players 998] [--fills 10]");
        }
    }
    if (players < 16 || players > ProgramCapacity) fail("players must lie from 16 to 998");
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);

    const Tournament t = playedTournament(players, 20);
    ScriptedDialogs dialogs;
    const DateTime now{2024, 5, 18, 18, 0, 0};
    QWidget owner;

    int active = 0;
    for (const PlayerRecord& player : t.players) active += player.active() ? 1 : 0;
    std::printf("grid_bench: %d players, 20 rounds, offscreen\n", players);
    std::printf("%-34s %5s  %10s  %10s  %10s\n", "window", "rows", "first ms", "median ms",
                "worst ms");
    measure(
        "vis_sp master list", fills,
        [&]() -> ReportWindow& { return vis_sp::ShowMasterList(&owner, t, dialogs, now); },
        players + 1);
    measure(
        "vis_sp players by name", fills,
        [&]() -> ReportWindow& { return vis_sp::ShowPlayersByName(&owner, t, dialogs, now); },
        players + 1);
    measure(
        "frmStilling standings", fills,
        [&]() -> ReportWindow& { return frmStilling::ShowStandings(&owner, t, dialogs, now); },
        active + 1);
    measure(
        "frmM2 match program by player", fills,
        [&]() -> ReportWindow& {
            return frmM2::ShowMatchProgramByPlayer(&owner, t, t.roundState.currentRound, dialogs,
                                                   now);
        },
        active + 1);
    return 0;
}
