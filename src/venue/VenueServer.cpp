/*
 * Serves the tournament to browsers on the venue network and takes reported results and the
 * director's commands from them. VenueListener gives each connection a ConnectionGuard, which
 * checks the bytes before the HTTP library parses them; handleRequest then gets an Answer from
 * page or post, and send writes it. The pages for players are cached under a hash of the
 * tournament state, while commands work directly on the shared Tournament. Messages that the
 * session code would show in a box are collected in m_dialogs and put on the director's page.
 * start must succeed before the addresses mean anything.
 */
#include "venue/VenueServer.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QList>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <cctype>
#include <map>

#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/SystemRandom.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "reports/MatchProgram.h"
#include "reports/Published.h"
#include "reports/StandingsReport.h"
#include "results/Results.h"
#include "session/DrawCommand.h"
#include "session/MenuGuard.h"
#include "session/Publishing.h"
#include "session/ResultEntry.h"
#include "store/ReportedResults.h"
#include "store/RoundClock.h"
#include "store/TournamentStore.h"
#include "venue/RequestLimits.h"

namespace quorvane::venue {

namespace {

// The characters I, O, l, 0 and 1, which are easily mistaken for one another, are left out.
constexpr std::string_view KeyAlphabet =
    "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
constexpr std::size_t KeyLength = 32;
// In bytes, after decoding; longer search texts are cut.
constexpr std::size_t MaxQueryLength = 64;

// Used both for answers and for refusals by the guard. A status missing here is sent with the text
// "Error", so a new status needs its own case.
const char* statusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 415:
            return "Unsupported Media Type";
        case 417:
            return "Expectation Failed";
        case 422:
            return "Unprocessable Content";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

// Gives a Content-Security-Policy source for one inline script or style. The browser hashes the
// text it finds on the page, so that text must equal this one byte for byte or it is blocked.
QByteArray sha256Source(std::string_view text) {
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(text.data(), static_cast<qsizetype>(text.size())), QCryptographicHash::Sha256);
    return "'sha256-" + digest.toBase64() + "'";
}

// Folds each byte in by xor and multiplication modulo 2 to the 64th, so the order of the bytes
// counts. It serves to notice changes, for ETags and the page cache, and not to keep anything
// secret.
std::uint64_t fingerprint(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char ch : text) {
        hash ^= ch;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The address a request came from, IPv4 addresses without their IPv6 wrapping.
std::string peerText(const QHostAddress& address) {
    // toIPv4Address also accepts an IPv4 address wrapped in IPv6, so one device gives the same
    // text in either form.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return (isV4 ? QHostAddress(v4) : address).toString().toStdString();
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// The text is escaped here, so callers pass it plain; the class name is written as it stands.
std::string paragraph(const std::string& text, const char* cssClass = nullptr) {
    std::string out = cssClass ? std::string("<p class=\"") + cssClass + "\">" : "<p>";
    return out + htmlEscape(text) + "</p>\n";
}

std::string hidden(const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" +
           htmlEscape(value) + "\">";
}

// The fields of a form sent as application/x-www-form-urlencoded.
QUrlQuery formFields(const QByteArray& body) {
    QByteArray plain = body;
    // QUrlQuery leaves '+' alone, so it becomes a blank before parsing. A plus that was typed
    // arrives as %2B and is decoded later, in field: "a%2Bb+c" ends as "a+b c".
    plain.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(plain));
}

// A missing field gives an empty text. The limit counts bytes after decoding, and what is beyond
// it is dropped without an error.
std::string field(const QUrlQuery& fields, const char* name, std::size_t limit = 16) {
    std::string value =
        fields.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded).toStdString();
    if (value.size() > limit) value.resize(limit);
    return value;
}

// Holds one accepted connection to the limits: the request scanner sees each byte before the
// HTTP library does, and the timers end a slow request and an idle connection.
class ConnectionGuard : public QObject {
public:
    // The guard is a child of its socket, so it is deleted with it, and send can find it among the
    // socket's children.
    explicit ConnectionGuard(QTcpSocket* socket) : QObject(socket), m_socket(socket) {
        m_request.setSingleShot(true);
        m_request.setInterval(RequestSeconds * 1000);
        m_idle.setSingleShot(true);
        m_idle.setInterval(IdleSeconds * 1000);
        connect(&m_request, &QTimer::timeout, this, [this] { refuse(408, "Request timeout"); });
        connect(&m_idle, &QTimer::timeout, this, [this] {
            // In the middle of a request the idle timer does nothing; the request timer is the one
            // that ends it.
            if (!m_scanner.inRequest()) m_socket->disconnectFromHost();
        });
        // Qt calls slots in the order they were connected. The guard connects before the socket is
        // handed on, so it sees the bytes ahead of the HTTP library.
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::arrived);
        m_idle.start();
    }

