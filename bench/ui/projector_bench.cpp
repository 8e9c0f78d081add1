// Times the projector at 998 players, offscreen on a full HD screen (1920 x 1080): for each view,
// the refresh after a save (the report's lines read again and laid out in pages) and the drawing
// of one page (turning to it and painting the whole screen), over every page of the view.
//
//   projector_bench [--draws 5]
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../BenchTournament.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/Results.h"
#include "store/RoundClock.h"
#include "ui/ProjectorScreen.h"

namespace {

using namespace quorvane;
using SteadyClock = std::chrono::steady_clock;

// Never returns, so a caller needs no path for the failed case. The process ends with status 1.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "projector_bench: %s\n", what.c_str());
    std::exit(1);
}

// 998 players in their second round: round 1 played, round 2 drawn with half its results in.
Tournament secondRound() {
    Tournament t = bench::benchTournament("P998", 998, 5);
    t.setup.name = "Projector bench";
    t.session.validateResults = true;
    ComputeStandings(t);
    Random random;
    for (int round = 1; round <= 2; ++round) {
        // The seed depends on the round alone (17 for round 1, 34 for round 2), so each run starts
        // its draws from the same random state and the timings of two runs can be compared.
        random.seed(static_cast<std::uint64_t>(round) * 17);
        TextDrawPanel panel;
        if (DrawRound(t, random, panel).outcome != DrawOutcome::Drawn) fail("a draw failed");
        t.roundState.currentRound = round;
        // Round 1 gets a result at each drawn table; round 2 stops at half the tables, rounded
        // down, so the views meet both finished and open tables.
        const int tables = round == 1 ? t.tableCount() : t.tableCount() / 2;
        for (int table = 1; table <= tables; ++table) {
            if (isDrawnTable(t, round, table)) RecordResult(t, round, table, 6, 3);
        }
        // Runs between the two draws: round 1 is marked complete, the list closed and the
        // standings computed again before the loop comes round to draw round 2.
        if (round == 1) {
            t.roundState.roundsCompleted = 1;
            t.closePlayerList();
            ComputeStandings(t);
        }
    }
    return t;
}

// Drops debug, info and warning messages; critical and fatal ones still reach stderr.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

double millisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

struct Figures {
    double median = 0;
    double worst = 0;
};

// Takes its own copy because it sorts. The list must hold at least one time, since both figures
// read an element. With an even count the upper of the two middle times is the median: 1, 2, 3, 10
// gives index 2, so 3.
Figures figures(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication is built, which is when Qt chooses its platform plugin. A
    // value already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int draws = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        // Text that is no number reads as 0 and is raised to 1, so there is at least one refresh
        // time for figures().
        if (std::strcmp(argv[i], "--draws") == 0) draws = std::max(1, std::atoi(argv[i + 1]));
    }
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);

    const Tournament t = secondRound();
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 10, 12, 19, 0, 0}};
    Random random;
    Services services{fs, dialogs, clock, random, ".", "A"};
    ProjectorScreen screen(t, services);
    screen.resize(1920, 1080);
    screen.setClock(startedClock(2, 50, clock.reading()));
    // One image serves all the draws, so its allocation stays out of the times.
    QImage target(1920, 1080, QImage::Format_RGB32);

    std::printf("Projector at %d players, 1920 x 1080, %d draws of every page\n",
                t.playerRecordCount(), draws);
    std::printf("%-12s %5s %5s  %12s  %12s  %12s  %12s\n", "view", "lines", "pages", "refresh ms",
                "page median", "page worst", "under 16 ms");
    for (const ProjectorView& view : projectorViews()) {
        screen.setView(view);
        std::vector<double> refreshes;
        for (int i = 0; i < draws; ++i) {
            const auto start = SteadyClock::now();
            screen.refresh();
            refreshes.push_back(millisecondsSince(start));
        }
        // One round of the pages first: the face's glyphs are drawn once into its cache.
        for (int page = 1; page <= screen.pages(); ++page) {
            screen.nextPage();
            QPainter painter(&target);
            screen.render(&painter);
        }
        std::vector<double> pages;
        for (int i = 0; i < draws; ++i) {
            for (int page = 1; page <= screen.pages(); ++page) {
                // The watch starts before the turn, so a sample holds both turning to the page and
                // painting it. A view of 4 pages at 5 draws gives 20 samples.
                const auto start = SteadyClock::now();
                screen.nextPage();
                QPainter painter(&target);
                screen.render(&painter);
                // Ended by hand so that finishing the paint falls inside the sample; the
                // destructor would run only after the time was taken.
                painter.end();
                pages.push_back(millisecondsSince(start));
            }
        }
        const Figures refresh = figures(refreshes);
        const Figures page = figures(pages);
        // The verdict goes by the slowest page, not the median, and exactly 16.0 ms already prints
        // NO.
        std::printf("%-12s %5d %5d  %12.3f  %12.3f  %12.3f  %12s\n", view.name,
                    screen.layout().rowCount, screen.pages(), refresh.median, page.median,
                    page.worst, page.worst < 16.0 ? "yes" : "NO");
    }
    return 0;
}
