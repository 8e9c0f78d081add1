/*
 * Manages the codes with which tables report their results, and the reports that came in under
 * them. Codes are made for a round, or filled in where a table lacks a valid one; the file text
 * then carries just the codes and reports that still fit the pairings. Reading applies the same
 * filter to what it parsed, so the pairings and results must be loaded before it. The state shared
 * by these steps is t.venue, and validReportCodes and validCodeAt decide in each of them which
 * code counts.
 */
#include "store/ReportedResults.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "platform/SystemRandom.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "results/Results.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

// Exact length and alphabet are both required, so a code in other letters or with a space added
// makes the parser refuse the file.
bool isCodeText(std::string_view text) {
    return text.size() == static_cast<std::size_t>(ReportCodeLength) &&
           std::all_of(text.begin(), text.end(), [](char ch) {
               return ReportCodeAlphabet.find(ch) != std::string_view::npos;
           });
}

// A text kept in the file stays on one line and inside its quotes.
std::string storable(std::string_view text, std::size_t limit) {
    std::string out;
    for (char ch : text) {
        // The limit counts bytes. Each byte taken gives one byte out, so a two-byte UTF-8 letter
        // becomes two question marks, and a text treated once comes through a second pass
        // unchanged.
        if (out.size() >= limit) break;
        const auto byte = static_cast<unsigned char>(ch);
        out += byte < 0x20 || ch == '"' || byte >= 0x80 ? '?' : ch;
    }
    return out;
}

// A code no table of the round has; it joins the taken ones.
std::string newCode(SystemRandomTexts& random, std::unordered_set<std::string>& taken) {
    for (;;) {
        std::string code = random.next(ReportCodeLength, ReportCodeAlphabet);
        // insert reports false for a code already in the set, and the loop then draws again. The
        // set thus holds each code handed out so far, which the next call relies on.
        if (taken.insert(code).second) return code;
    }
}

// Whether a table's report still stands, from the valid codes of its tournament
// (reportStands for every report of a round at once).
bool standsWith(const Tournament& t, const std::vector<const ReportCode*>& valid,
                const TableReport& report) {
    // Entering a result for the table ends its reports, even while its code is still valid.
    return validCodeAt(valid, report.table) != nullptr &&
           !hasResult(t, t.roundState.currentRound, report.table);
}

}  // namespace

std::string reportedResultsFileName(std::string_view code) {
    return asciiUpper(code) + std::string(ReportedFileSuffix);
}

void IssueReportCodes(Tournament& t, int round) {
    VenueReports venue;
    venue.round = round;
    // The setting belongs to the tournament rather than to a round, so it is carried over while
    // codes and reports start empty.
    venue.recordAgreed = t.venue.recordAgreed;
    std::unordered_set<std::string> taken;
    // A negative count turned into size_t would become a huge reservation, hence the floor at 0.
    taken.reserve(static_cast<std::size_t>(std::max(t.tableCount(), 0)));
    venue.codes.reserve(static_cast<std::size_t>(std::max(t.tableCount(), 0)));
    SystemRandomTexts random;
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (!isReportableTable(t, round, table)) continue;
        venue.codes.push_back({table, t.matchTable.get(round, PlayerA, table),
                               t.matchTable.get(round, PlayerB, table), newCode(random, taken)});
    }
    // Assigned last, because recordAgreed is taken from the old t.venue above.
    t.venue = std::move(venue);
}

bool IssueMissingReportCodes(Tournament& t) {
    const int round = t.roundState.currentRound;
    if (round < 1) return false;
    // The codes belong to another round, so none can be kept. True is returned if old codes were
    // dropped or new ones made; with neither, the list of codes is empty before and after.
    if (t.venue.round != round) {
        const bool hadAny = !t.venue.codes.empty();
        IssueReportCodes(t, round);
        return hadAny || !t.venue.codes.empty();
    }
    bool made = false;
    std::vector<ReportCode> codes;
    // These pointers lead into t.venue.codes, which must stay untouched until the loop is over.
    // That is why the result is gathered in a separate vector.
    const std::vector<const ReportCode*> valid = validReportCodes(t);
    // A new code differs from every code of the round, the ones that go as well (gathered when
    // the first new code is made: mostly every table has its code).
    std::unordered_set<std::string> taken;
    bool takenGathered = false;
    SystemRandomTexts random;
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (!isReportableTable(t, round, table)) continue;
        // A valid code is kept as it is, so players who already have it can go on using it.
        if (const ReportCode* code = validCodeAt(valid, table)) {
            codes.push_back(*code);
            continue;
        }
        if (!takenGathered) {
            taken.reserve(static_cast<std::size_t>(std::max(t.tableCount(), 0)) +
                          t.venue.codes.size());
            // Codes about to be dropped count as taken too, so an old code cannot turn up again at
            // another table.
            for (const ReportCode& code : t.venue.codes) taken.insert(code.code);
            takenGathered = true;
        }
        codes.push_back({table, t.matchTable.get(round, PlayerA, table),
                         t.matchTable.get(round, PlayerB, table), newCode(random, taken)});
        // What was reported for the players who sat there before belongs to them.
        std::erase_if(t.venue.reports, [&](const TableReport& r) { return r.table == table; });
        made = true;
    }
    // The size check catches codes that go without a new one being made: with ten stored and nine
    // still wanted, made is false but the list has to shrink.
    if (made || codes.size() != t.venue.codes.size()) {
        t.venue.codes = std::move(codes);
        made = true;
    }
    return made;
}