    bool keepAlive() const { return m_scanner.keepAlive(); }
    // Restarts the idle time, so it counts from the answer and not from the request.
    void answered() { m_idle.start(); }

private:
    void arrived() {
        if (m_refused) {
            // Bytes that still arrive after a refusal are thrown away.
            m_socket->readAll();
            return;
        }
        // peek leaves the bytes in place for the HTTP library. That library has to take them
        // before the next signal, since whatever remained would be scanned a second time.
        const QByteArray fresh = m_socket->peek(m_socket->bytesAvailable());
        const RequestScanner::Verdict verdict =
            m_scanner.feed(std::string_view(fresh.constData(), fresh.size()));
        if (verdict.status != 0) {
            refuse(verdict.status, verdict.reason);
            return;
        }
        // Started once per request and not restarted by later bytes, so sending one byte at a time
        // does not stretch the 10 seconds.
        if (m_scanner.inRequest() && !m_request.isActive()) m_request.start();
        if (!m_scanner.inRequest()) m_request.stop();
        m_idle.start();
    }

    void refuse(int status, const std::string& reason) {
        // Only the first refusal is written, whether it comes from the scanner or the timer.
        if (m_refused) return;
        m_refused = true;
        m_request.stop();
        m_idle.stop();
        // What is left unread is dropped, so the HTTP library never parses it.
        m_socket->readAll();
        // The reason is the whole body: "Request timeout" and its line feed give a Content-Length
        // of 16.
        const std::string body = reason + "\n";
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) +
                           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                           std::to_string(body.size()) +
                           "\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";
        m_socket->write(QByteArray::fromStdString(head + body));
        // Closes only after the bytes written above have gone out, unlike abort.
        m_socket->disconnectFromHost();
    }

    QTcpSocket* m_socket;
    RequestScanner m_scanner;
    QTimer m_request;
    QTimer m_idle;
    bool m_refused = false;
};

}  // namespace

// --- The listener ---------------------------------------------------------------------------

