// The venue server under the load of a large event, on the loopback address: 1,000 phones on
// kept-alive connections ask for a page every 5 seconds (with If-None-Match once they have a
// tag), 50 results a minute are reported from the tables (each from an address of its own),
// and the director's page accepts them every 10 seconds, at 998 players. Prints the p50 / p99
// latency of a page, a report and an acceptance, and checks that no report kept was lost.
//
//   venue_bench [--seconds S] [--phones N] [--dir FOLDER]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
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
#include "session/DrawCommand.h"
#include "session/TableReports.h"
#include "store/ReportedResults.h"
#include "store/TournamentStore.h"

// Prepares a tournament on disk, starts the server as a child process on it and plays all the
// clients from one thread with non-blocking sockets and epoll. The port and the director's key
// come from the child's first printed lines, so nothing can connect before those are read. In the
// main loop due requests are sent, then arriving bytes are gathered per client until takeAnswer
// finds a whole answer, which becomes a latency sample. After a last acceptance the server is
// stopped, and only then are the files opened again to compare what was recorded with what was
// confirmed.
extern char** environ;

namespace {

using namespace quorvane;
using Steady = std::chrono::steady_clock;

double millis(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    std::vector<double> samples;
    void add(double ms) { samples.push_back(ms); }
    // Sorts the samples in place and takes the one at q times the count, rounded down. With 10
    // samples, 0.5 gives index 5 (the sixth smallest) and 0.99 gives index 9 (the largest). The
    // clamp keeps q = 1 inside the list, and no samples at all give 0.
    double at(double q) {
        if (samples.empty()) return 0;
        std::sort(samples.begin(), samples.end());
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))];
    }
};

// One connection and the request it waits for.
struct Client {
    // Decides which figures an answer is added to, and whether the connection stays open after it:
    // only a Phone keeps its own.
    enum Kind { Phone, Reporter, Director } kind = Phone;
    int fd = -1;
    int index = 0;
    // Stays empty until an answer brings a tag; from then on it is sent back as If-None-Match.
    std::string etag;
    std::string buffer;
    Steady::time_point sent{};
    // The earliest moment of a phone's next request. Reporters and directors send once, on
    // creation, and do not use it.
    Steady::time_point next{};
    // True from the sending until the answer is whole or the connection is closed, so a client has
    // at most one request under way.
    bool waiting = false;
    int table = 0;
};

// Binds the socket to the given source address before connecting, so one machine can appear to the
// server as many. The socket is non-blocking, as the main loop must never wait on a single client.
int connectFrom(const char* source, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Zeroed, so the local port is 0 and the system picks a free one.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server);
    // Turns off the gathering of small packets, which could hold a request back and add to its
    // measured latency.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// The status of a whole answer in the buffer (taken off it), or 0 while it is incomplete.
