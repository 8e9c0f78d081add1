/*
 * Keeps typed match results from being lost between the moment they are entered and the moment the
 * files are saved. RecordEnteredResult puts a result into the tournament in memory, then either
 * saves the files or appends one line to the journal. RecoverResultJournal reads those lines after
 * a tournament is opened and replays them in file order. A line reaches RecordResult only after
 * whyNot has rebuilt the entry boxes from it and decideEnter has accepted them. Writer and parser
 * depend on the same order of seven numbers, so they must be changed together.
 */
#include "session/ResultJournal.h"

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "results/Results.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

struct JournalLine {
    int currentRound = 0;
    int round = 0;
    int table = 0;
    int playerA = 0;
    int playerB = 0;
    int first = 0;
    int second = 0;
};

// Takes the seven numbers in the order RecordEnteredResult writes them. A missing number, one
// outside 0 to ByeMarker, anything left after the seventh or a result digit above 9 refuses the
// line as a whole, so a line with only six numbers is not half used. Round 0 or table 0 passes
// here and is left to decideEnter.
std::optional<JournalLine> parseJournalLine(std::string_view text) {
    ItemReader in{std::string(text)};
    JournalLine line;
    for (int* field : {&line.currentRound, &line.round, &line.table, &line.playerA, &line.playerB,
                       &line.first, &line.second}) {
        auto value = in.readInt(0, ByeMarker);
        if (!value) return std::nullopt;
        *field = *value;
    }
    if (!in.atEnd() || line.first > 9 || line.second > 9) return std::nullopt;
    return line;
}

// Splits at CR, LF or the two together. For "a", CR, LF, "b" the CR ends the first line and the LF
// is stepped over, giving two lines and not three. Empty lines are kept so that the line numbers
// in the messages stay true. The views point into the given text, which must outlive them.
std::vector<std::string_view> journalLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

std::string digits(int first, int second) {
    return std::to_string(first) + "-" + std::to_string(second);
}

// Why a journal line cannot be recorded again, or empty when it can.
std::string whyNot(const Tournament& t, const JournalLine& line) {
    const int current = t.roundState.currentRound;
    // Tested before anything else because decideEnter judges against the current round: a line
    // from an earlier stage of the tournament could pass its checks with another meaning.
    if (line.currentRound != current) {
        return "it was typed while round " + std::to_string(line.currentRound) +
               " was being played, and the tournament is at round " + std::to_string(current);
    }
    ResultEntryFields fields;
    // The line carries no mark for "Previous round"; it follows from the rounds. With round 3
    // being played, a line for round 2 selects it and fills the round box, a line for round 3
    // leaves that box empty.
    fields.previousRound = line.round != current;
    fields.round = fields.previousRound ? std::to_string(line.round) : std::string();
    fields.table = std::to_string(line.table);
    fields.first = std::to_string(line.first);
    fields.second = std::to_string(line.second);
    const EnterDecision decision = decideEnter(t, fields);
    switch (decision.action) {
        case EnterDecision::DiscardRefusedPair:
            return "the result " + digits(line.first, line.second) +
                   " is not possible under the scoring of this tournament";
        case EnterDecision::Refocus:
            if (decision.focus == EntryBox::Round) {
                return "round " + std::to_string(line.round) + " is not a completed round";
            }
            return "the table is not drawn in round " + std::to_string(current);
        case EnterDecision::InvalidSetup:
            return "the scoring system of the setup is invalid";
        case EnterDecision::InvalidTable:
            return "the table is not drawn in round " + std::to_string(line.round);
        case EnterDecision::Record:
            break;
    }
    // A table number alone does not identify a match: after a new drawing the same table can seat
    // other players. The two players stored in the line must still sit there, in the same order.
    if (decision.round != line.round ||
        t.matchTable.get(line.round, PlayerA, line.table) != line.playerA ||
        t.matchTable.get(line.round, PlayerB, line.table) != line.playerB) {
        return "the table has other players now";
    }
    return {};
}

// The cells RecordResult writes for a table, to tell whether recording changed anything.
std::vector<int> resultCells(const Tournament& t, int round, int table) {
    const int a = t.matchTable.get(round, PlayerA, table);
    const int b = t.matchTable.get(round, PlayerB, table);
    return {t.matchTable.get(round, ResultA, table), t.matchTable.get(round, ResultB, table),
            t.scoreSheet.get(round, Opponent, a),    t.scoreSheet.get(round, Points, a),
            t.scoreSheet.get(round, Opponent, b),    t.scoreSheet.get(round, Points, b)};
}

