// quorvane-serve: the venue web server without a window. quorvane-cli's `serve` becomes this
// program, so that the command line itself never loads the toolkit:
//   quorvane-serve --dir DIR --drive-a DIR CODE [--address A] [--port P]
// It holds the tournament open (its lock) until SIGINT or SIGTERM, then closes every connection
// and ends with status 0.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "session/Publishing.h"
#include "session/ResultJournal.h"
#include "store/TournamentLock.h"
#include "store/TournamentStore.h"
#include "venue/VenueServer.h"

namespace {

using namespace quorvane;

// Both ends stay -1 until pipe2 succeeds, so main installs the handlers only after that.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed, so it
// leaves one byte and the event loop does the quitting. The write end does not block: on a full
// pipe the byte is dropped, and the bytes already waiting wake the loop just as well.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Room for a thousand phones' connections at once.
void raiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = 8192;
    // A soft limit already at 8192 or more stays, so this never lowers it.
    if (limit.rlim_cur >= wanted) return;
    // The soft limit cannot pass the hard one: with a hard limit of 4096 the result is 4096, with
    // 1048576 it is 8192. A failed setrlimit is ignored and the server runs with the limit it has.
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

void flushBoxes(ScriptedDialogs& dialogs) {
    for (const ShownBox& box : dialogs.shown()) {
        std::istringstream lines(box.text);
        std::string line;
        while (std::getline(lines, line)) std::cerr << line << '\n';
    }
    // Cleared so that the next flush prints only what was shown since.
    dialogs.clearShown();
}

constexpr const char* Usage =
    "usage: quorvane-serve --dir DIR --drive-a DIR CODE [--address A] [--port P]\n";

}  // namespace

int main(int argc, char** argv) {
    std::string dir = ".";
    std::string driveA;
    std::string code;
    QString address = QStringLiteral("127.0.0.1");
    int port = 8080;
    std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool takesValue =
            word == "--dir" || word == "--drive-a" || word == "--address" || word == "--port";
        // Checked once here for the four options, so that each ++i below stays inside words.
        if (takesValue && i + 1 >= words.size()) {
            std::cerr << Usage;
            return 2;
        }
        if (word == "--dir") {
            dir = words[++i];
        } else if (word == "--drive-a") {
            driveA = words[++i];
        } else if (word == "--address") {
            address = QString::fromStdString(words[++i]);
        } else if (word == "--port") {
            // The range is that of quint16, so the cast at server.start loses nothing; 0 is
            // accepted too.
            auto value = parseInteger(words[++i], 0, 65535);
            if (!value) {
                std::cerr << "the port must be a number from 0 to 65535\n" << Usage;
                return 2;
            }
            // The first word without leading dashes is the code. A second one, or an unknown
            // option, ends in the usage text with status 2.
            port = *value;
        } else if (code.empty() && word.rfind("--", 0) != 0) {
            code = word;
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    if (!isWellFormedCode(code)) {
        std::cerr << "Tournament code " << code << " unknown\n";
        return 1;
    }

    QCoreApplication app(argc, argv);
    // SIGINT and SIGTERM end the event loop, from the first moment on.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    // The handlers come after the pipe they write to. A signal during the opening only leaves a
    // byte there; the opening runs on, and the loop quits on that byte once it starts.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    raiseOpenFileLimit();
    RealFileSystem fs(RealFileSystem::Files::Remembered);
    ScriptedDialogs dialogs;
    SystemClock clock;
    Random random;
    Services services{fs, dialogs, clock, random, dir, resolveDriveA(dir, driveA)};
    services.tournamentStaysOpen = true;
    Tournament tournament;
    // The hook holds tournament and services by reference, so both must live as long as saves can
    // happen; here that is until main returns.
    services.afterSave = [&] { PublishAfterSave(tournament, services); };

    // Taken before the files are read, so that no other holder of the lock changes them in
    // between. The upper-case code makes y143 and Y143 ask for the same lock.
    TournamentLock lock = TournamentLock::take(services, asciiUpper(code), LockHolder::Command);
    if (!lock.held()) {
        std::cerr << lock.refusal() << '\n';
        return 1;
    }
    if (OpenTournament(tournament, services, code) != OpenOutcome::Opened) {
        flushBoxes(dialogs);
        return 1;
    }
    // Recovered before the server exists, so that the first page served already rests on the
    // recovered results.
    RecoverResultJournal(tournament, services);
    flushBoxes(dialogs);

    venue::VenueServer server(tournament, services);
    QString error;
    if (!server.start(address, static_cast<quint16>(port), &error)) {
        std::cerr << "The venue server cannot listen on " << address.toStdString() << " port "
                  << port << ": " << error.toStdString() << '\n';
        return 1;
    }
    // The endl flushes, so a process reading this output through a pipe gets the addresses before
    // the loop starts waiting.
    std::cout << "Players: " << server.playersUrl().toStdString() << '\n'
              << "Director: " << server.directorUrl().toStdString() << std::endl;

    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        // Empties the pipe, so several signals lead to one quit. The loop ends because the read
        // end does not block: on an empty pipe read returns -1 instead of waiting.
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        app.quit();
    });
    const int status = app.exec();
    // Stopped before the last flush, so that boxes shown while stopping are printed too.
    server.stop();
    flushBoxes(dialogs);
    std::cerr << "The venue server has stopped.\n";
    return status;
}