void VenueListener::incomingConnection(qintptr handle) {
    auto* socket = new QTcpSocket(this);
    // The socket takes over the handle before the limit is checked, so that abort below can close
    // the connection.
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    if (m_connections >= MaxConnections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Counted until the socket object is destroyed, which can be later than the disconnect.
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
    // Must be made before addPendingConnection, or the HTTP library would connect to readyRead
    // first and read bytes that were not checked. The socket owns it.
    new ConnectionGuard(socket);
    addPendingConnection(socket);
}

void VenueListener::closeAll() {
    // These are the sockets still owned by the listener. abort drops them at once, without waiting
    // for unsent bytes.
    for (QTcpSocket* socket : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        socket->abort();
    }
    // Sockets the HTTP library took over are found by their guards.
    if (parent()) {
        // Searches everything below the server, at any depth.
        for (QTcpSocket* socket : parent()->findChildren<QTcpSocket*>()) socket->abort();
    }
}

// --- The server -----------------------------------------------------------------------------

struct VenueServer::Answer {
    // The short answers are written as Answer{status, body, type}, so these three fields must stay
    // first and in this order.
    int status = 200;
    std::string body;
    QByteArray type = "text/html; charset=utf-8";
    bool cacheable = false;  // answered with an ETag, and 304 when it did not change
    bool noStore = false;    // never kept by the browser (the director's page)
    // In seconds; the Retry-After header is sent only when this is above 0.
    int retryAfter = 0;
};

// The server works with its own Services: the same files, clock, random source and folders, but
// with m_dialogs in place of the program's dialogs. A message from the session code is thus
// collected and no box opens. The director's key is drawn here, so it stays the same through stop
// and start and changes with a new server object.
VenueServer::VenueServer(Tournament& tournament, Services& services, QObject* parent)
    : QAbstractHttpServer(parent),
      m_tournament(tournament),
      m_services{services.fs,     m_dialogs,        services.clock,
                 services.random, services.workDir, services.driveA},
      m_key(systemRandomText(KeyLength, KeyAlphabet)) {
    m_services.tournamentStaysOpen = services.tournamentStaysOpen;
    // What a save publishes is published again after the server's own saves; a failure of it
    // is told on the director's page, never in a box that would hold up the answers.
    m_services.afterSave = [this] { PublishAfterSave(m_tournament, m_services); };
    // Everything is forbidden except what is listed. Scripts and styles are allowed by the hash of
    // their text, so another inline script on a page would not run until its hash is added here.
    m_policy = "default-src 'none'; script-src " + sha256Source(pageFilterScript()) + " " +
               sha256Source(pageRefreshScript()) + "; style-src " + sha256Source(pageStyle()) +
               "; connect-src 'self'; img-src 'self'; form-action 'self'; base-uri 'none'; "
               "frame-ancestors 'none'";
    m_listener = new VenueListener(this);
}

VenueServer::~VenueServer() { stop(); }

bool VenueServer::start(const QString& address, quint16 port, QString* error) {
    // A running server is stopped first, so after a failed start nothing is listening, even if it
    // was before.
    stop();
    // Without an address, only this computer can reach the server.
    QHostAddress host(address.isEmpty() ? QStringLiteral("127.0.0.1") : address);
    if (host.isNull()) {
        if (error) *error = QStringLiteral("%1 is not an IP address").arg(address);
        return false;
    }
    if (!m_listener->listen(host, port)) {
        if (error) *error = m_listener->errorString();
        return false;
    }
    // Stored only once listening has succeeded; address and both page addresses are built from it.
    m_address = host;
    // The HTTP library takes the listener once, when it first listens.
    if (!m_bound) {
        bind(m_listener);
        m_bound = true;
    }
    // A round drawn before codes were kept, or whose file could not be read, gets them now.
    if (IssueMissingReportCodes(m_tournament)) {
        SaveReportedResults(m_tournament, m_services);
        // Messages from this save are dropped, so they do not turn up under a later command of the
        // director.
        m_dialogs.clearShown();
        emit tournamentChanged();
    }
    emit runningChanged();
    return true;
}

void VenueServer::stop() {
    if (!m_listener) return;
    const bool wasRunning = m_listener->isListening();
    // Closed to new connections first, so none can slip in while closeAll ends the existing ones.
    m_listener->close();
    m_listener->closeAll();
    // Stopping a server that was not listening gives no signal; start relies on this when it calls
    // stop.
    if (wasRunning) emit runningChanged();
}

bool VenueServer::running() const { return m_listener && m_listener->isListening(); }
// The port really in use, which matters when start was given 0 and the system chose one.
quint16 VenueServer::port() const { return running() ? m_listener->serverPort() : 0; }
QString VenueServer::address() const { return m_address.toString(); }

QString VenueServer::playersUrl() const {
    // An IPv6 address needs brackets, since its own colons would run into the one before the port.
    const QString host = m_address.protocol() == QAbstractSocket::IPv6Protocol
                             ? "[" + m_address.toString() + "]"
                             : m_address.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(port());
}

QString VenueServer::directorUrl() const {
    // The key travels in the query here; the forms on the director's page send it on as a hidden
    // field.
    return playersUrl() + "director?key=" + QString::fromStdString(m_key);
}

// Compares every character of the key even after a mismatch, so the time taken does not tell how
// much of a guess was right. A wrong length counts as a difference from the start; otherwise the
// right key with one character added would match.
bool VenueServer::keyMatches(const QString& typed) const {
    const std::string key = typed.toStdString();
    unsigned difference = key.size() == m_key.size() ? 0u : 1u;
    for (std::size_t i = 0; i < m_key.size(); ++i) {
        difference |= static_cast<unsigned>((i < key.size() ? key[i] : '\0') ^ m_key[i]);
    }
    return difference == 0;
}

void VenueServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    send(request, socket, Answer{404, "Not found\n", "text/plain; charset=utf-8"});
}

// Returns true in every branch, because send has then already written the answer.
bool VenueServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    using Method = QHttpServerRequest::Method;
    switch (request.method()) {
        case Method::Get:
        case Method::Head:
            // HEAD is worked out just like GET; send leaves the body out.
            send(request, socket, page(request));
            return true;
        case Method::Post:
            send(request, socket, post(request));
            return true;
        default:
            send(request, socket, Answer{405, "Method not allowed\n", "text/plain; charset=utf-8"});
            return true;
    }
}

namespace {

// The pages' common links and facts.
LivePage livePage(int refresh = 30) {
    LivePage live;
    live.links = {{"Start", "/"},
                  {"Players", "/players"},
                  {"Tables", "/tables"},
                  {"Standings", "/standings"},
                  {"Report result", "/report"}};
    live.refreshSeconds = refresh;
    return live;
}

PageFacts pageFacts(const Tournament& t, const std::string& report) {
    PageFacts facts;
    facts.tournament = t.setup.name;
    facts.code = asciiUpper(t.code);
    facts.report = report;
    facts.round = pageRoundFacts(t);
    return facts;
}

}  // namespace

