// Times the desktop program at 998 players, offscreen, on real files: the start (the process
// loading the program and its libraries, measured as `quorvane --version`, then the application
// and the main window made and painted), the opening of a tournament at round 15 of 20 (the code
// typed, to the status panel painted), every display window of the menu opened and filled, the
// result window with its list of the tables still without a result, and the draw window's Draw
// to the panel's last line (on the same round completed). Every step is timed from the menu
// command to the window painted; each runs on a fresh opening, several times, and the median and
// the worst are printed.
//
//   desk_bench [--runs N] [--dir FOLDER]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../BenchEvent.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "results/Results.h"
#include "store/TournamentStore.h"
#include "ui/frmRunde.h"
#include "ui/hovedmenu.h"

extern char** environ;

namespace {

using namespace quorvane;
namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int Players = 998;
constexpr int DrawnRound = 15;
const char* const Code = "D998";

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "desk_bench: %s\n", what.c_str());
    std::exit(1);
}

double since(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Rounds 1 .. DrawnRound - 1 completed and DrawnRound drawn, saved as the program saves; with
// `complete` the drawn round has every result too.
void buildEvent(Services& services, bool complete) {
    const std::string failed =
        bench::saveBenchEvent(services, Code, "Desktop bench", Players, DrawnRound, complete);
    if (!failed.empty()) fail(failed);
}

// Lets the window system catch up: every posted event handled, every window painted.
void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) w->repaint();
    }
}

struct Series {
    const char* label;
    std::vector<double> ms;
};

void report(const Series& series) {
    std::vector<double> ms = series.ms;
    std::sort(ms.begin(), ms.end());
    std::printf("  %-34s median %8.2f ms  worst %8.2f ms  (%zu runs)\n", series.label,
                ms[ms.size() / 2], ms.back(), ms.size());
}

double processStart(const std::string& program) {
    std::vector<std::string> words = {program, "--version"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = SteadyClock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        fail("cannot start " + program);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = since(start);
    posix_spawn_file_actions_destroy(&actions);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fs::path dir = fs::temp_directory_path() / "quorvane-desk-bench";
    int runs = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--dir") dir = argv[++i];
        if (word == "--runs") runs = std::max(3, std::atoi(argv[++i]));
    }
    const std::string program =
        (fs::path(argv[0]).parent_path().parent_path() / "bin" / "quorvane").string();
    const fs::path playing = dir / "playing";
    const fs::path complete = dir / "complete";
    fs::remove_all(dir);
    fs::create_directories(playing / "A");
    fs::create_directories(complete / "A");

    RealFileSystem files;
    ScriptedDialogs dialogs;
    dialogs.setAnswerYes(true);
    SystemClock clock;
    Random random;
    Services playingServices{files,  dialogs,          clock,
                             random, playing.string(), (playing / "A").string()};
    Services completeServices{files,  dialogs,           clock,
                              random, complete.string(), (complete / "A").string()};
    buildEvent(playingServices, false);
    buildEvent(completeServices, true);

    Series launch{"process start (quorvane --version)", {}};
    for (int run = 0; run < runs; ++run) launch.ms.push_back(processStart(program));

    // The offscreen platform's notes on what it cannot do are not the program's.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    });
    auto started = SteadyClock::now();
    QApplication app(argc, argv);
    double firstWindow = 0;
    Series window{"main window shown again", {}};
    Series opening{"opening the tournament", {}};
    std::vector<Series> displays;
    const char* const items[] = {"vis_spillere2", "vis_spillere", "vis_stilling",
                                 "vis_program1",  "vis_program2", "kamp_res"};
    for (const char* item : items) displays.push_back({item, {}});
    Series draw{"the_draw, then Draw", {}};

    for (int run = 0; run < runs; ++run) {
        for (bool drawing : {false, true}) {
            Services& services = drawing ? completeServices : playingServices;
            if (drawing) {
                // The draw changes the files: the completed round is put back for each run.
                fs::remove_all(complete);
                fs::create_directories(complete / "A");
                buildEvent(completeServices, true);
            }
            if (run > 0 || drawing) started = SteadyClock::now();
            auto main = std::make_unique<hovedmenu>(services);
            main->show();
            settle();
            if (run == 0 && !drawing) {
                firstWindow = since(started);
            } else if (!drawing) {
                window.ms.push_back(since(started));
            }

            auto start = SteadyClock::now();
            main->Command1->click();
            main->Text1->setText(Code);
            settle();
            if (!main->tournament().session.tournamentLoaded) fail("the tournament did not open");
            if (!drawing) opening.ms.push_back(since(start));

            if (drawing) {
                start = SteadyClock::now();
                main->findChild<QAction*>("the_draw")->trigger();
                settle();
                frmRunde* runde = nullptr;
                for (frmRunde* w : main->findChildren<frmRunde*>()) {
                    if (w->isVisible()) runde = w;
                }
                if (!runde) fail("the draw window did not open");
                runde->Command1->click();
                settle();
                draw.ms.push_back(since(start));
                if (main->tournament().roundState.currentRound != DrawnRound + 1) {
                    fail("round 16 was not drawn");
                }
            } else {
                for (Series& display : displays) {
                    start = SteadyClock::now();
                    main->findChild<QAction*>(display.label)->trigger();
                    settle();
                    display.ms.push_back(since(start));
                }
            }
            // End, as the program closes, without the question.
            main.reset();
            settle();
        }
    }
    std::printf("%d players, round %d of 20, offscreen, %d runs\n", Players, DrawnRound, runs);
    report(launch);
    std::vector<double> launches = launch.ms;
    std::sort(launches.begin(), launches.end());
    std::printf("  %-34s %8.2f ms\n", "application and first main window", firstWindow);
    std::printf("  %-34s %8.2f ms\n", "start to main window (the two)",
                launches[launches.size() / 2] + firstWindow);
    report(window);
    report(opening);
    for (const Series& display : displays) report(display);
    report(draw);
    fs::remove_all(dir);
    return 0;
}
