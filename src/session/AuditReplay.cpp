/*
 * Reads a tournament's audit log, either to print it or to check a logged draw by running it
 * again. ReplayDraw finds the last logged draw of a round and a snapshot from before it, then
 * hands both to ReplayFromState, which redraws with the logged seed and compares table by table. A
 * verdict starts as Refused, so a path that returns without setting the outcome means that no
 * comparison took place.
 */
#include "session/AuditReplay.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "platform/Random.h"
#include "platform/Utf8.h"
#include "store/History.h"

namespace quorvane {

namespace {

std::string tableText(const DrawnTable& table) {
    return std::to_string(table.first) + " - " + std::to_string(table.second);
}

bool later(const DateTime& a, const DateTime& b) {
    auto key = [](const DateTime& m) {
        return std::tuple(m.year, m.month, m.day, m.hour, m.minute, m.second);
    };
    // Tuples compare from the year down to the second; of two moments in the same second neither
    // is later.
    return key(a) > key(b);
}

}  // namespace

std::vector<std::string> auditLogLines(Services& services, const std::string& code) {
    std::vector<std::string> lines;
    const SharedText bytes = readAuditLog(services, code);
    if (!bytes) return lines;
    const std::string text = decodeFileTextByLine(*bytes);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end is still taken, while a line end at the very end of the
        // log adds no empty line.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

Printout AuditLogPrintout(const Tournament& t, Services& services) {
    PageTop top;
    top.title = "Audit log of " + t.code;
    return paginate(t, top, auditLogLines(services, t.code));
}

ReplayVerdict ReplayFromState(Tournament before, const AuditDraw& logged) {
    ReplayVerdict verdict;
    const std::string round = "Round " + std::to_string(logged.round);
    Tournament& t = before;
    // A draw of round 3 needs a state with exactly 2 rounds completed; with any other count the
    // outcome stays Refused.
    if (t.roundState.roundsCompleted != logged.round - 1) {
        verdict.text = round + ": the state before the draw has " +
                       std::to_string(t.roundState.roundsCompleted) +
                       " rounds completed; nothing to replay";
        return verdict;
    }
    // The draw command takes a drawn round back before the draw window draws it again.
    t.roundState.currentRound = t.roundState.roundsCompleted;
    ComputeStandings(t);
    Random random;
    // Seeded right before the draw, so that DrawRound takes its numbers from the start of the
    // seed's sequence; a number taken in between would shift the ones after it.
    random.seed(logged.seed);
    const DrawResult replay = DrawRound(t, random);
    if (replay.outcome != DrawOutcome::Drawn) {
        verdict.outcome = ReplayOutcome::Different;
        // The verdict is one line, so the message is cut at its first newline; without one, substr
        // takes all of it.
        verdict.text = round + ": the replay with seed " + std::to_string(logged.seed) +
                       " draws no round: " + replay.message.substr(0, replay.message.find('\n'));
        return verdict;
    }
    // The longer list sets the count, and a table missing on one side is compared as a default
    // DrawnTable. With 8 tables logged and 7 replayed, table 8 is thus still looked at.
    const std::size_t tables = std::max(replay.tables.size(), logged.tables.size());
    for (std::size_t k = 0; k < tables; ++k) {
        const DrawnTable none;
        const DrawnTable& mine = k < replay.tables.size() ? replay.tables[k] : none;
        const DrawnTable& theirs = k < logged.tables.size() ? logged.tables[k] : none;
        if (mine == theirs) continue;
        verdict.outcome = ReplayOutcome::Different;
        verdict.text = round + ": table " + std::to_string(k + 1) + " differs: logged " +
                       tableText(theirs) + ", replay " + tableText(mine);
        return verdict;
    }
    if (replay.byePlayer != logged.byePlayer) {
        verdict.outcome = ReplayOutcome::Different;
        verdict.text = round + ": the bye differs: logged " + std::to_string(logged.byePlayer) +
                       ", replay " + std::to_string(replay.byePlayer);
        return verdict;
    }
    verdict.outcome = ReplayOutcome::Same;
    verdict.text = round + ": the replay with seed " + std::to_string(logged.seed) +
                   " gives the logged tables (" + std::to_string(tables) + " tables, " +
                   auditMethodName(replay.method) + ")";
    return verdict;
}

ReplayVerdict ReplayDraw(Services& services, const std::string& code, int round) {
    ReplayVerdict verdict;
    const std::string name = "Round " + std::to_string(round);
    const SharedText bytes = readAuditLog(services, code);
    if (!bytes) {
        verdict.text = "Tournament " + code + " has no audit log";
        return verdict;
    }
    const AuditRecord record = parseAuditText(*bytes);
    const AuditDraw* logged = lastAuditDraw(record, round);
    if (!logged) {
        verdict.text = name + ": the audit log holds no draw of this round";
        return verdict;
    }
    // The newest state kept just before a draw of the round, and not after the logged draw.
    for (const SnapshotInfo& snapshot : ListSnapshots(services, code)) {
        // The first snapshot that passes both tests is used, so getting the newest one rests on
        // ListSnapshots listing the newest first.
        if (!snapshot.beforeDraw || snapshot.drawRound != round) continue;
        // A snapshot from the same second as the logged draw is still accepted, and a logged draw
        // without a time skips this test.
        if (logged->when && later(snapshot.moment, *logged->when)) continue;
        Tournament before;
        // An unreadable snapshot ends the search with a refusal; an older one is not tried in its
        // place.
        if (!ReadSnapshot(before, services, code, snapshot.number)) {
            verdict.text = name + ": snapshot " + std::to_string(snapshot.number) +
                           " of the round history, the state before the draw, cannot be read";
            return verdict;
        }
        return ReplayFromState(std::move(before), *logged);
    }
    verdict.text =
        name + ": the round history holds no state from before its draw of " + logged->moment;
    return verdict;
}

}  // namespace quorvane