// Hashes the tournament data that the cached pages are made from. When a page starts to show
// something else, that must be mixed in here too, or browsers keep getting the old page until
// another value changes. The time of day is left out, since it would make every state a new one.
std::uint64_t VenueServer::pageState() const {
    const Tournament& t = m_tournament;
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    auto mixText = [&](const std::string& text) {
        // The length goes in before the text, so that "ab" followed by "c" differs from "a"
        // followed by "bc".
        mix(text.size());
        for (unsigned char ch : text) {
            hash ^= ch;
            hash *= 1099511628211ull;
        }
    };
    mix(t.session.tournamentLoaded ? 1 : 0);
    mixText(t.setup.name);
    mix(static_cast<std::uint64_t>(t.setup.rounds));
    mix(static_cast<std::uint64_t>(t.roundState.currentRound));
    mix(static_cast<std::uint64_t>(t.roundState.roundsCompleted));
    for (const PlayerRecord& p : t.players) {
        mixText(p.name);
        mix(static_cast<std::uint64_t>(p.dropOutRound));
    }
    const int round = t.roundState.currentRound;
    for (int table = 1; table <= t.tableCount(); ++table) {
        // Covers the items from TableNumber to ResultB, so a new pairing as well as a new result
        // changes the state.
        for (int item = TableNumber; item <= ResultB; ++item) {
            mix(static_cast<std::uint64_t>(t.matchTable.get(round, item, table)));
        }
    }
    for (int p = 1; p <= t.playerRecordCount(); ++p) {
        mix(static_cast<std::uint64_t>(t.scoreSheet.get(round, Points, p)));
    }
    for (int rank = 1; rank <= t.standings.size(); ++rank) {
        const Standing& s = t.standings.at(rank);
        // Points fill the upper 32 bits and resistance the lower. The cast to 32 bits keeps a
        // negative resistance from spreading into the points.
        mix(static_cast<std::uint64_t>(s.points) << 32 ^ static_cast<std::uint32_t>(s.resistance));
        mix(static_cast<std::uint64_t>(s.playerNumber));
    }
    return hash;
}

// Keeps one grid per name and makes it again when the state has changed. The reference points into
// m_grids, so a caller that wants to alter the grid needs its own copy.
const Grid& VenueServer::stateGrid(const std::string& name, std::uint64_t state,
                                   Grid (*make)(const Tournament&, int, const DateTime&)) {
    auto& [made, grid] = m_grids[name];
    // The check for empty cells also covers the first use of a name, whose entry starts out empty.
    if (made != state || grid.cells.empty()) {
        const int round = m_tournament.roundState.currentRound;
        // Only the standings are made before the first round. The check belongs here because
        // gridPage asks the menu guard after its grid argument has been worked out.
        grid = round > 0 || name == "standings" ? make(m_tournament, round, m_services.clock.now())
                                                : Grid{};
        made = state;
    }
    return grid;
}

// Empty when there is no round clock; the start page then leaves the line out.
std::string VenueServer::roundClockLine() {
    const RoundClock clock = CurrentRoundClock(m_tournament, m_services);
    if (!clock.exists()) return {};
    return "Round clock: " + clockText(clock, m_services.clock.reading());
}

VenueServer::Answer VenueServer::page(const QHttpServerRequest& request) {
    const std::string path = request.url().path().toStdString();
    if (path == "/" || path == "/players" || path == "/tables" || path == "/standings") {
        std::uint64_t state = pageState();
        // Only the start page shows the clock, so only its state changes with the clock text; the
        // other pages stay cached while the clock runs.
        if (path == "/") state ^= fingerprint(roundClockLine());
        const std::string target =
            path + "?" + request.url().query(QUrl::FullyEncoded).left(256).toStdString();
        // The query is part of the key because /players filters by it. The entry counts only if it
        // was made for the present state; an older one is overwritten below.
        auto cached = m_pages.find(target);
        if (cached != m_pages.end() && cached->second.first == state) {
            Answer answer;
            answer.cacheable = true;
            answer.body = cached->second.second;
            return answer;
        }
        Answer answer = makePage(request, state);
        if (answer.status == 200) {
            // Each new search text adds an entry, so the cache is emptied at 4096 to bound its
            // memory.
            if (m_pages.size() >= 4096) m_pages.clear();
            m_pages[target] = {state, answer.body};
        }
        return answer;
    }
    // The report and director pages are made afresh for each request. They use no stored grid, so
    // the state can be 0.
    return makePage(request, 0);
}

