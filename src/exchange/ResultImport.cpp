/*
 * Reads a text file of match results into the current round of an open tournament. The text is cut
 * into records, the first record must name this tournament and its current round, and each later
 * record passes a chain of checks before its result is stored. A refusal in the first record
 * returns before anything is recorded, while a bad later record costs just itself, because items
 * are taken line by line. The same part supplies the caption and help text of the window, built
 * from the code and round of the open tournament.
 */
#include "exchange/ResultImport.h"

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "results/Results.h"

namespace quorvane {

namespace {

// Far outside every range the checks accept, and safe to compare.
constexpr long long HugeWhole = 1'000'000'000'000LL;
// Once this many lines are kept, further errors are neither stored nor passed to onLine, but the
// records after them are still read and recorded.
constexpr std::size_t MaxErrorLines = 1000;

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits the text into its records: a line ends at CR LF, LF or CR; a Ctrl-Z ends the file.
std::vector<std::string_view> recordLines(std::string_view text) {
    if (auto eof = text.find('\x1A'); eof != std::string_view::npos) text = text.substr(0, eof);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        // A last line without a line end still counts as a record.
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Steps over the LF of a CR LF pair: in "1,6,3\r\n12,1,4" the CR is at 5, start becomes 6,
        // finds the LF and moves on to 7. The size test covers a CR that ends the text.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// The items of one record, when it has at least `count` of them and nothing but empty items
// after them.
std::optional<std::vector<std::string>> recordItems(std::string_view line, std::size_t count) {
    ItemReader reader{std::string(line)};
    std::vector<std::string> items;
    while (!reader.atEnd()) {
        auto item = reader.readText();
        if (!item) break;
        if (items.size() < count) {
            items.push_back(std::move(*item));
        } else if (!trimBlanks(*item).empty()) {
            // With a count of 3, a filled fourth item as in "1,6,3,4" spoils the record, whereas
            // blank items after the third are passed over.
            return std::nullopt;
        }
    }
    if (items.size() < count) return std::nullopt;
    return items;
}

// Both bounds are included, and a missing or fractional number fails. The callers convert to int
// only after this test, so the value fits.
bool inRange(const std::optional<FileNumber>& number, long long low, long long high) {
    return number && !number->fractional && number->whole >= low && number->whole <= high;
}

}  // namespace

// "007.50" gives whole 7 with fractional set, "12.0" gives plain 12, and "5." and ".5" are both
// accepted. A lone sign or point has no digits on either side and gives nullopt.
std::optional<FileNumber> parseFileNumber(std::string_view item) {
    item = trimBlanks(item);
    bool negative = false;
    if (!item.empty() && (item.front() == '-' || item.front() == '+')) {
        negative = item.front() == '-';
        item.remove_prefix(1);
    }
    std::size_t point = item.find('.');
    std::string_view whole = item.substr(0, point);
    std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : item.substr(point + 1);
    auto allDigits = [](std::string_view s) {
        for (char ch : s) {
            if (ch < '0' || ch > '9') return false;
        }
        return true;
    };
    if ((whole.empty() && decimals.empty()) || !allDigits(whole) || !allDigits(decimals)) {
        return std::nullopt;
    }
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    FileNumber number;
    number.fractional = decimals.find_first_not_of('0') != std::string_view::npos;
    // Twelve digits reach at most 999,999,999,999, one below HugeWhole, so the sum cannot
    // overflow. Leading zeros are gone by now, so a long run of them before a 5 still reads as 5.
    if (whole.size() > 12) {
        number.whole = HugeWhole;
    } else {
        for (char ch : whole) number.whole = number.whole * 10 + (ch - '0');
    }
    if (negative) {
        // Int rounds down: the whole part of -0.5 is -1.
        number.whole = -number.whole - (number.fractional ? 1 : 0);
    }
    return number;
}

std::string resultDisketteCaption(const Tournament& tournament) {
    return "Input of match results on diskette from round " +
           std::to_string(tournament.roundState.currentRound);
}

std::vector<std::string> resultDisketteHelpLines(const Tournament& tournament) {
    return {" Name of file:  QRVMATCH.DAT",
            "",
            " First record: Tournament code, round",
            " Then one record per match result:  table,points,points",
            " The EOR character must be Carriage Return.",
            "",
            " The record items must be comma-delimited. Example:",
            "",
            " " + tournament.code + "," + std::to_string(tournament.roundState.currentRound),
            " 1,6,3",
            " 12,1,4",
            "",
            " Records meeting these demands will update the match file.",
            " Errors will be reported on the screen."};
}

ResultFileReading readResultFileText(Tournament& tournament, std::string_view text,
                                     const std::function<void(const std::string&)>& onLine) {
    ResultFileReading reading;
    const int round = tournament.roundState.currentRound;
    std::vector<std::string_view> lines = recordLines(text);
    std::size_t next = 0;
    auto skipBlankLines = [&] {
        while (next < lines.size() && trimBlanks(lines[next]).empty()) ++next;
    };

    // The first record: the tournament code and the round.
    skipBlankLines();
    std::optional<std::vector<std::string>> first;
    if (next < lines.size()) first = recordItems(lines[next++], 2);
    std::optional<FileNumber> firstRound;
    if (first) firstRound = parseFileNumber((*first)[1]);
    if (!first || !firstRound) {
        reading.refusal = WrongIdentification;
        return reading;
    }
    // The code is cut or padded to four characters and compared without regard to case, so "y143"
    // matches a tournament Y143.
    std::string code = utf8Left((*first)[0], 4);
    while (utf8Length(code) < 4) code += ' ';
    if (asciiUpper(code) != asciiUpper(tournament.code)) {
        reading.refusal = WrongTournamentCode;
        return reading;
    }
    if (firstRound->fractional || firstRound->whole != round) {
        reading.refusal = WrongRound;
        return reading;
    }

    // A hostile file can hold millions of bad records: the first ones are enough to show.
    auto report = [&](const char* line) {
        if (reading.errorLines.size() >= MaxErrorLines) return;
        reading.errorLines.push_back(line);
        if (onLine) onLine(line);
    };
    // Whole division leaves out the player with the bye: 9 active players give tables 1 to 4.
    const int tables = tournament.activePlayerCount() / 2;
    for (;;) {
        skipBlankLines();
        if (next >= lines.size()) break;
        auto items = recordItems(lines[next++], 3);
        if (!items) {
            report(RecordError);
            continue;
        }
        // 1. A table drawn in the current round, within the active players' tables (silent).
        auto table = parseFileNumber((*items)[0]);
        // The range test must come first, because it also proves that the table holds a number
        // before it is dereferenced for isDrawnTable.
        if (!inRange(table, 1, tables) || !isDrawnTable(tournament, round, int(table->whole))) {
            continue;
        }
        // 2. Two results from 0 to 9 (silent).
        auto a = parseFileNumber((*items)[1]);
        auto b = parseFileNumber((*items)[2]);
        if (!inRange(a, 0, 9) || !inRange(b, 0, 9)) continue;
        // 3. The pair must be possible under the scoring of the tournament.
        const int firstResult = int(a->whole);
        const int secondResult = int(b->whole);
        if (!IsValidResult(tournament, firstResult, secondResult)) {
            report(WrongMatchResult);
            continue;
        }
        // 4. Stored as a typed result.
        if (RecordResult(tournament, round, int(table->whole), firstResult, secondResult)) {
            ++reading.recorded;
        }
    }
    const std::string recorded = std::to_string(reading.recorded);
    reading.summary = {"", " " + recorded + " match results for round " + std::to_string(round) +
                               " successfully recorded."};
    return reading;
}

}  // namespace quorvane