int takeAnswer(std::string& buffer, std::string* etag) {
    const std::size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos) return 0;
    // The status follows the nine characters of "HTTP/1.1 ", so "HTTP/1.1 304 Not Modified" reads
    // as 304.
    const int status = std::atoi(buffer.c_str() + 9);
    // Stays 0 when the head names no length, so an answer without a Content-Length is taken as
    // having no body.
    std::size_t length = 0;
    const std::string head = buffer.substr(0, end);
    if (auto at = head.find("Content-Length: "); at != std::string::npos)
        length = std::strtoul(head.c_str() + at + 16, nullptr, 10);
    // The 4 is the blank line that ends the head. A head of 100 bytes with a body of 50 is whole
    // at 154 bytes; before that the buffer is left untouched for the next call.
    if (buffer.size() < end + 4 + length) return 0;
    if (etag) {
        // When the tag is the last header, no line end follows it in head; the count then becomes
        // huge and substr stops at the end of the string, which still gives the whole tag.
        if (auto at = head.find("ETag: "); at != std::string::npos)
            *etag = head.substr(at + 6, head.find("\r\n", at) - at - 6);
    }
    // Takes off this answer alone; bytes that follow it stay for the next call.
    buffer.erase(0, end + 4 + length);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60;
    int phones = 1000;
    std::string folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds") seconds = std::atoi(argv[i + 1]);
        if (option == "--phones") phones = std::atoi(argv[i + 1]);
        if (option == "--dir") folder = argv[i + 1];
    }
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // Each phone holds a descriptor of its own, so the soft limit is set to 8192, or to the hard
    // limit if that is lower. The server started further down inherits it.
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 8192);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ::signal(SIGPIPE, SIG_IGN);

    // The event: 998 players, round 1 drawn with its codes.
    std::string scratch = folder.empty() ? std::filesystem::temp_directory_path() / "venue-bench"
                                         : std::filesystem::path(folder);
    // Deletes everything in the folder, and the end of a full run does so again, so --dir must not
    // name a folder with anything worth keeping.
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    SystemClock clock;
    Random random;
    Services services{fs, dialogs, clock, random, scratch, scratch + "/A"};
    Tournament t = bench::benchTournament("B998", 998, 8);
    t.setup.name = "Venue Bench";
    BuildFileNames(t);
    t.session.validateResults = true;
    ComputeStandings(t);
    SaveFiles(t, services,
              {TournamentFile::Setup, TournamentFile::Players, TournamentFile::RoundState});
    TextDrawPanel panel;
    // The button is pressed only if the command opened the window; either step failing ends the
    // bench before a server is started.
    if (TheDrawCommand(t, services) != DrawCommandOutcome::OpenWindow ||
        PressDrawButton(t, services, panel) != DrawButtonOutcome::Drawn) {
        std::cerr << "the draw failed\n";
        return 1;
    }
    std::map<int, std::string> codes;
    for (const ReportCode& code : t.venue.codes) codes[code.table] = code.code;

    // The server, in a process of its own as quorvane-cli serve runs it.
    int out[2];
    if (::pipe(out) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard output into the pipe, from which its port and key are read below.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Port 0 lets the system choose a free port, so the bench cannot collide with a server already
    // running.
    std::vector<std::string> words{QUORVANE_SERVE_PROGRAM, "--dir", scratch,  "--drive-a",
                                   scratch + "/A",         "B998",  "--port", "0"};
    // posix_spawn wants a list of pointers closed by a null one. They point into the strings of
    // words, which must not change before the call.
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) return 1;
    ::close(out[1]);
    std::string printed;
    char chunk[512];
    // A read may bring part of a line or several, so it goes on until two line ends have come. As
    // the parent has closed its own writing end, a server that dies early makes read return 0 and
    // the bench stops instead of hanging.
    while (std::count(printed.begin(), printed.end(), '\n') < 2) {
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n <= 0) return 1;
        printed.append(chunk, static_cast<std::size_t>(n));
    }
    // Takes the first colon from offset 20 on, passing over any earlier one; atoi stops at the
    // first character that is no digit.
    const int port = std::atoi(printed.c_str() + printed.find(':', 20) + 1);
    // The key runs from behind "key=" to the end of its line, the 4 being the length of that mark.
    const std::string key =
        printed.substr(printed.find("key=") + 4,
                       printed.find('\n', printed.find("key=")) - printed.find("key=") - 4);

    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    // Held by pointer because epoll keeps each Client's address: a growing vector may move its
    // elements, but not the objects they point to.
    std::vector<std::unique_ptr<Client>> clients;
    auto watch = [&](Client* c) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = c;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, c->fd, &event);
    };
    const auto start = Steady::now();
    for (int i = 0; i < phones; ++i) {
        auto c = std::make_unique<Client>();
        c->index = i;
        c->fd = connectFrom("127.0.0.1", port);
        // Spreads the first requests over the 5 seconds instead of sending them in one burst: of
        // 1000 phones, number 200 starts after 1000 ms.
        c->next = start + std::chrono::milliseconds(5000 * i / std::max(1, phones));
        watch(c.get());
        clients.push_back(std::move(c));
    }
    Figures pages, reports, accepts;
    std::map<int, int> failures;  // by status; 0: closed before the answer
    int notModified = 0, pageErrors = 0, kept = 0, reportErrors = 0, reportsSent = 0;
    // Clients stay here after their connection is closed, so a pointer handed to epoll remains
    // valid to the end.
    std::vector<std::unique_ptr<Client>> shortLived;
    auto sendRequest = [](Client& c, const std::string& request) {
        // Taken before the send, so the latency includes handing the request to the system.
        c.sent = Steady::now();
        c.waiting = true;
        ::send(c.fd, request.data(), request.size(), MSG_NOSIGNAL);
    };
    // Opens a new connection for each form and asks the server to close it after the answer.
    auto post = [&](Client::Kind kind, const std::string& source, const std::string& path,
                    const std::string& form, int table) {
        auto c = std::make_unique<Client>();
        c->kind = kind;
        c->table = table;
        c->fd = connectFrom(source.c_str(), port);
        watch(c.get());
        sendRequest(*c, "POST " + path +
                            " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: "
                            "application/x-www-form-urlencoded\r\nContent-Length: " +
                            std::to_string(form.size()) + "\r\n\r\n" + form);
        shortLived.push_back(std::move(c));
    };
    const auto end = start + std::chrono::seconds(seconds);
    auto nextReport = start + std::chrono::milliseconds(600);
    auto nextAccept = start + std::chrono::seconds(10);
    int reportTable = 1;
    epoll_event events[256];
    // The two extra seconds send nothing new; they let answers still under way arrive and be
    // counted.
    while (Steady::now() < end + std::chrono::seconds(2)) {
        const auto now = Steady::now();
        if (now < end) {
            for (auto& c : clients) {
                // A phone still waiting is passed over, so a slow server gets fewer requests
                // rather than a growing pile of them.
                if (c->waiting || now < c->next) continue;
                // Phones beyond the 998 players begin again at the first: indexes 0 and 998 both
                // ask for Player 1.
                std::string request = "GET /players?q=Player+" +
                                      std::to_string(1 + c->index % 998) +
                                      " HTTP/1.1\r\nHost: x\r\n";
                if (!c->etag.empty()) request += "If-None-Match: " + c->etag + "\r\n";
                sendRequest(*c, request + "\r\n");
                c->next = now + std::chrono::seconds(5);
            }
            // Each table is reported once, in order; the reports stop at the first table without a
            // code.
            if (now >= nextReport && codes.count(reportTable)) {
                const std::string source = "127.0.1." + std::to_string(1 + reportsSent % 250);
                post(Client::Reporter, source, "/report",
                     "table=" + std::to_string(reportTable) + "&code=" + codes[reportTable] +
                         "&first=6&second=3",
                     reportTable);
                ++reportsSent;
                ++reportTable;
                // Counted from the planned time, not from now, so a late pass is caught up and the
                // rate holds. The phones above count from now and may drift.
                nextReport += std::chrono::milliseconds(1200);  // 50 a minute
            }
            if (now >= nextAccept) {
                post(Client::Director, "127.0.0.1", "/director/accept", "key=" + key + "&table=all",
                     0);
                nextAccept += std::chrono::seconds(10);
            }
        }
        // Waits at most 5 ms, so requests that fall due are sent even when no answer arrives.
        const int ready = ::epoll_wait(epoll, events, 256, 5);
        for (int e = 0; e < ready; ++e) {
            Client& c = *static_cast<Client*>(events[e].data.ptr);
            char data[65536];
            // Lives beyond the reading loop because its last value matters: 0 means the server
            // closed the connection, negative that there is nothing more to read for now.
            ssize_t n;
            while ((n = ::recv(c.fd, data, sizeof data, 0)) > 0) c.buffer.append(data, n);
            if (!c.waiting) continue;
            const int status = takeAnswer(c.buffer, c.kind == Client::Phone ? &c.etag : nullptr);
            // A whole answer is looked for before the close is considered, since the server may
            // send its answer and close at once; such a request has succeeded.
            if (status == 0) {
                if (n == 0) {  // closed before a whole answer
                    c.waiting = false;
                    ++failures[0];
                    (c.kind == Client::Phone ? pageErrors : reportErrors)++;
                    ::epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
                }
                continue;
            }
            c.waiting = false;
            const double ms = millis(Steady::now() - c.sent);
            if (c.kind == Client::Phone) {
                pages.add(ms);
                // Not modified counts as a good answer: it shows the tag sent was still current.
                if (status == 304) ++notModified;
                if (status != 200 && status != 304) {
                    ++pageErrors;
                    ++failures[status];
                }
            } else if (c.kind == Client::Reporter) {
                reports.add(ms);
                if (status == 200) {
                    ++kept;
                } else {
                    ++reportErrors;
                }
            } else {
                accepts.add(ms);
            }
            if (c.kind != Client::Phone) {
                ::epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
                ::close(c.fd);
                c.fd = -1;
            }
        }
    }
    // The last acceptance, then the server ends.
    post(Client::Director, "127.0.0.1", "/director/accept", "key=" + key + "&table=all", 0);
    // The list's last entry is the acceptance just posted. It is read directly, outside epoll, and
    // its latency is not added to the figures.
    Client& last = *shortLived.back();
    while (last.waiting) {
        char data[65536];
        const ssize_t n = ::recv(last.fd, data, sizeof data, 0);
        if (n > 0) last.buffer.append(data, n);
        if (n == 0 || takeAnswer(last.buffer, nullptr)) last.waiting = false;
        if (n < 0) ::usleep(1000);
    }
    ::kill(pid, SIGTERM);
    // The wait makes sure the server has ended, so the files are no longer being written when they
    // are opened below.
    int status = 0;
    ::waitpid(pid, &status, 0);

    // Every report kept is recorded now (or still waiting): none is lost.
    Tournament after;
    ScriptedDialogs quiet;
    Services reading{fs, quiet, clock, random, scratch, scratch + "/A"};
    // Read afresh from the folder: t was filled before the server started and knows nothing of the
    // results recorded by that other process.
    OpenTournament(after, reading, "B998");
    int recorded = 0;
    for (int table = 1; table <= after.tableCount(); ++table)
        recorded += hasResult(after, 1, table);
    const int waiting = static_cast<int>(reportedLines(after).size());
    // With 50 kept, 48 recorded and 2 waiting nothing is lost. A report stored without its answer
    // coming back is missing from kept and can push this below 0, which also fails the run.
    const int lost = kept - recorded - waiting;

    std::printf("venue server, 998 players, %d phones polling every 5 s, %d s\n", phones, seconds);
    std::printf("pages:   %zu answered (%d not modified), %d failed, p50 %.2f ms, p99 %.2f ms\n",
                pages.samples.size(), notModified, pageErrors, pages.at(0.5), pages.at(0.99));
    std::printf("reports: %d sent, %d kept, %d refused, p50 %.2f ms, p99 %.2f ms\n", reportsSent,
                kept, reportErrors, reports.at(0.5), reports.at(0.99));
    std::printf("accepts: %zu, p50 %.2f ms, p99 %.2f ms\n", accepts.samples.size(), accepts.at(0.5),
                accepts.at(0.99));
    std::printf("recorded %d, still reported %d, lost %d\n", recorded, waiting, lost);
    for (const auto& [failed, count] : failures) {
        std::printf("failed with %s: %d\n",
                    failed == 0 ? "the connection closed" : std::to_string(failed).c_str(), count);
    }
    for (auto& c : clients) ::close(c->fd);
    std::filesystem::remove_all(scratch);
    // Refused reports are only printed; a lost report or a failed page decides the exit status.
    return lost == 0 && pageErrors == 0 ? 0 : 1;
}
