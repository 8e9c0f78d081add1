#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pairing/Draw.h"
#include "platform/Clock.h"
#include "platform/Services.h"

namespace quorvane {

// --- The audit log of a tournament: "<CODE>audt.dat" beside its files. ---------------------
// Every draw and every change of a drawn round is appended to it, in the item format of the
// tournament files; it is never rewritten. A draw is one line and a line for each table:
//   "draw",ROUND,"METHOD",LEVEL,SEED,BYE,"dd-mm-yyyy hh:mm:ss"
//   "table",ROUND,TABLE,FIRST,SECOND
// METHOD is "random", "split", "classic" or "classic complete"; LEVEL the iteration level
// reached, SEED the seed the random generator was given, BYE the bye player (0: none). A draw
// of a round whose earlier draw was changed starts with
//   "redraw",ROUND,CHANGES,"dd-mm-yyyy hh:mm:ss"
// (CHANGES: the changes of the earlier draw that it discards). A change of a drawn round:
//   "swap",ROUND,P,Q,"REASON","RULES","dd-mm-yyyy hh:mm:ss"
// RULES: the rules the director confirmed breaking, separated by "; " (empty: none). A restore
// of the round history adds
//   "restore",SNAPSHOT,"WHAT","dd-mm-yyyy hh:mm:ss"

std::string auditLogName(std::string_view code);

// The moment as the log writes it: "dd-mm-yyyy hh:mm:ss".
std::string auditMoment(const DateTime& moment);
// The method as the log names it.
std::string auditMethodName(DrawMethod method);

// The lines of a draw; changesDiscarded > 0 adds the redraw line before them.
std::string auditDrawText(const DrawResult& draw, const DateTime& moment, int changesDiscarded);

// One change of a drawn round: players p and q exchanged their places in the round.
struct AuditChange {
    int round = 0;
    int first = 0;
    int second = 0;
    std::string reason;
    std::vector<std::string> rulesBroken;
    std::string moment;
};
// The line of a change. Double quotes and control characters of the texts become blanks
// or single quotes, so the line stays one line of items.
std::string auditChangeText(const AuditChange& change, const DateTime& moment);

// A draw as the log holds it.
struct AuditDraw {
    int round = 0;
    std::string method;
    int iterationLevel = 0;
    std::uint32_t seed = 0;
    int byePlayer = 0;
    std::string moment;
    std::optional<DateTime> when;  // the moment read back; nullopt when it cannot be read
    // The tables as logged, table 1 first; a table without a readable line is {0, 0}.
    std::vector<DrawnTable> tables;
};

// What the log holds, in the order written. Lines that cannot be read are counted and skipped.
struct AuditRecord {
    std::vector<AuditDraw> draws;
    std::vector<AuditChange> changes;
    int unreadableLines = 0;
};
AuditRecord parseAuditText(std::string_view bytes);

// The last draw of the round in the record; nullptr when it holds none.
const AuditDraw* lastAuditDraw(const AuditRecord& record, int round);
// The changes of the round logged after its last draw.
int changesAfterLastDraw(std::string_view bytes, int round);

// The bytes of the log, shared with the file system's memory; null when there is none (or it
// cannot be read).
SharedText readAuditLog(Services& services, std::string_view code);

// Appends the text to the log and flushes it to the device. A log that cannot be written gives
// a message (what could not be written and that the tournament's own files are saved) and
// returns false; it never undoes anything.
bool appendAuditLog(Services& services, std::string_view code, std::string_view text);

}  // namespace quorvane