std::string reportedResultsFileText(const Tournament& t) {
    const std::vector<const ReportCode*> valid = validReportCodes(t);
    std::vector<const ReportCode*> codes;
    for (const ReportCode& code : t.venue.codes) {
        // Comparing addresses, not contents, keeps a single code per table: a second entry for the
        // same table is a different object and is left out.
        if (validCodeAt(valid, code.table) == &code) codes.push_back(&code);
    }
    std::vector<const TableReport*> reports;
    for (const TableReport& report : t.venue.reports) {
        if (standsWith(t, valid, report)) reports.push_back(&report);
    }
    ItemWriter out;
    // Without codes the round is written as 0, the same value the parser sets when no code
    // survives its filter.
    out.integer(codes.empty() ? 0 : t.venue.round)
        .integer(t.venue.recordAgreed ? 1 : 0)
        .integer(static_cast<long long>(codes.size()))
        .endLine();
    for (const ReportCode* code : codes) {
        out.integer(code->table)
            .integer(code->playerA)
            .integer(code->playerB)
            .text(code->code)
            .endLine();
    }
    out.integer(static_cast<long long>(reports.size())).endLine();
    for (const TableReport* report : reports) {
        out.integer(report->table)
            .integer(report->first)
            .integer(report->second)
            .text(storable(report->when, 19))
            .text(storable(report->from, 64))
            .endLine();
    }
    return out.take();
}

std::optional<VenueReports> parseReportedResultsText(std::string_view bytes, const Tournament& t) {
    ItemReader in(decodeFileText(bytes));
    // Two players sit at a table, hence half the capacity. These bounds come from the program, not
    // from the loaded tournament; whether an entry fits that is decided after the reading.
    const int maxTables = std::max(1, ProgramCapacity / 2);
    const int maxPlayers = std::max(1, ProgramCapacity);
    auto round = in.readInt(0, MaxRoundsLimit);
    auto agreed = in.readInt(0, 1);
    auto codeCount = in.readInt(0, maxTables);
    if (!round || !agreed || !codeCount) return std::nullopt;
    VenueReports venue;
    venue.round = *round;
    venue.recordAgreed = *agreed == 1;
    venue.codes.reserve(static_cast<std::size_t>(*codeCount));
    for (int i = 0; i < *codeCount; ++i) {
        auto table = in.readInt(1, maxTables);
        auto a = in.readInt(1, maxPlayers);
        auto b = in.readInt(1, maxPlayers);
        auto code = in.readText();
        if (!table || !a || !b || !code || !isCodeText(*code)) return std::nullopt;
        venue.codes.push_back({*table, *a, *b, *code});
    }
    // There can be more reports than tables, because repeated reports of one table are kept, in
    // file order.
    auto reportCount = in.readInt(0, 32767);
    if (!reportCount) return std::nullopt;
    for (int i = 0; i < *reportCount; ++i) {
        auto table = in.readInt(1, maxTables);
        auto first = in.readInt(0, 9);
        auto second = in.readInt(0, 9);
        auto when = in.readText();
        auto from = in.readText();
        if (!table || !first || !second || !when || !from) return std::nullopt;
        // The texts are cut and cleaned here as well as at writing, so a file edited by hand
        // cannot bring in longer ones.
        venue.reports.push_back(
            {*table, *first, *second, storable(*when, 19), storable(*from, 64)});
    }
    // What no longer fits the tournament as loaded is left out: a code not made for the players
    // now at its table, a second code of a table, a report without a valid code or whose table
    // has its result.
    // (A table has a valid code among the codes kept exactly when it has one among those read.)
    const std::vector<const ReportCode*> valid = validReportCodes(t, venue);
    std::vector<TableReport> reports;
    for (const TableReport& report : venue.reports) {
        // A report for a table whose code is gone falls here, without making the file unreadable.
        if (standsWith(t, valid, report)) reports.push_back(report);
    }
    std::vector<ReportCode> codes;
    codes.reserve(venue.codes.size());
    for (const ReportCode& code : venue.codes) {
        if (validCodeAt(valid, code.table) == &code) codes.push_back(code);
    }
    // Replaced only now: valid, and the address comparison above, refer to the elements of the old
    // vector.
    venue.codes = std::move(codes);
    venue.reports = std::move(reports);
    if (venue.codes.empty()) venue.round = 0;
    return venue;
}

void ReadReportedResults(Tournament& t, Services& services) {
    // Remembered for the unreadable file alone. A missing file leaves the default of VenueReports,
    // and a readable one brings its own value.
    const bool recordAgreed = t.venue.recordAgreed;
    t.venue = VenueReports{};
    const std::string name = reportedResultsFileName(t.code);
    auto path = findFileNoCase(services.fs, services.workDir, name);
    if (!path) return;
    std::optional<VenueReports> venue;
    if (auto bytes = readBoundedFile(services, *path, ExchangeFileLimit)) {
        venue = parseReportedResultsText(*bytes, t);
    }
    if (!venue) {
        t.venue.recordAgreed = recordAgreed;
        services.dialogs.message("The results reported from the tables (file " + name +
                                 ") cannot be read.\nNo reported result is kept; the tables get "
                                 "new report codes when the venue network starts.");
        return;
    }
    t.venue = std::move(*venue);
}

bool SaveReportedResults(Tournament& t, Services& services) {
    // A set with a single file; commit reports whether it was written.
    SaveSet set(services, t.code);
    set.put(t, TournamentFile::ReportedResults);
    return set.commit();
}

}  // namespace quorvane
