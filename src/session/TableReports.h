#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Grid.h"

namespace quorvane {

// --- Results reported from the tables of the current round ---------------------------------
// A report never reaches the match table by itself: it is kept (saved before it is answered)
// until the director accepts it, which records it exactly as a typed result is recorded.

enum class ReportState {
    Reported,  // one report, or several of the same result from one address
    Agreed,    // the same result from two addresses
    Conflict   // two different results: the director decides
};
const char* reportStateName(ReportState state);

// One result reported for a table: the digits as the result window takes them.
struct ReportedLine {
    int table = 0;
    int first = 0;
    int second = 0;
    ReportState state = ReportState::Reported;
    std::string when;  // when it came first
    std::string from;  // the address it came from first
};

// One line per table and distinct result, in table order (a conflict gives two lines), for the
// reports that still stand (their table has no result and the players the code was made for).
std::vector<ReportedLine> reportedLines(const Tournament& tournament);

// The state of a table's reports; nullopt when it has none that stand.
std::optional<ReportState> tableReportState(const Tournament& tournament, int table);

// The codes of the current round's tables: one row a table, its number and its code (no
// heading row). Tables without a valid code are left out.
Grid reportCodesGrid(const Tournament& tournament);

// --- Limits on the reports of one address ---------------------------------------------------
// At most ReportsPerMinute reports a minute from an address; a wrong code (or a table that is
// not drawn) makes the address wait WrongCodeDelay before its next report is looked at, and
// WrongCodesToBlock wrong codes block it until the round has new codes.
class ReportGate {
public:
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr int ReportsPerMinute = 10;
    static constexpr int WrongCodesToBlock = 10;
    static constexpr std::chrono::seconds WrongCodeDelay{1};

    explicit ReportGate(Now now = {});

    // nullopt when the address may report now; otherwise the refusal (status and text) and,
    // for a wait, the seconds to wait.
    struct Refusal {
        int status = 429;
        std::string text;
        int retryAfter = 0;
    };
    std::optional<Refusal> admit(const std::string& address, const std::string& roundKey);
    void wrongCode(const std::string& address);

private:
    struct Address {
        std::string roundKey;
        int wrongCodes = 0;
        std::chrono::steady_clock::time_point waitUntil{};
        std::vector<std::chrono::steady_clock::time_point> recent;
    };
    Now m_now;
    std::map<std::string, Address> m_addresses;
};

// What a report form holds, as typed.
struct ReportForm {
    std::string table;
    std::string code;
    std::string first;
    std::string second;
};

// The answer to a report: the HTTP status (200 kept as reported or agreed, 4xx refused with the
// reason, 409 also when a conflicting report was kept), the text for the player, and for a wait
// the seconds to wait.
struct ReportReply {
    int status = 200;
    std::string text;
    int retryAfter = 0;
};

// Checks a report (the limits of the address, the table's code, the result window's checks and
// IsValidResult) and keeps it, saved before this returns. `from` is the address it came from.
// When the tournament records agreed results at once, an agreed one is recorded and saved as
// an accepted one.
ReportReply ReceiveReport(Tournament& tournament, Services& services, ReportGate& gate,
                          const ReportForm& form, const std::string& from);

// What accepting did: one line a table for the director, and whether the results were saved.
struct AcceptOutcome {
    std::vector<std::string> lines;
    int recorded = 0;
    bool saved = true;
};

// Records the reported result of the table (nullopt: of every table with reports) as the result
// window records a typed one, then saves the round once. A table whose reports conflict is
// skipped and named.
AcceptOutcome AcceptReported(Tournament& tournament, Services& services, std::optional<int> table);

}  // namespace quorvane
