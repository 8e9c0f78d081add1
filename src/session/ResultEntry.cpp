/*
 * Decides what the result entry window does with the typed text, without storing anything or
 * touching the window. tableNamesFor looks up the names for a typed table, decideEnter checks all
 * the fields and returns either the result to record or the box to go back to, and resultListLines
 * builds the lines of the match list. They work from the same tournament state and share the small
 * parsers boxNumber and boxDigit, so a typed text is read the same way everywhere.
 */
#include "session/ResultEntry.h"

#include "model/TextFields.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "results/Results.h"

namespace quorvane {

namespace {

std::string playerName(const Tournament& tournament, int number) {
    // A number that is not a player's gives an empty name; isPlayer is asked first so that
    // player() is called only with a number it knows.
    return tournament.isPlayer(number) ? tournament.player(number).name : std::string();
}

// The table typed in the table box, when it is drawn in the current round.
std::optional<int> currentTable(const Tournament& tournament, std::string_view text) {
    // The range is checked before isDrawnTable looks the table up. The current round is used even
    // when a result of an earlier round is entered, so callers check that round for themselves.
    auto table = boxNumber(text);
    if (!table || *table < 1 || *table > tournament.tableCount()) return std::nullopt;
    if (!isDrawnTable(tournament, tournament.roundState.currentRound, *table)) return std::nullopt;
    return table;
}

EnterDecision refocus(EntryBox box, std::string reason) {
    EnterDecision decision;
    decision.action = EnterDecision::Refocus;
    decision.focus = box;
    decision.reason = std::move(reason);
    return decision;
}

// The result part of an all-matches line.
std::string resultPart(const Tournament& tournament, int round, int table, ListRefill refill) {
    // Five blanks, as wide as " 0-0 ", so that the names of a match without a result stay in line
    // with the others.
    if (!hasResult(tournament, round, table)) return "     ";
    const MatchTable& matches = tournament.matchTable;
    const int a = matches.get(round, PlayerA, table);
    const int b = matches.get(round, PlayerB, table);
    const int pointsA = tournament.scoreSheet.get(round, Points, a);
    const int pointsB = tournament.scoreSheet.get(round, Points, b);
    const bool conversion = tournament.setup.pointsConversion == 1;
    // With points conversion a nil result can carry points, so the score sheet's points are shown
    // instead; only a refill after a check box change still gives 0-0.
    if (isNilResult(tournament, round, table) &&
        (!conversion || refill == ListRefill::CheckBoxChange)) {
        return " 0-0 ";
    }
    return padLeft(std::to_string(pointsA), 2) + "-" + std::to_string(pointsB);
}

}  // namespace

// Negative numbers are within the range, so each caller checks the lower limit itself.
std::optional<int> boxNumber(std::string_view text) { return parseInteger(text, -99999, 99999); }

std::optional<int> boxDigit(std::string_view text) {
    // Exactly one character from 0 to 9 passes: "7" gives 7, while an empty box, "12" and "-1"
    // give nothing.
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
    return text[0] - '0';
}

TableNames tableNamesFor(const Tournament& tournament, const ResultEntryFields& fields) {
    TableNames names;
    const int current = tournament.roundState.currentRound;
    int round = current;
    // 2. An earlier round must be named first.
    if (fields.previousRound) {
        auto earlier = boxNumber(fields.round);
        // The limit here is the round before the current one, whereas decideEnter goes by the
        // completed rounds.
        if (!earlier || *earlier < 1 || *earlier > current - 1) {
            names.focus = EntryBox::Round;
            return names;
        }
        round = *earlier;
    }
    // 3. The table must be drawn in the current round; the names come from the round entered.
    auto table = currentTable(tournament, fields.table);
    if (!table) {
        names.focus = EntryBox::Table;
        return names;
    }
    // A table drawn now may be absent from the earlier round; then no names are shown and no box
    // is named for the focus.
    if (!isDrawnTable(tournament, round, *table)) return names;
    names.shown = true;
    names.first = playerName(tournament, tournament.matchTable.get(round, PlayerA, *table));
    names.second = playerName(tournament, tournament.matchTable.get(round, PlayerB, *table));
    return names;
}

bool refusedPair(const Tournament& tournament, std::string_view first, std::string_view second) {
    auto a = boxDigit(first);
    auto b = boxDigit(second);
    // True only once both boxes hold a digit, so a half-typed pair is not refused while the second
    // result is still to come.
    return a && b && !IsValidResult(tournament, *a, *b);
}

EnterDecision decideEnter(const Tournament& tournament, const ResultEntryFields& fields) {
    const RoundState& state = tournament.roundState;
    // 1. A refused pair is discarded, never stored.
    if (fields.refusedPairShown || refusedPair(tournament, fields.first, fields.second)) {
        EnterDecision decision;
        decision.action = EnterDecision::DiscardRefusedPair;
        decision.focus = EntryBox::First;
        decision.reason = "Text3, Text4: the result " + fields.first + "-" + fields.second +
                          " is not possible under the scoring of this tournament";
        return decision;
    }
    // 2. An earlier round must be a completed one.
    std::optional<int> earlier;
    if (fields.previousRound) {
        earlier = boxNumber(fields.round);
        // With 2 rounds completed, 1 and 2 pass and 3 is refused; with none completed no number
        // passes.
        if (!earlier || *earlier < 1 || *earlier > state.roundsCompleted) {
            return refocus(EntryBox::Round, "Text1: the earlier round must be a number from 1 to " +
                                                std::to_string(state.roundsCompleted));
        }
    }
    // 3. The table must be drawn in the current round.
    auto table = currentTable(tournament, fields.table);
    if (!table) {
        return refocus(EntryBox::Table, "Text2: no table " + fields.table + " is drawn in round " +
                                            std::to_string(state.currentRound));
    }
    // 4. Both results must be digits.
    auto first = boxDigit(fields.first);
    if (!first) return refocus(EntryBox::First, "Text3: the first result must be one digit");
    auto second = boxDigit(fields.second);
    if (!second) return refocus(EntryBox::Second, "Text4: the second result must be one digit");
    EnterDecision decision;
    // Filled in before the last two checks, so the InvalidSetup and InvalidTable decisions carry
    // the table and results as well; the round is set only after the setup check.
    decision.table = *table;
    decision.first = *first;
    decision.second = *second;
    // 5. A scoring system the program does not know stores nothing.
    if (tournament.setup.pointsConversion != 0 && tournament.setup.pointsConversion != 1) {
        decision.action = EnterDecision::InvalidSetup;
        return decision;
    }
    // 6. The earlier round must have that table too.
    decision.round = earlier ? *earlier : state.currentRound;
    // Needed only for an earlier round, as currentTable has already found the table in the current
    // one.
    if (earlier && !isDrawnTable(tournament, decision.round, decision.table)) {
        decision.action = EnterDecision::InvalidTable;
        decision.focus = EntryBox::Round;
        return decision;
    }
    decision.action = EnterDecision::Record;
    return decision;
}

std::string invalidSetupText(const Tournament& tournament) {
    std::string text = "System Error. The Setup file is invalid.\n";
    if (tournament.roundState.currentRound == 1) text += "Please run Setup from the main menu.";
    return text;
}

std::vector<ResultListLine> resultListLines(const Tournament& tournament, int round,
                                            bool remainingOnly, ListRefill refill) {
    std::vector<ResultListLine> lines;
    const MatchTable& matches = tournament.matchTable;
    for (int table = 1; table <= tournament.tableCount(); ++table) {
        if (!isDrawnTable(tournament, round, table)) continue;
        const std::string first = playerName(tournament, matches.get(round, PlayerA, table));
        const std::string second = playerName(tournament, matches.get(round, PlayerB, table));
        std::string text = padLeft(std::to_string(table), 3);
        if (remainingOnly) {
            if (hasResult(tournament, round, table)) continue;
            // With 7 blanks after the 3 of the table number the names start after 10 characters,
            // as in the list of all matches; with 6 they start one place earlier.
            text += std::string(refill == ListRefill::CheckBoxChange ? 7 : 6, ' ');
            text += first + " - " + formatField(NamePattern, second);
        } else {
            text += ' ';
            text += resultPart(tournament, round, table, refill);
            // Brings the part before the names to 9 characters: table 12 with 3-1 gives " 12
            // 3-1", which is 8, so one blank is added, while a blank result or " 0-0 " already
            // makes 9.
            if (utf8Length(text) < 9) text += " ";
            text += " " + first + " - " + second;
        }
        lines.push_back({table, std::move(text)});
    }
    return lines;
}

std::vector<std::string> resultEntryHints(const Tournament& tournament) {
    std::vector<std::string> hints = {"Auto Save not checked = faster execution",
                                      "Remaining results not checked = all matches ->"};
    if (tournament.setup.pointsConversion == 1) {
        hints.push_back("");
        hints.push_back("Points Conversion is active");
    }
    return hints;
}

}  // namespace quorvane