VenueServer::Answer VenueServer::makePage(const QHttpServerRequest& request, std::uint64_t state) {
    const Tournament& t = m_tournament;
    const std::string path = request.url().path().toStdString();
    const int round = t.roundState.currentRound;
    Answer answer;
    answer.cacheable = true;

    // Takes the grid by value, because the search below removes rows and the stored grid must stay
    // whole.
    auto gridPage = [&](const char* guardItem, const char* title, Grid grid,
                        const std::string& search) {
        PageFacts facts = pageFacts(t, title);
        LivePage live = livePage();
        // A refusal by the menu guard becomes an ordinary page with status 200 that gives the
        // reason.
        if (auto refusal = menuGuard(guardItem, t)) {
            return contentHtml(facts, title, live, paragraph(*refusal));
        }
        // /players gets its search field even when nothing has been searched for.
        if (!search.empty() || path == "/players") {
            live.searchAction = "/players";
            live.query = search;
            const std::string needle = lowerAscii(search);
            if (!needle.empty() && grid.cells.size() > 1) {
                // The first row holds the headings and is kept whatever the search.
                std::vector<std::vector<std::string>> kept{grid.cells.front()};
                for (std::size_t r = 1; r < grid.cells.size(); ++r) {
                    for (const std::string& cell : grid.cells[r]) {
                        // A match in any cell keeps the row, and part of a cell is enough: "12"
                        // also finds 112. The break keeps a row with two matches from being added
                        // twice.
                        if (lowerAscii(cell).find(needle) != std::string::npos) {
                            kept.push_back(grid.cells[r]);
                            break;
                        }
                    }
                }
                grid.cells = std::move(kept);
            }
        }
        return gridHtml(grid, facts, live);
    };

    if (path == "/") {
        std::string content = "<ul>\n";
        for (const auto& [title, href] : std::vector<std::pair<std::string, std::string>>{
                 {"Find your table: search your name", "/players"},
                 {"Tables of the round", "/tables"},
                 {"Standings", "/standings"},
                 {"Report the result of your table", "/report"}}) {
            content +=
                "<li><a href=\"" + htmlEscape(href) + "\">" + htmlEscape(title) + "</a></li>\n";
        }
        content += "</ul>\n";
        if (const std::string clock = roundClockLine(); !clock.empty()) {
            content = paragraph(clock, "reply") + content;
        }
        LivePage live = livePage();
        // The start page lists its links in the content, so the common ones are removed.
        live.links.clear();
        answer.body = contentHtml(pageFacts(t, ""), t.setup.name, live, content);
    } else if (path == "/players") {
        // A form sends the blanks of the search text as '+'.
        QString query = request.url().query(QUrl::FullyEncoded);
        query.replace('+', QStringLiteral("%20"));
        std::string q = QUrlQuery(query).queryItemValue("q", QUrl::FullyDecoded).toStdString();
        if (q.size() > MaxQueryLength) q.resize(MaxQueryLength);
        const std::string title = "Match program by player, round " + std::to_string(round);
        answer.body = gridPage("vis_program2", title.c_str(),
                               stateGrid("players", state, &MatchProgramByPlayerGrid), q);
    } else if (path == "/tables") {
        const std::string title = "Match program by table, round " + std::to_string(round);
        answer.body = gridPage("vis_program1", title.c_str(),
                               stateGrid("tables", state, &MatchProgramByTableGrid), "");
    } else if (path == "/standings") {
        answer.body =
            gridPage("vis_stilling", "Standings",
                     stateGrid("standings", state,
                               [](const Tournament& tournament, int, const DateTime& moment) {
                                   return StandingsGrid(tournament, moment);
                               }),
                     "");
    } else if (path == "/report") {
        std::string content =
            "<form method=\"post\" action=\"/report\">\n"
            "<p><label>Table <input name=\"table\" inputmode=\"numeric\" size=\"4\" "
            "maxlength=\"4\" autocomplete=\"off\" required></label></p>\n"
            "<p><label>Code on the result slip <input name=\"code\" size=\"8\" maxlength=\"8\" "
            "autocapitalize=\"characters\" autocomplete=\"off\" required></label></p>\n"
            "<p><label>First player <input name=\"first\" inputmode=\"numeric\" size=\"2\" "
            "maxlength=\"1\" autocomplete=\"off\" required></label> - "
            "<label>Second player <input name=\"second\" inputmode=\"numeric\" size=\"2\" "
            "maxlength=\"1\" autocomplete=\"off\" required></label></p>\n";
        content += paragraph(acceptedResultsText(t), "facts");
        content += "<p><button type=\"submit\">Report result</button></p>\n</form>\n";
        LivePage live = livePage(0);
        answer.body = contentHtml(pageFacts(t, "Report result"), "Report result", live, content);
    } else if (path == "/director") {
        // Checked before anything of the director's page is built.
        if (!keyMatches(request.query().queryItemValue("key", QUrl::FullyDecoded))) {
            return Answer{403, "Forbidden\n", "text/plain; charset=utf-8"};
        }
        return directorPage("");
    } else {
        return Answer{404, "Not found\n", "text/plain; charset=utf-8"};
    }
    return answer;
}

