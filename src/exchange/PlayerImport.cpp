#include "exchange/PlayerImport.h"

#include <algorithm>

#include "platform/TextFile.h"
#include "platform/Utf8.h"

namespace quorvane {

namespace {

constexpr int LongestName = 23;
constexpr int LongestMemberNumber = 6;
// Stands for a doubled quote inside a quoted item: a control character, so the text that held
// it is refused as unstorable instead of being cut at the quote.
constexpr char DoubledQuote = '\x01';

bool isLineEnd(char ch) { return ch == '\r' || ch == '\n'; }
bool isSeparator(char ch) { return ch == ',' || isLineEnd(ch); }

// Spreadsheet programs write a double quote inside a quoted item as two double quotes. The item
// reader would end the item at the first of them and silently drop the rest of the name, so
// every such pair is replaced by a marker that makes the item unstorable.
std::string markDoubledQuotes(std::string text) {
    std::size_t pos = 0;
    const std::size_t size = text.size();
    while (pos < size) {
        while (pos < size && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        if (pos < size && text[pos] == '"') {
            ++pos;
            while (pos < size) {
                if (text[pos] == '"') {
                    if (pos + 1 < size && text[pos + 1] == '"') {
                        text.replace(pos, 2, 1, DoubledQuote);
                        ++pos;
                        continue;
                    }
                    ++pos;
                    break;
                }
                ++pos;
            }
        }
        while (pos < size && !isSeparator(text[pos])) ++pos;
        if (pos < size) ++pos;
    }
    return text;
}

// Reads the first item (the tournament code) and returns a reader placed at the first record.
// A spreadsheet program writes empty cells after the code to fill its first row; when the rest
// of the first line holds only such empty items, the records start on the next line.
std::optional<std::string> readCode(const std::string& text, ItemReader& reader) {
    std::size_t eol = text.find_first_of("\r\n");
    std::string firstLine = text.substr(0, eol);
    // The line end makes an empty cell after a last comma an item of its own.
    ItemReader head(firstLine + "\n");
    auto code = head.readText();
    if (!code) return std::nullopt;
    bool emptyCellsOnly = !head.atEnd();
    while (!head.atEnd()) {
        auto cell = head.readText();
        if (!cell || !cell->empty() || head.lastWasQuoted()) emptyCellsOnly = false;
    }
    if (emptyCellsOnly) {
        std::size_t next = eol == std::string::npos ? text.size() : eol + 1;
        if (eol != std::string::npos && text[eol] == '\r' && next < text.size() &&
            text[next] == '\n') {
            ++next;
        }
        reader = ItemReader(text.substr(next));
        return code;
    }
    reader = ItemReader(text);
    return reader.readText();
}

// A text of blanks only names nobody; the register refuses it too.
bool blankOnly(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool acceptableName(const std::string& name) {
    return utf8Length(name) >= 2 && !hasUnstorableCharacter(name) && !blankOnly(name);
}

bool acceptableMemberNumber(const std::string& number) {
    int length = utf8Length(number);
    return length >= 1 && length <= LongestMemberNumber && !hasUnstorableCharacter(number) &&
           !blankOnly(number);
}

}  // namespace

std::vector<PanelLine> importHelpText() {
    return {
        {" This option allows you to use a diskette file from your data base of players.", false},
        {"", false},
        {"  ALL EXISTING PLAYER DATA WILL BE ERASED", false},
        {"", false},
        {" Filename         QRVPLAY.DAT", true},
        {" First record     Tournament Code", true},
        {" Player record    Name, DC Number, Rating", true},
        {"", true},
        {" Just the name    Peter Hansen", true},
        {" Name and rating  Peter Hansen,1750", true},
        {" Name and DC      Peter Hansen,104523", true},
        {" The lot          Peter Hansen,104523,1750", true},
        {"", false},
        {"  The EOR character must be a Carriage Return.", false},
    };
}

std::string formatHashes(int count) { return count == 0 ? std::string() : std::to_string(count); }

std::vector<std::string> importResultLines(int recorded, int bypassed) {
    std::vector<std::string> lines;
    lines.emplace_back();
    lines.push_back(formatHashes(recorded) + " Players successfully recorded");
    if (bypassed > 0) lines.push_back(formatHashes(bypassed) + " records bypassed");
    lines.emplace_back();
    if (recorded > 0) lines.emplace_back(" Please check list of players");
    return lines;
}

ImportReading readPlayerImport(Tournament& tournament, std::string_view bytes,
                               ImportLayout layout) {
    ImportReading reading;
    std::string text = withoutTrailingBlankLines(markDoubledQuotes(decodeFileText(bytes)));
    ItemReader reader{std::string()};
    auto code = readCode(text, reader);
    if (!code) {
        reading.status = ImportStatus::NotFound;
        return reading;
    }
    if (asciiUpper(*code) != asciiUpper(tournament.code)) {
        reading.status = ImportStatus::WrongCode;
        return reading;
    }

    // The import replaces the whole list; from here on the old players are gone.
    tournament.players.clear();
    const int capacity = std::min(tournament.setup.playerCapacity, ProgramCapacity);

    while (!reader.atEnd()) {
        auto name = reader.readText();
        std::optional<std::string> memberNumber = std::string();
        if (name && layout == ImportLayout::NameAndMemberNumber) memberNumber = reader.readText();
        if (!name || !memberNumber) {
            reading.status = ImportStatus::FaultyRecords;
            return reading;
        }
        if (tournament.playerRecordCount() >= capacity) {
            ++reading.bypassed;
            continue;
        }
        bool accepted = acceptableName(*name) &&
                        (layout == ImportLayout::JustName || acceptableMemberNumber(*memberNumber));
        if (!accepted) {
            ++reading.bypassed;
            continue;
        }
        PlayerRecord record;
        record.number = tournament.playerRecordCount() + 1;
        record.name = utf8Left(*name, LongestName);
        record.memberNumber = *memberNumber;
        tournament.players.push_back(std::move(record));
        ++reading.recorded;
    }
    reading.status = ImportStatus::Imported;
    return reading;
}

}  // namespace quorvane