std::string recoveryText(const JournalRecovery& recovery) {
    std::string text;
    if (recovery.recovered > 0) {
        text = std::to_string(recovery.recovered) +
               (recovery.recovered == 1 ? " match result" : " match results") +
               " typed in the result window had not been saved when the program stopped. " +
               (recovery.recovered == 1 ? "It is" : "They are") + " recorded again" +
               (recovery.saved ? " and saved."
                               : ", but could not be saved: close the result "
                                 "window or end the tournament to save again.");
    }
    for (const std::string& line : recovery.skipped) {
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

}  // namespace

IoResult RecordEnteredResult(Tournament& t, Services& services, const EnterDecision& decision,
                             bool autoSave) {
    RecordResult(t, decision.round, decision.table, decision.first, decision.second);
    // The result is already in memory here. A failed save falls through to the journal just as if
    // Auto Save were off.
    if (autoSave &&
        SaveFiles(t, services, {TournamentFile::MatchTable, TournamentFile::ScoreSheet})) {
        return IoResult::success();
    }
    // The current round and both players are written along with the result so that whyNot can
    // later tell whether the line still fits the tournament.
    ItemWriter line;
    for (int value : {t.roundState.currentRound, decision.round, decision.table,
                      t.matchTable.get(decision.round, PlayerA, decision.table),
                      t.matchTable.get(decision.round, PlayerB, decision.table), decision.first,
                      decision.second}) {
        line.integer(value);
    }
    line.endLine();
    return services.fs.appendDurably(services.workPath(resultJournalName(t.code)), line.bytes());
}

std::string journalFailureText(const IoResult& failure) {
    return "The result is recorded, but it could not be secured against a crash of the "
           "program until the window is closed.\n" +
           failure.message +
           "\nCheck Auto Save to save every result as it is entered, or close the window to "
           "save the results.";
}

JournalRecovery RecoverResultJournal(Tournament& t, Services& services) {
    JournalRecovery recovery;
    // A reader of a tournament open elsewhere writes nothing: the journal belongs to the window
    // that has it open.
    if (!t.session.tournamentLoaded || services.showOnly) return recovery;
    auto path = findFileNoCase(services.fs, services.workDir, resultJournalName(t.code));
    if (!path) return recovery;
    recovery.found = true;
    auto bytes = readBoundedFile(services, *path, ExchangeFileLimit);
    // An unreadable journal is reported and left where it is; this path does not remove it.
    if (!bytes) {
        recovery.skipped.push_back("The result journal " + resultJournalName(t.code) +
                                   " cannot be read; its results are not recorded again.");
        services.dialogs.message(recoveryText(recovery), Buttons::Ok, Icon::Exclamation,
                                 JournalRecoveryTitle);
        return recovery;
    }
    // The lines below are views into this string, so it has to stay alive for the whole loop.
    const std::string text = decodeFileText(*bytes);
    int number = 0;
    for (std::string_view raw : journalLines(text)) {
        // Counted before blank lines are passed over, so the number in a message is the line's
        // place in the file.
        ++number;
        if (raw.find_first_not_of(" \t\x1A") == std::string_view::npos) continue;
        auto line = parseJournalLine(raw);
        std::string reason = line ? whyNot(t, *line) : "the line cannot be read";
        if (!reason.empty()) {
            std::string where = line ? " (round " + std::to_string(line->round) + ", table " +
                                           std::to_string(line->table) + ")"
                                     : "";
            recovery.skipped.push_back("Line " + std::to_string(number) + " of the journal" +
                                       where + " is skipped: " + reason + ".");
            continue;
        }
        // Comparing the cells before and after counts only lines that changed something. A result
        // the files hold already, or the same line twice, adds nothing, while a correction that
        // alters the cells again counts again and replaces the earlier result.
        const std::vector<int> before = resultCells(t, line->round, line->table);
        RecordResult(t, line->round, line->table, line->first, line->second);
        if (resultCells(t, line->round, line->table) != before) ++recovery.recovered;
    }
    if (recovery.recovered > 0) {
        // As the result window saves on closing; the save removes the journal.
        recovery.saved = RecountAndSave(t, services);
    } else {
        // Nothing new was recorded, so there is nothing to save and the journal can go. Lines that
        // were skipped then remain only in the message and in the returned recovery.
        services.fs.remove(*path);
    }
    if (recovery.recovered > 0 || !recovery.skipped.empty()) {
        services.dialogs.message(recoveryText(recovery), Buttons::Ok, Icon::Information,
                                 JournalRecoveryTitle);
    }
    return recovery;
}

}  // namespace quorvane