VenueServer::Answer VenueServer::post(const QHttpServerRequest& request) {
    const std::string path = request.url().path().toStdString();
    const QByteArray type = request.value("Content-Type").toLower();
    // Only the start is compared, in lower case, because a charset may follow the type.
    if (!type.startsWith("application/x-www-form-urlencoded")) {
        return Answer{415, "Send the form as application/x-www-form-urlencoded\n",
                      "text/plain; charset=utf-8"};
    }
    // The director's commands branch off before the report form is read; directorAction checks
    // their key.
    if (path.rfind("/director/", 0) == 0) return directorAction(path, request);
    if (path != "/report") return Answer{404, "Not found\n", "text/plain; charset=utf-8"};
    const QUrlQuery fields = formFields(request.body());
    ReportForm form{field(fields, "table"), field(fields, "code"), field(fields, "first"),
                    field(fields, "second")};
    // Noted before the report is received. The signal below is sent when the number of reports or
    // of completed rounds differs afterwards.
    const std::size_t reportsBefore = m_tournament.venue.reports.size();
    const int resultsBefore = m_tournament.roundState.roundsCompleted;
    const ReportReply reply =
        ReceiveReport(m_tournament, m_services, m_gate, form, peerText(request.remoteAddress()));
    // The player is shown only the text of the reply, so collected messages are dropped.
    m_dialogs.clearShown();
    if (m_tournament.venue.reports.size() != reportsBefore ||
        m_tournament.roundState.roundsCompleted != resultsBefore) {
        emit tournamentChanged();
    }
    std::string content = "<p class=\"reply\" id=\"reply\">" + htmlEscape(reply.text) + "</p>\n";
    content += "<p><a href=\"/report\">Report another result</a></p>\n";
    Answer answer;
    answer.status = reply.status;
    answer.retryAfter = reply.retryAfter;
    answer.noStore = true;
    answer.body = contentHtml(pageFacts(m_tournament, "Report result"), "Report result",
                              livePage(0), content);
    return answer;
}

// Builds the whole director's page, with the outcome of a command on top as the notice. Each
// command answers with this page, under its own status, so the lists on it already show the
// effect.
VenueServer::Answer VenueServer::directorPage(const std::string& notice, int status) {
    const Tournament& t = m_tournament;
    const int round = t.roundState.currentRound;
    std::string content;
    if (!notice.empty()) {
        std::string lines;
        std::size_t start = 0;
        // Each line becomes a paragraph and empty ones are skipped. For "A\nB" the first pass
        // takes "A" and moves start to 2, the second finds no line feed and takes the rest. A
        // start equal to the size is still valid for substr and gives an empty line.
        while (start <= notice.size()) {
            const std::size_t end = notice.find('\n', start);
            const std::string line = notice.substr(start, end - start);
            if (!line.empty()) lines += paragraph(line, "reply");
            if (end == std::string::npos) break;
            start = end + 1;
        }
        content += "<div id=\"notice\">" + lines + "</div>\n";
    }
    // Nothing remembers the director between requests, so each form has to carry the key.
    auto keyField = [&] { return hidden("key", m_key); };
    // Empty for a number that is not a player.
    auto nameOf = [&](int p) { return t.isPlayer(p) ? t.player(p).name : std::string(); };

    content += "<h2>Reported results</h2>\n";
    const std::vector<ReportedLine> lines = reportedLines(t);
    if (lines.empty()) {
        content += paragraph("No result is waiting.");
    } else {
        content +=
            "<div class=\"scroll\"><table id=\"reported\"><thead><tr><th>Table</th>"
            "<th>Players</th><th>Result</th><th>State</th><th>When</th><th>From</th><th></th>"
            "</tr></thead><tbody>\n";
        for (const ReportedLine& line : lines) {
            const int a = t.matchTable.get(round, PlayerA, line.table);
            const int b = t.matchTable.get(round, PlayerB, line.table);
            content += "<tr><td class=\"r\">" + std::to_string(line.table) + "</td><td>" +
                       htmlEscape(nameOf(a) + " - " + nameOf(b)) + "</td><td>" +
                       std::to_string(line.first) + "-" + std::to_string(line.second) +
                       "</td><td>" + reportStateName(line.state) + "</td><td>" +
                       htmlEscape(line.when) + "</td><td>" + htmlEscape(line.from) + "</td><td>";
            // A conflicting report gets no Accept button of its own.
            if (line.state != ReportState::Conflict) {
                content += "<form method=\"post\" action=\"/director/accept\">" + keyField() +
                           hidden("table", std::to_string(line.table)) +
                           "<button type=\"submit\">Accept</button></form>";
            }
            content += "</td></tr>\n";
        }
        content += "</tbody></table></div>\n";
        content += "<form method=\"post\" action=\"/director/accept\">" + keyField() +
                   hidden("table", "all") +
                   "<button type=\"submit\" id=\"accept-all\">Accept all</button></form>\n";
    }

    content +=
        "<h2>Enter a result</h2>\n<form method=\"post\" action=\"/director/result\">" + keyField() +
        "<label>Table <input name=\"table\" inputmode=\"numeric\" size=\"4\" "
        "maxlength=\"4\"></label> <label>Result <input name=\"first\" inputmode=\"numeric\" "
        "size=\"2\" maxlength=\"1\"> - <input name=\"second\" inputmode=\"numeric\" "
        "size=\"2\" maxlength=\"1\"></label> <button type=\"submit\">Enter</button></form>\n";
    content += paragraph(acceptedResultsText(t), "facts");

    content += "<h2>Draw</h2>\n<form method=\"post\" action=\"/director/draw\">" + keyField();
    // The current round is drawn but not complete, for example round 3 with 2 completed. Drawing
    // it again then needs the tick.
    if (round > t.roundState.roundsCompleted) {
        content += "<label><input type=\"checkbox\" name=\"confirm\" value=\"1\"> Draw round " +
                   std::to_string(round) + " again</label> ";
    }
    content += "<button type=\"submit\">Make Draw</button></form>\n";

    content += "<h2>Report codes</h2>\n";
    const Grid codes = reportCodesGrid(t);
    if (codes.cells.empty()) {
        content += paragraph("The tables of this round have no codes.");
    } else {
        content +=
            "<div class=\"scroll\"><table id=\"codes\"><thead><tr><th>Table</th><th>Code"
            "</th></tr></thead><tbody>\n";
        for (const auto& row : codes.cells) {
            content += "<tr><td class=\"r\">" + htmlEscape(row[0]) + "</td><td>" +
                       htmlEscape(row[1]) + "</td></tr>\n";
        }
        content += "</tbody></table></div>\n";
    }
    Answer answer;
    answer.status = status;
    // The page contains the key and the report codes, so the browser is told not to store it.
    answer.noStore = true;
    answer.body = contentHtml(pageFacts(t, "Director"), "Director", livePage(0), content);
    return answer;
}

