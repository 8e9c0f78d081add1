/*
 * Takes match results reported from devices at the tables, holds them in the venue's report list
 * and turns them into recorded results. An incoming report passes the gate, the code check and the
 * scoring rules before it is stored and saved. Whether a table is reported, agreed or in conflict
 * is not stored but derived from the standing reports each time it is needed. Accepting walks the
 * tables, records those whose reports name a single result, and saves once at the end; an incoming
 * report that completes an agreement can trigger this itself.
 */
#include "session/TableReports.h"

#include <algorithm>
#include <cstdio>

#include "results/Results.h"
#include "session/ResultEntry.h"
#include "store/ReportedResults.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

// A table keeps at most this many reports; more add nothing the director needs.
constexpr std::size_t ReportsPerTable = 4;

// The remainder by 60 bounds the number, so the colon, the digits and the terminator fit into the
// eight bytes.
std::string momentText(const DateTime& moment) {
    char seconds[8];
    std::snprintf(seconds, sizeof seconds, ":%02d", moment.second % 60);
    return shortDate(moment) + " " + shortTime(moment) + seconds;
}

std::string resultText(int first, int second) {
    return std::to_string(first) + "-" + std::to_string(second);
}

// The pointers lead into t.venue.reports and hold only while that vector is unchanged; fetch them
// again after adding or removing a report.
std::vector<const TableReport*> standingReports(const Tournament& t, int table) {
    std::vector<const TableReport*> reports;
    for (const TableReport& report : t.venue.reports) {
        if (report.table == table && reportStands(t, report)) reports.push_back(&report);
    }
    return reports;
}

// The distinct results of the table's reports, each with how many addresses sent it.
struct DistinctResult {
    // The earliest report in list order with this result; its time and sender stand for the whole
    // group in the displayed lines.
    const TableReport* firstReport = nullptr;
    std::vector<std::string> addresses;
};
std::vector<DistinctResult> distinctResults(const std::vector<const TableReport*>& reports) {
    std::vector<DistinctResult> results;
    for (const TableReport* report : reports) {
        auto same = std::find_if(results.begin(), results.end(), [&](const DistinctResult& d) {
            return d.firstReport->first == report->first && d.firstReport->second == report->second;
        });
        // An address is added once per result, so a device that repeats itself cannot produce an
        // agreement alone.
        if (same == results.end()) {
            results.push_back({report, {report->from}});
        } else if (std::find(same->addresses.begin(), same->addresses.end(), report->from) ==
                   same->addresses.end()) {
            same->addresses.push_back(report->from);
        }
    }
    return results;
}

// Needs the grouped results, not the raw reports. 2-1 from two addresses is Agreed, 2-1 from one
// address is Reported, and 2-1 beside 1-2 is a Conflict however many addresses sent each. No
// reports give nullopt.
std::optional<ReportState> stateOf(const std::vector<DistinctResult>& results) {
    if (results.empty()) return std::nullopt;
    if (results.size() > 1) return ReportState::Conflict;
    return results.front().addresses.size() > 1 ? ReportState::Agreed : ReportState::Reported;
}

// The key of the round's codes: new codes (a new round or a redraw) give a new key.
std::string roundKey(const Tournament& t) {
    std::string key = std::to_string(t.venue.round);
    for (const ReportCode& code : t.venue.codes) key += code.code;
    return key;
}

// Only the typed text is normalised: blanks and hyphens are dropped and a-z become capitals, so
// "ab-12" matches a stored "AB12". The stored code is compared as it stands.
bool sameCode(std::string_view typed, std::string_view code) {
    std::string cleaned;
    for (char ch : typed) {
        if (ch == ' ' || ch == '-') continue;
        cleaned += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    // Every character is compared, so the time taken tells nothing about the code.
    unsigned difference = cleaned.size() == code.size() ? 0u : 1u;
    // The loop runs over the stored code's length, with a zero character standing in where the
    // typed text is shorter. A longer typed text already fails through the length check above.
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char typedChar = i < cleaned.size() ? cleaned[i] : '\0';
        difference |= static_cast<unsigned>(typedChar ^ code[i]);
    }
    return difference == 0;
}

}  // namespace

const char* reportStateName(ReportState state) {
    switch (state) {
        case ReportState::Reported:
            return "reported";
        case ReportState::Agreed:
            return "agreed";
        case ReportState::Conflict:
            return "conflict";
    }
    return "";
}

std::vector<ReportedLine> reportedLines(const Tournament& t) {
    std::vector<ReportedLine> lines;
    for (int table = 1; table <= t.tableCount(); ++table) {
        const std::vector<DistinctResult> results = distinctResults(standingReports(t, table));
        const std::optional<ReportState> state = stateOf(results);
        for (const DistinctResult& result : results) {
            // The state has a value here, because the loop body runs only when there is at least
            // one result. A table in conflict yields one line per differing result, all marked
            // Conflict.
            lines.push_back({table, result.firstReport->first, result.firstReport->second, *state,
                             result.firstReport->when, result.firstReport->from});
        }
    }
    return lines;
}

