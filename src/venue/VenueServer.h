#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "model/Tournament.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "reports/Grid.h"
#include "session/TableReports.h"

class QHttpServerRequest;
class QTcpSocket;

namespace quorvane::venue {

// The listening socket of the venue server: every connection it accepts is held to the limits
// of RequestLimits.h before the HTTP library reads a byte of it.
class VenueListener : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;
    // Closes every connection it accepted.
    void closeAll();
    int connectionCount() const { return m_connections; }

protected:
    void incomingConnection(qintptr handle) override;

private:
    int m_connections = 0;
};

// The venue web server: the pages of the open tournament for the players' phones, the report
// form and the director's page, answered in the event loop of the program that holds the
// tournament open (no threads). Pages: "/" (start), "/players" ("?q=" filters by name),
// "/tables", "/standings", "/report" (GET the form, POST a report), "/director?key=KEY" and its
// POST actions "/director/accept", "/director/result", "/director/draw".
class VenueServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    // The server changes the tournament through the session commands with `services`, whose
    // message boxes it answers itself and shows on the director's page.
    VenueServer(Tournament& tournament, Services& services, QObject* parent = nullptr);
    ~VenueServer() override;

    // Listens on the address (an IP address; empty: the loopback address) and port (0: any free
    // one). False with the reason when it cannot.
    bool start(const QString& address, quint16 port, QString* error = nullptr);
    // Stops listening and closes every connection.
    void stop();
    bool running() const;
    quint16 port() const;
    QString address() const;
    // "http://A:P/" and "http://A:P/director?key=KEY".
    QString playersUrl() const;
    QString directorUrl() const;
    const std::string& directorKey() const { return m_key; }

    // The Content-Security-Policy every answer carries.
    const QByteArray& contentSecurityPolicy() const { return m_policy; }

signals:
    // A report was kept, a result recorded or a round drawn through the server.
    void tournamentChanged();
    // The server started or stopped listening (the players' address comes or goes).
    void runningChanged();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Answer;
    Answer page(const QHttpServerRequest& request);
    Answer makePage(const QHttpServerRequest& request, std::uint64_t state);
    Answer post(const QHttpServerRequest& request);
    Answer directorPage(const std::string& notice, int status = 200);
    Answer directorAction(const std::string& path, const QHttpServerRequest& request);
    bool keyMatches(const QString& key) const;
    // A value that changes whenever anything the players' pages show changes.
    std::uint64_t pageState() const;
    // "Round clock: MM:SS" while the round being played has a clock, else empty.
    std::string roundClockLine();
    // The grid of a page for the present state, made once for it.
    const Grid& stateGrid(const std::string& name, std::uint64_t state,
                          Grid (*make)(const Tournament&, int, const DateTime&));
    void send(const QHttpServerRequest& request, QTcpSocket* socket, const Answer& answer);

    Tournament& m_tournament;
    ScriptedDialogs m_dialogs;
    Services m_services;
    ReportGate m_gate;
    std::string m_key;
    QByteArray m_policy;
    QPointer<VenueListener> m_listener;
    QHostAddress m_address;
    bool m_bound = false;
    // The players' pages made for a state (by address), and their grids (by page): a thousand
    // phones asking every few seconds get what was made for the first of them.
    std::map<std::string, std::pair<std::uint64_t, std::string>> m_pages;
    std::map<std::string, std::pair<std::uint64_t, Grid>> m_grids;
};

}  // namespace quorvane::venue