VenueServer::Answer VenueServer::directorAction(const std::string& path,
                                                const QHttpServerRequest& request) {
    const QUrlQuery fields = formFields(request.body());
    // Comes before the path is looked at, so without the key no command runs and an unknown path
    // gives 403 as well.
    if (!keyMatches(fields.queryItemValue("key", QUrl::FullyDecoded))) {
        return Answer{403, "Forbidden\n", "text/plain; charset=utf-8"};
    }
    Tournament& t = m_tournament;
    // Starts with no messages, so the notice holds only those of this command.
    m_dialogs.clearShown();
    std::string notice;
    // Moves the collected messages into the notice and clears them, so a second call does not
    // repeat them.
    auto messages = [&] {
        for (const ShownBox& box : m_dialogs.shown()) {
            if (!box.text.empty()) notice += box.text + "\n";
        }
        m_dialogs.clearShown();
    };
    int status = 200;
    if (path == "/director/accept") {
        const std::string which = field(fields, "table");
        // Left without a value for "all"; AcceptReported then gets no table number.
        std::optional<int> table;
        if (which != "all") {
            table = parseInteger(which, 1, 32767);
            if (!table) return directorPage("The table must be a number or all.", 400);
        }
        const AcceptOutcome outcome = AcceptReported(t, m_services, table);
        for (const std::string& line : outcome.lines) notice += line + "\n";
        messages();
        // The page is still shown with what was accepted; the status tells that saving failed.
        if (!outcome.saved) status = 503;
    } else if (path == "/director/result") {
        // The same guard as for the menu command applies. This return and the ones for refused
        // input come before RecordResult, so they send no tournamentChanged.
        if (auto refusal = menuGuard("kamp_res", t)) return directorPage(*refusal, 409);
        ResultEntryFields entry;
        entry.table = field(fields, "table");
        entry.first = field(fields, "first");
        entry.second = field(fields, "second");
        const EnterDecision decision = decideEnter(t, entry);
        switch (decision.action) {
            case EnterDecision::DiscardRefusedPair:
            case EnterDecision::Refocus:
                // 422 means that the typed values were refused, 409 that the tournament does not
                // allow the entry.
                return directorPage(decision.reason, 422);
            case EnterDecision::InvalidSetup:
                return directorPage(invalidSetupText(t), 409);
            case EnterDecision::InvalidTable:
                return directorPage(InvalidTableText, 409);
            case EnterDecision::Record:
                break;
        }
        RecordResult(t, decision.round, decision.table, decision.first, decision.second);
        // Runs after RecordResult, so that the new result is part of the count and of what is
        // saved.
        const bool saved = RecountAndSave(t, m_services);
        notice += "Table " + std::to_string(decision.table) + ": " +
                  std::to_string(decision.first) + "-" + std::to_string(decision.second) +
                  (saved ? " recorded" : " not saved") + "\n";
        messages();
        if (!saved) status = 503;
    } else if (path == "/director/draw") {
        // The tick stands in for the Yes or No the program would ask for. It must be set before
        // TheDrawCommand runs.
        m_dialogs.setAnswerYes(field(fields, "confirm") == "1");
        const DrawCommandOutcome command = TheDrawCommand(t, m_services);
        // Taken back at once, so a later question is not answered Yes by an old tick.
        m_dialogs.setAnswerYes(false);
        if (command == DrawCommandOutcome::Cancelled) {
            for (const ShownBox& box : m_dialogs.shown()) notice += box.text + "\n";
            m_dialogs.clearShown();
            notice += "Nothing was drawn: tick \"Draw round " +
                      std::to_string(t.roundState.currentRound) + " again\" to draw it again.";
            return directorPage(notice, 409);
        }
        // Neither cancelled nor ready to draw. The messages tell why, and the windows are told to
        // refresh all the same.
        if (command != DrawCommandOutcome::OpenWindow) {
            messages();
            emit tournamentChanged();
            return directorPage(notice, 409);
        }
        messages();
        // Takes the place of the draw window: the lines it would show are collected as text and
        // put into the notice after a successful draw.
        TextDrawPanel panel;
        for (const std::string& line : drawGreetingLines()) panel.print(line);
        const DrawButtonOutcome drawn = PressDrawButton(t, m_services, panel);
        if (drawn == DrawButtonOutcome::Drawn) {
            for (const std::string& line : panel.lines()) notice += line + "\n";
        } else {
            // Failed means there was no draw and gives 409; any other outcome that is not Drawn
            // gives 503.
            status = drawn == DrawButtonOutcome::Failed ? 409 : 503;
            // A redraw may have cleared the round: the files follow memory, as at End.
            if (drawn == DrawButtonOutcome::Failed) SaveAtEnd(t, m_services);
        }
        messages();
    } else {
        return Answer{404, "Not found\n", "text/plain; charset=utf-8"};
    }
    // Reached also when saving failed, since the tournament in memory may have changed.
    emit tournamentChanged();
    return directorPage(notice, status);
}