std::optional<ReportState> tableReportState(const Tournament& t, int table) {
    return stateOf(distinctResults(standingReports(t, table)));
}

Grid reportCodesGrid(const Tournament& t) {
    Grid grid;
    grid.caption = "Report codes";
    grid.fixedColumn = false;
    // The rows are collected first because tables without a valid code are left out, and the grid
    // must be sized before its cells are filled.
    std::vector<std::pair<int, std::string>> rows;
    const std::vector<const ReportCode*> valid = validReportCodes(t);
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (const ReportCode* code = validCodeAt(valid, table))
            rows.emplace_back(table, code->code);
    }
    grid.resize(static_cast<int>(rows.size()), 2);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        grid.cell(static_cast<int>(r), 0) = std::to_string(rows[r].first);
        grid.cell(static_cast<int>(r), 1) = rows[r].second;
    }
    return grid;
}

// An empty clock function is replaced by the steady clock, which does not jump when the system
// time is changed. A caller can pass its own clock to control the waits.
ReportGate::ReportGate(Now now) : m_now(std::move(now)) {
    if (!m_now) m_now = [] { return std::chrono::steady_clock::now(); };
}

// Returns the refusal, or nullopt after counting the request. Refused requests are not counted, so
// trying again during a wait does not lengthen it.
std::optional<ReportGate::Refusal> ReportGate::admit(const std::string& address,
                                                     const std::string& key) {
    const auto now = m_now();
    Address& entry = m_addresses[address];
    // A new key clears the wrong codes, the wait and the recent requests, so a block lasts until
    // the round or its codes change.
    if (entry.roundKey != key) entry = Address{key, 0, {}, {}};
    if (entry.wrongCodes >= WrongCodesToBlock) {
        return Refusal{403,
                       "Too many wrong codes from this device: ask the director to enter the "
                       "result.",
                       0};
    }
    if (now < entry.waitUntil) {
        // Adding 999 ms before the cut to whole seconds rounds up: 1200 ms left become 2199 ms and
        // give 2, so the caller is not told to return too early.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(
                              entry.waitUntil - now + std::chrono::milliseconds(999))
                              .count();
        return Refusal{429, "Wait a moment before you report again.",
                       static_cast<int>(std::max<long long>(1, left))};
    }
    std::erase_if(entry.recent,
                  [&](auto moment) { return now - moment >= std::chrono::minutes(1); });
    if (static_cast<int>(entry.recent.size()) >= ReportsPerMinute) {
        // Moments are appended in time order, so the front is the oldest and the next to expire.
        // With 12.4 s left the cut gives 12, and the added second makes it 13.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(
                              entry.recent.front() + std::chrono::minutes(1) - now)
                              .count();
        return Refusal{429, "Too many reports from this device: wait a minute.",
                       static_cast<int>(std::max<long long>(1, left + 1))};
    }
    entry.recent.push_back(now);
    return std::nullopt;
}

// Call it after admit has let the same address through: admit has then set the entry's key, and
// the count survives until the key changes.
void ReportGate::wrongCode(const std::string& address) {
    Address& entry = m_addresses[address];
    ++entry.wrongCodes;
    entry.waitUntil = m_now() + WrongCodeDelay;
}

