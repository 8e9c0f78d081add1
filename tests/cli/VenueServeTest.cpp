/*
 * Runs the real server program in a child process and talks to it over plain sockets, so that
 * answers are checked as a browser would receive them. The fixture creates and draws a tournament
 * with the command line, starts the server on a free port and reads the port and the director's
 * key from the two lines it prints. Connection sends requests and splits the replies into
 * HttpAnswer. Commands that change the tournament must run before start() or after stop(), because
 * the server holds the tournament while it runs.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CliRunner.h"

// POSIX leaves the declaration to the program. It is handed to posix_spawn so that the server
// inherits the environment of the test.
extern char** environ;

namespace quorvane::test {
namespace {

// One answer of the server as it came over the socket.
struct HttpAnswer {
    // Stays 0 when no complete head arrived, which no real answer can have.
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool closed = false;  // the server closed the connection after it
    // The name must be given in lower case, as receive() stores it. A missing header gives an
    // empty string, the same as an empty one.
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// A plain HTTP/1.1 client on one connection to the loopback address.
class Connection {
public:
    // Leaves m_fd at -1 when nobody listens on the port. open() reports that, and one test uses it
    // to show that the server has gone.
    explicit Connection(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Connection() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool open() const { return m_fd >= 0; }

    void sendRaw(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // send() may take only part of the bytes, so the loop goes on from where it stopped.
            // MSG_NOSIGNAL turns a connection closed by the server into an error return; otherwise
            // SIGPIPE would end the whole test program.
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;  // the server may close early on a refused request
            done += static_cast<std::size_t>(n);
        }
    }

    // Reads one answer (its head, then Content-Length bytes), waiting at most 5 seconds.
    HttpAnswer receive(bool headRequest = false) {
        HttpAnswer answer;
        std::size_t headEnd;
        // The buffer is searched before reading, because an earlier read may already have brought
        // in this answer.
        while ((headEnd = m_buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!fill()) {
                answer.closed = true;
                return answer;
            }
        }
        std::istringstream head(m_buffer.substr(0, headEnd));
        std::string line;
        std::getline(head, line);
        // In "HTTP/1.1 200 OK" the status starts at position 9 and has three digits.
        answer.status = std::atoi(line.substr(9, 3).c_str());
        while (std::getline(head, line)) {
            // getline() removes only the line feed. The last header line has no carriage return
            // left, because the head was cut before the blank line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            // Header names do not depend on case in HTTP, so they are stored in one form for
            // header().
            for (char& ch : name) ch = static_cast<char>(std::tolower(ch));
            answer.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        m_buffer.erase(0, headEnd + 4);
        // An answer to HEAD and a 304 have no body even when they state a length. Waiting for that
        // many bytes would run into the time limit. Without a Content-Length header the length
        // becomes 0.
        const std::size_t length =
            headRequest || answer.status == 304
                ? 0
                : static_cast<std::size_t>(std::atol(answer.header("content-length").c_str()));
        // Ends early if the server stops sending, and the body is then shorter than announced.
        while (m_buffer.size() < length && fill()) {
        }
        answer.body = m_buffer.substr(0, length);
        m_buffer.erase(0, std::min(length, m_buffer.size()));
        // When the server announces the close, one more read must bring nothing. If bytes still
        // arrive, closed stays false.
        if (answer.header("connection") == "close") answer.closed = !fill();
        return answer;
    }

    // extra is put straight before the blank line that ends the head, so each header in it must
    // bring its own "\r\n". The method is compared with HEAD so that receive() does not wait for a
    // body.
    HttpAnswer get(const std::string& target, const std::string& extra = "",
                   const char* method = "GET") {
        sendRaw(std::string(method) + " " + target + " HTTP/1.1\r\nHost: localhost\r\n" + extra +
                "\r\n");
        return receive(std::string(method) == "HEAD");
    }
    // The form is sent as it stands, so the caller must have encoded any special characters.
    HttpAnswer post(const std::string& target, const std::string& form) {
        sendRaw("POST " + target +
                " HTTP/1.1\r\nHost: localhost\r\nContent-Type: "
                "application/x-www-form-urlencoded\r\nContent-Length: " +
                std::to_string(form.size()) + "\r\n\r\n" + form);
        return receive();
    }

private:
    // Adds one piece of data to the buffer. False stands for a timeout, a closed connection or an
    // error alike.
    bool fill() {
        pollfd wait{m_fd, POLLIN, 0};
        // The 5 seconds count for a single read, so an answer that comes in several pieces may
        // take longer in total.
        if (::poll(&wait, 1, 5000) <= 0) return false;
        char chunk[16384];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        m_buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    int m_fd = -1;
    // Bytes received but not yet used. They are kept between answers, since one connection carries
    // many requests.
    std::string m_buffer;
};

// A tournament of sixteen players with round 1 drawn, and `quorvane-cli serve` running on a
// free port of the loopback address.
class VenueServe : public ::testing::Test {
protected:
    // The order matters: enrolling and drawing change the tournament and so come before start(),
    // after which the server holds it.
    void SetUp() override {
        auto created = runCli(dir.path(), {"create", "Venue Open"});
        ASSERT_EQ(created.status, 0) << created.err;
        // The output ends with a code of four characters and a line feed, so the code starts five
        // from the end.
        code = created.out.substr(created.out.size() - 5, 4);
        for (int p = 1; p <= 16; ++p) {
            // The last name is made of characters that have a meaning in HTML, for the check that
            // pages escape them.
            const std::string name = p == 16 ? "<b>&'Q" : "Player " + std::to_string(p);
            ASSERT_EQ(runCli(dir.path(), {"enrol", code, name}).status, 0);
        }
        ASSERT_EQ(runCli(dir.path(), {"draw", code}, "QUORVANE_SEED=7").status, 0);
        std::istringstream lines(runCli(dir.path(), {"show", code, "codes"}).out);
        std::string line;
        while (std::getline(lines, line)) codes.push_back(line.substr(line.find('\t') + 1));
        // Sixteen players sit at 8 tables with one code each. The code of table n is codes[n - 1].
        ASSERT_EQ(codes.size(), 8u);
        start();
    }
    void TearDown() override { stop(); }

    // Starts the server and returns once it has printed its addresses. It may be called again
    // after stop(), and then replaces port and key.
    void start() {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The server's standard output becomes the writing end of the pipe, which is how its two
        // lines reach the test.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string cli = QUORVANE_CLI;
        // Port 0 lets the system choose a free port, so the real number must be read from what the
        // server prints.
        std::vector<std::string> words{cli, "--dir", dir.path(), "serve", code, "--port", "0"};
        std::vector<char*> argv;
        // argv holds pointers into the strings of words, so words must be complete before this
        // loop and must not change until the spawn is done.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The test has closed its own writing end by now. If the server ends early, read()
        // therefore returns 0 and the check below fails at once instead of waiting.
        std::string printed;
        // Two full lines are needed, one for the players and one for the director, and they may
        // arrive in pieces.
        while (std::count(printed.begin(), printed.end(), '\n') < 2) {
            pollfd wait{out[0], POLLIN, 0};
            ASSERT_GT(::poll(&wait, 1, 10000), 0) << "the server printed: " << printed;
            char chunk[512];
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            ASSERT_GT(n, 0) << printed;
            printed.append(chunk, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        std::istringstream lines(printed);
        std::getline(lines, playersLine);
        std::getline(lines, directorLine);
        // The address also has a colon after "http", so the last one is searched for. atoi() stops
        // at the slash behind the port.
        const auto colon = playersLine.rfind(':');
        port = std::atoi(playersLine.c_str() + colon + 1);
        key = directorLine.substr(directorLine.find("key=") + 4);
    }
    // Returns the exit status of the server, or -1 if none was running or a signal ended it.
    int stop() {
        // Lets TearDown() call this again after a test has stopped the server itself. It also
        // keeps kill() from being called with 0 or -1, which would signal a whole group of
        // processes.
        if (pid <= 0) return -1;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Marks the server as gone, since its process number may be used again once waitpid() has
        // collected it.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The table and its code are separate arguments, so that a test can send the code of another
    // table.
    std::string report(int table, const std::string& tableCode, const std::string& first,
                       const std::string& second) {
        return "table=" + std::to_string(table) + "&code=" + tableCode + "&first=" + first +
               "&second=" + second;
    }

    TempDir dir;
    std::string code;
    std::vector<std::string> codes;
    pid_t pid = -1;
    int port = 0;
    std::string playersLine, directorLine, key;
};

TEST_F(VenueServe, PrintsBothAddressesAndEndsCleanlyOnSigterm) {
    EXPECT_EQ(playersLine, "Players: http://127.0.0.1:" + std::to_string(port) + "/");
    // Searching backwards from position 0 finds the text only at the very start, so this checks
    // the beginning of the line and leaves the key open.
    EXPECT_EQ(directorLine.rfind(
                  "Director: http://127.0.0.1:" + std::to_string(port) + "/director?key=", 0),
              0u);
    EXPECT_GE(key.size(), 32u);
    // A status of 0 shows that the server handled the signal and left by itself. Had the signal
    // killed it, stop() would return -1.
    EXPECT_EQ(stop(), 0);
    // The lock went with the server: the tournament can be changed again.
    EXPECT_EQ(runCli(dir.path(), {"save", code}).status, 0);
    EXPECT_FALSE(Connection(port).open());

    // The start page shows the round clock once the round has one.
    ASSERT_EQ(runCli(dir.path(), {"clock", code, "start", "50"}).status, 0);
    // The port is read anew here, so the connection must be opened after this call.
    start();
    Connection c(port);
    const HttpAnswer page = c.get("/");
    EXPECT_NE(page.body.find("Round clock: "), std::string::npos) << page.body;
}

TEST_F(VenueServe, EveryPageCarriesTheSafetyHeadersAndAnUnchangedOneCostsA304) {
    // One connection serves the whole test. If the server closed it after a page, the next request
    // would fail.
    Connection c(port);
    ASSERT_TRUE(c.open());
    for (const std::string target :
         {"/", "/players", "/players?q=player+1", "/tables", "/standings", "/report"}) {
        const HttpAnswer page = c.get(target);
        ASSERT_EQ(page.status, 200) << target;
        EXPECT_FALSE(page.closed) << target << ": keep-alive";
        EXPECT_EQ(page.header("content-type"), "text/html; charset=utf-8") << target;
        EXPECT_EQ(page.header("x-content-type-options"), "nosniff") << target;
        EXPECT_NE(page.header("content-security-policy").find("script-src 'sha256-"),
                  std::string::npos)
            << target;
        EXPECT_EQ(page.header("content-security-policy").find("unsafe-inline"), std::string::npos);
        EXPECT_NE(page.body.find("Venue Open"), std::string::npos) << target;
        const std::string etag = page.header("etag");
        // The report page is checked for its headers and title only, not for an entity tag.
        if (target == "/report") continue;
        ASSERT_FALSE(etag.empty()) << target;
        // Sending the tag back asks whether the page has changed. The answer must be 304 without a
        // body.
        const HttpAnswer again = c.get(target, "If-None-Match: " + etag + "\r\n");
        EXPECT_EQ(again.status, 304) << target;
        EXPECT_TRUE(again.body.empty());
        const HttpAnswer head = c.get(target, "", "HEAD");
        EXPECT_EQ(head.status, 200) << target;
        EXPECT_EQ(head.header("etag"), etag) << target;
    }
    // The search finds a player's table; every text is escaped.
    const HttpAnswer found = c.get("/players?q=player+12");
    EXPECT_NE(found.body.find("Player 12"), std::string::npos);
    EXPECT_EQ(found.body.find("Player 13"), found.body.find("Player 12") == std::string::npos
                                                ? std::string::npos
                                                : found.body.find("Player 13"));
    const HttpAnswer all = c.get("/players");
    EXPECT_NE(all.body.find("&lt;b&gt;&amp;&#39;Q"), std::string::npos);
    EXPECT_EQ(all.body.find("<b>&'Q"), std::string::npos);
    EXPECT_LT(found.body.size(), all.body.size());

    EXPECT_EQ(c.get("/director").status, 403);
    // This key has the right length and characters from the real one, but is shifted by one place,
    // so a check of the length alone would let it through.
    EXPECT_EQ(c.get("/director?key=" + key.substr(1) + "x").status, 403);
    const HttpAnswer director = c.get("/director?key=" + key);
    EXPECT_EQ(director.status, 200);
    EXPECT_EQ(director.header("cache-control"), "no-store");
    EXPECT_EQ(director.header("referrer-policy"), "no-referrer");
    EXPECT_NE(director.body.find(codes[0]), std::string::npos);
    // The path names a real file of the tournament folder, which must not be served.
    EXPECT_EQ(c.get("/../" + code + "fast.dat").status, 404);
}

TEST_F(VenueServe, ReportsAreKeptBeforeTheAnswerAndAcceptedOnlyByTheDirector) {
    Connection c(port);
    // The cases build on each other and must stay in this order. The first report is kept, the
    // same one again adds no line, and the opposite result turns both into a conflict.
    struct Case {
        int table;
        // Counted from 1 like the tables, so the code itself is codes[codeOf - 1].
        int codeOf;  // the table whose code is sent
        const char* first;
        const char* second;
        int status;
        const char* reported;  // `quorvane-cli reported` afterwards
    } cases[] = {
        {1, 1, "6", "3", 200, "1\t6\t3\treported\n"},
        {1, 1, "6", "3", 200, "1\t6\t3\treported\n"},  // the same report again
        {1, 1, "3", "6", 409, "1\t6\t3\tconflict\n1\t3\t6\tconflict\n"},
    };
    for (const Case& k : cases) {
        const HttpAnswer answer =
            c.post("/report", report(k.table, codes[k.codeOf - 1], k.first, k.second));
        EXPECT_EQ(answer.status, k.status)
            << k.table << " " << k.first << "-" << k.second << ": " << answer.body;
        // Written before the answer: another program reads it at once.
        EXPECT_EQ(runCli(dir.path(), {"reported", code}).out, k.reported);
    }
    // A wrong code is refused, and the device waits before its next report.
    EXPECT_EQ(c.post("/report", report(2, codes[2], "6", "3")).status, 403);
    // The code is now the right one, but the request follows too soon and gets a 429.
    const HttpAnswer waiting = c.post("/report", report(2, codes[1], "6", "3"));
    EXPECT_EQ(waiting.status, 429);
    EXPECT_FALSE(waiting.header("retry-after").empty());
    // A little over a second is enough for the wait to pass. The next report gives 6-0 where the
    // delayed one gave 6-3, and the acceptance below records 6-0 without a conflict, so the
    // delayed one was not kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(c.post("/report", report(2, codes[1], "6", "0")).status, 200);

    // While the server holds the tournament, the command line cannot accept.
    const CliResult refused = runCli(dir.path(), {"accept", code, "all"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("another"), std::string::npos) << refused.err;

    // The director enters table 3 by hand; a report for it is then refused.
    HttpAnswer entered = c.post("/director/result", "key=" + key + "&table=3&first=0&second=6");
    EXPECT_EQ(entered.status, 200);
    EXPECT_NE(entered.body.find("Table 3: 0-6 recorded"), std::string::npos) << entered.body;
    // The code is right for table 3, so the 409 comes from the result the director has entered.
    EXPECT_EQ(c.post("/report", report(3, codes[2], "6", "3")).status, 409);

    // Accepting all records table 2 and leaves the conflict of table 1.
    EXPECT_EQ(c.post("/director/accept", "key=wrong&table=all").status, 403);
    const HttpAnswer accepted = c.post("/director/accept", "key=" + key + "&table=all");
    EXPECT_EQ(accepted.status, 200);
    EXPECT_NE(accepted.body.find("Table 2: 6-0 recorded"), std::string::npos) << accepted.body;
    EXPECT_NE(accepted.body.find("Table 1: the reports differ"), std::string::npos);
    // The command line can accept again only after this. Table 1 is then refused because of its
    // two differing reports, no longer because the server holds the tournament.
    EXPECT_EQ(stop(), 0);
    EXPECT_EQ(runCli(dir.path(), {"reported", code}).out, "1\t6\t3\tconflict\n1\t3\t6\tconflict\n");
    EXPECT_EQ(runCli(dir.path(), {"accept", code, "1"}).status, 1);
    // The search looks for a line that starts with table 2. Its absence shows that the accepted
    // result was recorded.
    EXPECT_EQ(runCli(dir.path(), {"show", code, "outstanding"}).out.find("\n2\t"),
              std::string::npos);
}

TEST_F(VenueServe, TheDirectorsPageEntersResultsAndDrawsTheNextRoundWithNewCodes) {
    Connection c(port);
    // A round still being played is drawn again only when the director ticks it.
    HttpAnswer early = c.post("/director/draw", "key=" + key);
    EXPECT_EQ(early.status, 409);
    EXPECT_NE(early.body.find("Please confirm a NEW DRAW of round 1"), std::string::npos);
    for (int table = 1; table <= 8; ++table) {
        const HttpAnswer entered =
            c.post("/director/result",
                   "key=" + key + "&table=" + std::to_string(table) + "&first=6&second=3");
        ASSERT_EQ(entered.status, 200) << table;
    }
    // The score 7 has no second score beside it. The table already has a result, and the 422 is
    // for the input itself.
    const HttpAnswer refused = c.post("/director/result", "key=" + key + "&table=1&first=7");
    EXPECT_EQ(refused.status, 422);
    // The same request as the first one. With 8 results entered it goes through without a
    // confirmation.
    const HttpAnswer drawn = c.post("/director/draw", "key=" + key);
    EXPECT_EQ(drawn.status, 200);
    EXPECT_NE(drawn.body.find("finished."), std::string::npos) << drawn.body;
    EXPECT_NE(c.get("/tables").body.find("Round 2 of"), std::string::npos);
    // Round 1's codes report nothing in round 2.
    EXPECT_EQ(c.post("/report", report(1, codes[0], "6", "3")).status, 403);
    EXPECT_EQ(stop(), 0);
    std::istringstream lines(runCli(dir.path(), {"show", code, "codes"}).out);
    std::string line;
    int fresh = 0;
    while (std::getline(lines, line)) {
        const std::string newCode = line.substr(line.find('\t') + 1);
        // None of the codes of round 1 may come back in round 2, at any table.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), newCode), 0) << newCode;
        ++fresh;
    }
    // Without this count the loop would also pass if the command printed nothing.
    EXPECT_EQ(fresh, 8);
}

TEST_F(VenueServe, RequestsBeyondTheLimitsAreRefusedAndTheConnectionClosed) {
    // Each request breaks one limit or rule and is sent as raw text, because get() and post()
    // would build a valid one.
    struct Case {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"oversize head", "GET / HTTP/1.1\r\nX-Fill: " + std::string(5000, 'a') + "\r\n\r\n", 431},
        {"too many headers",
         [] {
             std::string r = "GET / HTTP/1.1\r\n";
             for (int i = 0; i < 40; ++i) r += "X-H" + std::to_string(i) + ": 1\r\n";
             return r + "\r\n";
         }(),
         431},
        {"oversize body",
         "POST /report HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 100000\r\n\r\n",
         413},
        {"other method", "DELETE / HTTP/1.1\r\n\r\n", 405},
        {"unknown method", "BREW / HTTP/1.1\r\n\r\n", 405},
        {"other version", "GET / HTTP/2.0\r\n\r\n", 505},
        {"not a request line", "hello\r\n\r\n", 400},
        {"chunked body",
         "POST /report HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 501},
        {"post without length", "POST /report HTTP/1.1\r\n\r\n", 411},
        {"not a path", "GET http://elsewhere/ HTTP/1.1\r\n\r\n", 400},
    };
    for (const Case& k : cases) {
        // Each case needs its own connection, since the server closes it after the refusal.
        Connection c(port);
        c.sendRaw(k.request);
        // The server may answer before it has read the whole request. sendRaw() then simply stops,
        // and the refusal is read here.
        const HttpAnswer answer = c.receive();
        EXPECT_EQ(answer.status, k.status) << k.what;
        EXPECT_TRUE(answer.closed) << k.what;
    }
    Connection c(port);
    // Unlike the cases above, this request is well formed, so the connection stays open and the
    // next line uses it again. That also shows the server still runs after the refusals.
    EXPECT_EQ(c.post("/report", "table=1").status, 403);  // no code: refused, not a crash
    EXPECT_EQ(c.get("/").status, 200);
}

}  // namespace
}  // namespace quorvane::test
