/*
 * Lists the snapshots kept of a tournament and takes the tournament back to one of them. A restore
 * first passes its refusals, then loads the snapshot into a second Tournament, compares it with
 * the one in memory and asks the user with the list of losses. Only after OK is the present state
 * kept as a new snapshot, the files replaced, the audit log extended and the tournament reopened.
 * That order matters: until the files are replaced, each way out leaves the tournament as it was.
 */
#include "session/HistoryCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

std::string tablesText(int count) {
    return std::to_string(count) + (count == 1 ? " table" : " tables");
}

// A table counts as drawn when its TableNumber cell is above 0. The size tests come first because
// two tournaments of different size are compared here, and a round or table of the larger one may
// lie outside the smaller one's match table. Rounds and tables start at 1; lower values are not
// tested.
bool drawn(const Tournament& t, int round, int table) {
    return round <= t.setup.maxRounds && table <= t.tableCount() &&
           t.matchTable.get(round, TableNumber, table) > 0;
}

// Table 1 stands for the whole round.
bool roundDrawn(const Tournament& t, int round) { return drawn(t, round, 1); }

// Reads 0 for a round or table beyond this tournament's size, so the larger and the smaller state
// can be compared cell by cell.
int cell(const Tournament& t, int round, int item, int table) {
    if (round > t.setup.maxRounds || table > t.tableCount()) return 0;
    return t.matchTable.get(round, item, table);
}

// One side above 0 is enough: a 2-0 score is a result, while 0-0 reads as no result.
bool withResult(const Tournament& t, int round, int table) {
    return drawn(t, round, table) &&
           (cell(t, round, ResultA, table) > 0 || cell(t, round, ResultB, table) > 0);
}

// Compares seat by seat, so the same two players with their sides exchanged count as different.
bool samePlayers(const Tournament& a, const Tournament& b, int round, int table) {
    return cell(a, round, PlayerA, table) == cell(b, round, PlayerA, table) &&
           cell(a, round, PlayerB, table) == cell(b, round, PlayerB, table);
}

// The line the audit log gets for a restore, in the item format of the tournament files and
// the layout of its other lines: the kind, the snapshot, what it kept, the moment.
//   "restore",NUMBER,"WHAT","dd-mm-yyyy hh:mm:ss"
void noteInAuditLog(Services& services, const std::string& code, const SnapshotInfo& info) {
    auto path = findFileNoCase(services.fs, services.workDir, code + std::string(AuditFileSuffix));
    // A tournament without an audit log is restored without a note; no log is created here.
    if (!path) return;
    const DateTime now = services.clock.now();
    // Holds the part that shortTime leaves out: second 7 becomes ":07".
    char seconds[8];
    std::snprintf(seconds, sizeof seconds, ":%02d", now.second);
    ItemWriter line;
    line.text("restore")
        .integer(info.number)
        .text(info.what)
        .text(shortDate(now) + " " + shortTime(now) + seconds)
        .endLine();
    // A failure here only brings up a message, because the files have already been restored by
    // this point.
    if (!services.fs.appendDurably(*path, line.bytes())) {
        services.dialogs.message("The restore could not be noted in the audit log " +
                                     baseName(*path) + ".\nThe tournament is restored.",
                                 Buttons::Ok, Icon::Exclamation, "Audit log");
    }
}

std::string describe(const SnapshotInfo& info) {
    return "snapshot " + std::to_string(info.number) + ": " + info.what + " (" +
           shortDate(info.moment) + " " + shortTime(info.moment) + ")";
}

}  // namespace

std::string historyLine(const SnapshotInfo& info) {
    return std::to_string(info.number) + "\t" + shortDate(info.moment) + " " +
           shortTime(info.moment) + "\t" + info.what;
}

std::vector<std::string> historyLines(Services& services, const std::string& code) {
    std::vector<std::string> lines;
    for (const SnapshotInfo& info : ListSnapshots(services, code)) {
        lines.push_back(historyLine(info));
    }
    return lines;
}