ReportReply ReceiveReport(Tournament& t, Services& services, ReportGate& gate,
                          const ReportForm& form, const std::string& from) {
    const int round = t.roundState.currentRound;
    if (!t.session.tournamentLoaded || round < 1 || t.venue.round != round ||
        t.venue.codes.empty()) {
        return {503, "No round is being played: nothing can be reported now.", 0};
    }
    // The gate comes before the code check, so an address that is blocked or waiting learns
    // nothing about the code it sent.
    if (auto refusal = gate.admit(from, roundKey(t))) {
        return {refusal->status, refusal->text, refusal->retryAfter};
    }
    // The code first: nothing about the table is told to a device without its code.
    auto table = boxNumber(form.table);
    // An unreadable table number, a table without a valid code and a wrong code all get the same
    // reply and all count as a wrong code.
    const ReportCode* code = table ? validReportCode(t, *table) : nullptr;
    if (!code || !sameCode(form.code, code->code)) {
        gate.wrongCode(from);
        return {403, "The table number or the code is wrong.", 0};
    }
    if (hasResult(t, round, *table)) {
        return {409, "Table " + std::to_string(*table) + " already has a result.", 0};
    }
    ResultEntryFields fields;
    fields.table = std::to_string(*table);
    fields.first = form.first;
    fields.second = form.second;
    // AcceptReported puts its reports through the same decision, so a result the scoring does not
    // allow is turned away here instead of being kept until then.
    const EnterDecision decision = decideEnter(t, fields);
    switch (decision.action) {
        case EnterDecision::DiscardRefusedPair:
            return {422,
                    "The result " + form.first + "-" + form.second +
                        " is not possible under the scoring of this tournament.",
                    0};
        case EnterDecision::Refocus:
            return {400, "Enter one digit for each player, as on the result slip.", 0};
        case EnterDecision::InvalidSetup:
        case EnterDecision::InvalidTable:
            return {503, "The result cannot be taken now: tell the director.", 0};
        case EnterDecision::Record:
            break;
    }
    const std::vector<const TableReport*> before = standingReports(t, *table);
    const std::vector<DistinctResult> distinct = distinctResults(before);
    const std::string result = resultText(decision.first, decision.second);
    // The same result from the same address is answered as a success without being stored, so a
    // resent form uses up none of the table's places. This comes before the conflict check, so
    // such a repeat gets this reply even at a table in conflict.
    for (const DistinctResult& d : distinct) {
        if (d.firstReport->first == decision.first && d.firstReport->second == decision.second &&
            std::find(d.addresses.begin(), d.addresses.end(), from) != d.addresses.end()) {
            return {200,
                    "The result " + result + " of table " + std::to_string(*table) +
                        " was reported already.",
                    0};
        }
    }
    if (stateOf(distinct) == ReportState::Conflict) {
        return {409,
                "The reports of table " + std::to_string(*table) +
                    " differ already: tell the director the result.",
                0};
    }
    // Only standing reports count: after the same result from four addresses, a fifth address is
    // turned away.
    if (before.size() >= ReportsPerTable) {
        return {409, "Table " + std::to_string(*table) + " was reported often enough.", 0};
    }
    // Adding to the vector may move its elements, so the pointers in before and distinct must not
    // be used from here on; the state below is derived anew.
    t.venue.reports.push_back(
        {*table, decision.first, decision.second, momentText(services.clock.now()), from});
    // A failed save takes the report out again, which keeps the list in memory in step with what
    // was saved.
    if (!SaveReportedResults(t, services)) {
        t.venue.reports.pop_back();
        return {503, "The report could not be kept: tell the director.", 0};
    }
    const std::optional<ReportState> state = tableReportState(t, *table);
    // The report that causes the conflict stays stored although the reply is 409, so that both
    // versions can be shown to the director.
    if (state == ReportState::Conflict) {
        return {409,
                "Kept, but it differs from the other report of table " + std::to_string(*table) +
                    ": the director decides.",
                0};
    }
    // If the result is not both recorded and saved, control falls through to the last reply, which
    // leaves the recording to the director.
    if (state == ReportState::Agreed && t.venue.recordAgreed) {
        AcceptOutcome accepted = AcceptReported(t, services, *table);
        if (accepted.recorded == 1 && accepted.saved) {
            return {200, "Table " + std::to_string(*table) + ": " + result + " is recorded.", 0};
        }
    }
    return {200,
            "Table " + std::to_string(*table) + ": " + result +
                (state == ReportState::Agreed ? " agreed by both players" : " reported") +
                ". The director records it.",
            0};
}

// With a table given, only that one is tried, and it gets a line even when it has no report;
// otherwise the tables with standing reports are listed before the first is recorded. A table that
// cannot be recorded adds its line and does not stop the others.
AcceptOutcome AcceptReported(Tournament& t, Services& services, std::optional<int> only) {
    AcceptOutcome outcome;
    const int round = t.roundState.currentRound;
    std::vector<int> tables;
    if (only) {
        tables.push_back(*only);
    } else {
        for (int table = 1; table <= t.tableCount(); ++table) {
            if (tableReportState(t, table)) tables.push_back(table);
        }
    }
    for (int table : tables) {
        const std::string name = "Table " + std::to_string(table);
        const std::vector<DistinctResult> distinct = distinctResults(standingReports(t, table));
        const std::optional<ReportState> state = stateOf(distinct);
        if (!state) {
            outcome.lines.push_back(name + ": no reported result");
            continue;
        }
        if (*state == ReportState::Conflict) {
            std::string results;
            for (const DistinctResult& d : distinct) {
                if (!results.empty()) results += " and ";
                results += resultText(d.firstReport->first, d.firstReport->second);
            }
            outcome.lines.push_back(name + ": the reports differ (" + results +
                                    "); enter the result");
            continue;
        }
        // One distinct result is left at this point. A single report is enough; agreement between
        // two addresses is not required.
        const TableReport& report = *distinct.front().firstReport;
        ResultEntryFields fields;
        fields.table = std::to_string(table);
        fields.first = std::to_string(report.first);
        fields.second = std::to_string(report.second);
        const EnterDecision decision = decideEnter(t, fields);
        // The decision is made again against the tournament as it is now. RecordResult runs only
        // when the decision is Record, and takes the numbers from it.
        if (decision.action != EnterDecision::Record ||
            !RecordResult(t, round, table, decision.first, decision.second)) {
            outcome.lines.push_back(name + ": the result " +
                                    resultText(report.first, report.second) +
                                    " cannot be recorded; enter the result");
            continue;
        }
        ++outcome.recorded;
        outcome.lines.push_back(name + ": " + resultText(report.first, report.second) +
                                " recorded");
    }
    // Recounting and saving happen once for all tables, and not at all when nothing was recorded.
    if (outcome.recorded > 0) outcome.saved = RecountAndSave(t, services);
    return outcome;
}

}  // namespace quorvane