void VenueServer::send(const QHttpServerRequest& request, QTcpSocket* socket,
                       const Answer& answer) {
    ConnectionGuard* guard = nullptr;
    for (QObject* child : socket->children()) {
        // ConnectionGuard has no Q_OBJECT, so qobject_cast cannot find it and dynamic_cast is
        // used.
        if ((guard = dynamic_cast<ConnectionGuard*>(child))) break;
    }
    // Without a guard the wish of the browser is unknown, and the connection is closed after the
    // answer.
    const bool keepAlive = guard ? guard->keepAlive() : false;
    int status = answer.status;
    std::string etag;
    if (answer.cacheable && status == 200) {
        // Sixteen hex digits, two quotes and the final zero take 19 of the 24 bytes.
        char text[24];
        std::snprintf(text, sizeof text, "\"%016llx\"",
                      static_cast<unsigned long long>(fingerprint(answer.body)));
        etag = text;
        const QByteArray match = request.value("If-None-Match");
        if (!match.isEmpty() &&
            (match.trimmed() == "*" || match.contains(QByteArray::fromStdString(etag)))) {
            status = 304;
        }
    }
    const bool withBody = status != 304 && request.method() != QHttpServerRequest::Method::Head;
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) + "\r\n";
    head += "Content-Type: " + answer.type.toStdString() + "\r\n";
    // HEAD gets the length that GET would have, though no body follows.
    if (status != 304) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    // no-cache lets the browser keep the page but makes it ask each time, which is what the ETag
    // and the 304 answer; no-store forbids keeping it.
    head += answer.noStore ? "Cache-Control: no-store\r\n" : "Cache-Control: no-cache\r\n";
    if (!etag.empty()) head += "ETag: " + etag + "\r\n";
    if (answer.retryAfter > 0) head += "Retry-After: " + std::to_string(answer.retryAfter) + "\r\n";
    head += "Content-Security-Policy: " + m_policy.toStdString() + "\r\n";
    head +=
        "X-Content-Type-Options: nosniff\r\nX-Frame-Options: DENY\r\n"
        "Referrer-Policy: no-referrer\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    QByteArray bytes = QByteArray::fromStdString(head);
    if (withBody) bytes += QByteArray::fromStdString(answer.body);
    socket->write(bytes);
    // Must follow the write, so that the idle time starts with the answer.
    if (guard) guard->answered();
    // Waits until the bytes written are sent, so the answer is not cut off.
    if (!keepAlive) socket->disconnectFromHost();
}

}  // namespace quorvane::venue