// Compares from the side of `now`: what only the kept state has is no loss, except that a changed
// draw is named. Example: round 4 is drawn alike in both, and 12 tables have results now but none
// in the snapshot. Then pairingsDiffer stays false, results reaches 12, and the only line for that
// round is "Results of 12 tables in round 4 will be lost".
std::vector<std::string> restoreLossLines(const Tournament& now, const Tournament& kept) {
    std::vector<std::string> lines;
    // The larger size of the two is walked; drawn and cell answer for the smaller one where it
    // ends.
    const int rounds = std::max(now.setup.maxRounds, kept.setup.maxRounds);
    const int tables = std::max(now.tableCount(), kept.tableCount());
    for (int r = 1; r <= rounds; ++r) {
        if (!roundDrawn(now, r)) continue;
        int results = 0;
        // When the kept state has no such round, the whole draw is lost, whatever the tables below
        // show.
        bool pairingsDiffer = !roundDrawn(kept, r);
        for (int table = 1; table <= tables; ++table) {
            if (drawn(now, r, table) != drawn(kept, r, table) ||
                !samePlayers(now, kept, r, table)) {
                pairingsDiffer = true;
            }
            if (!withResult(now, r, table)) continue;
            // A result is lost when the snapshot has none for the table, has other players there,
            // or has another score. A corrected score therefore counts as well.
            if (!withResult(kept, r, table) || !samePlayers(now, kept, r, table) ||
                cell(now, r, ResultA, table) != cell(kept, r, ResultA, table) ||
                cell(now, r, ResultB, table) != cell(kept, r, ResultB, table)) {
                ++results;
            }
        }
        if (pairingsDiffer) {
            lines.push_back(roundDrawn(kept, r)
                                ? "The draw of round " + std::to_string(r) +
                                      " will be replaced by the one kept"
                                : "The draw of round " + std::to_string(r) + " will be lost");
        }
        if (results > 0) {
            lines.push_back("Results of " + tablesText(results) + " in round " + std::to_string(r) +
                            " will be lost");
        }
    }
    // Records are compared by player number, as far as both states have them.
    const int common = std::min(now.playerRecordCount(), kept.playerRecordCount());
    for (int p = 1; p <= common; ++p) {
        const PlayerRecord& a = now.player(p);
        const PlayerRecord& b = kept.player(p);
        // The chain gives at most one line per player, and a change of dropOutRound goes before
        // changed details. 0 means the player has not dropped out.
        if (a.dropOutRound != 0 && b.dropOutRound == 0) {
            lines.push_back("The deletion of player " + std::to_string(p) + " will be undone");
        } else if (a.dropOutRound == 0 && b.dropOutRound != 0) {
            lines.push_back("The re-entry of player " + std::to_string(p) + " will be undone");
        } else if (a.name != b.name || a.rating != b.rating || a.memberNumber != b.memberNumber) {
            lines.push_back("Changes to player " + std::to_string(p) + " will be lost");
        }
    }
    // With 23 records now and 20 kept, the line says 3 players. Fewer records now than kept is not
    // a loss and gives no line.
    if (now.playerRecordCount() > kept.playerRecordCount()) {
        const int added = now.playerRecordCount() - kept.playerRecordCount();
        lines.push_back(std::to_string(added) + (added == 1 ? " player" : " players") +
                        " enrolled since will be lost");
    }
    // Comparing the text of the setup file covers whatever is written to it, without a list of
    // fields to keep up to date here.
    if (setupFileText(now.setup) != setupFileText(kept.setup)) {
        lines.push_back("Changes to the setup will be lost");
    }
    if (lines.empty()) lines.push_back("Nothing will be lost: the tournament is as it was kept");
    return lines;
}

std::optional<std::string> doubleTournamentRefusal(const Tournament& t, Services& services) {
    // Only the first half of a double tournament can have a partner that took over its players.
    if (t.roundState.half == 2 || !t.isDouble()) return std::nullopt;
    const std::string partner = asciiUpper(t.roundState.partnerCode);
    // A malformed partner code, or the tournament's own code, names no other tournament to look
    // up.
    if (!isWellFormedCode(partner) || partner == asciiUpper(t.code)) return std::nullopt;
    auto path = findFileNoCase(services.fs, services.workDir,
                               tournamentFileName(partner, TournamentFile::RoundState));
    if (!path) return std::nullopt;
    auto bytes = services.fs.readFile(*path);
    // A file that cannot be read or parsed leaves state empty, and the test below then does not
    // clear the way: the restore is refused rather than risked.
    std::optional<RoundState> state = bytes ? parseRoundStateText(*bytes) : std::nullopt;
    // Tournament 2 takes the players over again at every opening until it has started; a
    // partner that is no tournament 2 has taken nothing over.
    if (state && (state->half != 2 || state->currentRound == 0)) return std::nullopt;
    return "Tournament 2 (" + partner + ") has taken over the players of this tournament and " +
           "has started.\nTournament 1 cannot go back to an earlier state now; its players " +
           "and final totals are those tournament 2 plays with.";
}

HistoryRestore RestoreFromHistory(Tournament& t, Services& services, int number) {
    // The outcome starts as Refused, so the early returns before the question need not set it.
    HistoryRestore result;
    Dialogs& dialogs = services.dialogs;
    const std::string code = t.code;
    std::optional<SnapshotInfo> chosen;
    for (const SnapshotInfo& info : ListSnapshots(services, code)) {
        // Copied out of the list, which is gone after the loop; the entry is needed for the
        // question, the log and the result.
        if (info.number == number) chosen = info;
    }
    if (!chosen) {
        dialogs.message(
            "The history of tournament " + code + " has no snapshot " + std::to_string(number),
            Buttons::Ok, Icon::Exclamation, "Restore");
        return result;
    }
    if (auto refusal = doubleTournamentRefusal(t, services)) {
        dialogs.message(*refusal, Buttons::Ok, Icon::Exclamation, "Restore");
        return result;
    }
    // Read into a separate object, so that t stays untouched while the two are compared and when
    // the snapshot cannot be read.
    Tournament kept;
    if (!ReadSnapshot(kept, services, code, number)) {
        dialogs.message("Snapshot " + std::to_string(number) + " of tournament " + code +
                            " cannot be read: a file of it is missing or damaged.\n"
                            "Nothing was changed.",
                        Buttons::Ok, Icon::Critical, "Restore");
        return result;
    }
    std::string question = "Restore " + describe(*chosen) + "?\n";
    for (const std::string& line : restoreLossLines(t, kept)) question += "\n" + line;
    question +=
        "\n\nThe present state is kept in the history first, so this restore can be undone.";
    if (dialogs.message(question, Buttons::OkCancel, Icon::Question, "Restore") != Button::Ok) {
        result.outcome = HistoryRestoreOutcome::Cancelled;
        return result;
    }

    dialogs.setBusy(true);
    // The present state, as a save would write it now, so that nothing is lost for good.
    const std::string before = "Before the restore of snapshot " + std::to_string(number);
    // Must come before RestoreSnapshotSet, which replaces the files. If the present state cannot
    // be kept, the restore stops here, since the question promised that it can be undone.
    SnapshotOutcome present = KeepSnapshotOfMemory(t, services, before);
    if (!present.ok) {
        dialogs.setBusy(false);
        dialogs.message(
            "The present state could not be kept in the history, so the restore "
            "could not be undone.\nFile: " +
                present.failure.fileName + "\nSystem error: " +
                std::strerror(present.failure.error) + "\nNothing was restored.",
            Buttons::Ok, Icon::Critical, "Restore");
        result.outcome = HistoryRestoreOutcome::Failed;
        return result;
    }
    if (auto failure = RestoreSnapshotSet(services, code, number)) {
        dialogs.setBusy(false);
        dialogs.message("The tournament files could not be restored.\nFile: " + failure->fileName +
                            "\nSystem error: " + std::strerror(failure->error) +
                            (failure->detail.empty() ? std::string() : "\n" + failure->detail) +
                            "\nThe files are as they were before the restore.",
                        Buttons::Ok, Icon::Critical, "Restore failed");
        result.outcome = HistoryRestoreOutcome::Failed;
        return result;
    }
    const std::string restored = "Restored " + describe(*chosen);
    noteInAuditLog(services, code, *chosen);
    result.lines.push_back(restored);
    result.lines.push_back("The state before the restore is snapshot " +
                           std::to_string(present.number));
    dialogs.setBusy(false);
    // Set before the reopening because the files have already been replaced: the outcome stays
    // Restored even if OpenTournament does not report Opened. In that case afterSave is not
    // called.
    result.outcome = HistoryRestoreOutcome::Restored;
    if (OpenTournament(t, services, code) != OpenOutcome::Opened) return result;
    if (services.afterSave) services.afterSave();
    return result;
}

}  // namespace quorvane
