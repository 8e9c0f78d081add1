#include "store/TournamentStore.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "pairing/Standings.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "store/Consistency.h"
#include "store/History.h"
#include "store/PendingDrops.h"
#include "store/Recovery.h"
#include "store/ReportedResults.h"
#include "store/SaveTransaction.h"

namespace quorvane {

namespace {

constexpr int Int16Min = -32768;
constexpr int Int16Max = 32767;

const char* suffix(TournamentFile file) {
    switch (file) {
        case TournamentFile::Setup:
            return "fast.dat";
        case TournamentFile::Players:
            return "delt.dat";
        case TournamentFile::MatchTable:
            return "kamp.dat";
        case TournamentFile::RoundState:
            return "rund.dat";
        case TournamentFile::ScoreSheet:
            return "skem.dat";
        case TournamentFile::FinalTotals:
            return "slut.dat";
        case TournamentFile::PendingDrops:
            return DropOutFileSuffix.data();
        case TournamentFile::ReportedResults:
            return ReportedFileSuffix.data();
    }
    return "";
}

// Texts read from a file are made storable: control characters become blanks (a text stays on
// one line), and a double quote (possible only in an unquoted item) becomes an apostrophe, so
// the text is written back and read again unchanged.
std::string withoutControls(std::string text) {
    for (char& ch : text) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = ' ';
        if (ch == '"') ch = '\'';
    }
    return text;
}

// The path of a file of the working directory, found whatever the case of its name. Only
// plain file names are looked up.
std::optional<std::string> findWorkFile(Services& services, const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    return findFileNoCase(services.fs, services.workDir, name);
}

// The bytes of a file of the working directory; null when it is missing or cannot be read.
SharedText readWorkFile(Services& services, const std::string& name) {
    auto path = findWorkFile(services, name);
    if (!path) return nullptr;
    return readSharedFile(services, *path);
}

void fatal(Services& services, const std::string& text, const std::string& title,
           bool beep = true) {
    if (beep) services.dialogs.beep();
    services.dialogs.message(text, Buttons::Ok, Icon::Critical, title);
}

void showUnknownCode(Services& services) {
    services.dialogs.beep();
    services.dialogs.message(" Unknown tournament code or wrong format", Buttons::Ok,
                             Icon::Critical);
}

// The bytes of a value of 0 .. max written on a line of its own.
std::size_t integerLineSize(int max) {
    std::size_t size = 3;
    for (int rest = max; rest >= 10; rest /= 10) ++size;
    return size;
}

// The identity of a player in the rating result file.
void writeIdentity(ItemWriter& out, const Tournament& t, int number) {
    if (!t.isPlayer(number)) {
        out.text("");
        return;
    }
    const PlayerRecord& p = t.player(number);
    if (p.reservedNumber > 0) {
        out.integer(p.reservedNumber);
        return;
    }
    std::string_view member = p.memberNumber;
    while (!member.empty() && member.front() == ' ') member.remove_prefix(1);
    out.text(member);
}

std::string failureText(const SaveFailure& failure, const std::vector<SaveEntry>& entries,
                        bool tournamentStaysOpen) {
    std::string which = failure.fileName;
    if (which.empty()) {
        for (const SaveEntry& entry : entries) {
            if (!which.empty()) which += ", ";
            which += entry.name;
        }
    }
    return "The tournament files could not be saved.\nFile: " + which +
           "\nSystem error: " + std::strerror(failure.error) +
           (failure.detail.empty() ? std::string() : "\n" + failure.detail) +
           "\nThe files are as they were before this save. " +
           (tournamentStaysOpen
                ? "The tournament is still open and nothing was lost; free some space or fix "
                  "the folder and save again."
                : "The change was not saved; free some space or fix the folder and run the "
                  "command again.");
}

}  // namespace

// --- Names ------------------------------------------------------------------------------------

std::string tournamentFileName(std::string_view code, TournamentFile file) {
    return std::string(code) + suffix(file);
}

std::string resultJournalName(std::string_view code) {
    return std::string(code) + std::string(JournalFileSuffix);
}

void BuildFileNames(Tournament& t) {
    t.files.setup = tournamentFileName(t.code, TournamentFile::Setup);
    t.files.players = tournamentFileName(t.code, TournamentFile::Players);
    t.files.matchTable = tournamentFileName(t.code, TournamentFile::MatchTable);
    t.files.roundState = tournamentFileName(t.code, TournamentFile::RoundState);
    t.files.scoreSheet = tournamentFileName(t.code, TournamentFile::ScoreSheet);
    t.files.finalTotals = tournamentFileName(t.code, TournamentFile::FinalTotals);
}

bool isWellFormedCode(std::string_view code) {
    if (code.size() != 4) return false;
    for (char ch : code) {
        bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        bool digit = ch >= '0' && ch <= '9';
        if (!letter && !digit) return false;
    }
    return true;
}

std::string ratingFileName(std::string_view code) { return "RQRV" + std::string(code) + ".DAT"; }

bool codeHasFiles(FileSystem& fs, const std::string& dir, std::string_view code) {
    const std::string lowerCode = asciiLower(std::string(code));
    std::vector<std::string> prefixes;
    for (TournamentFile file :
         {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
          TournamentFile::RoundState, TournamentFile::ScoreSheet, TournamentFile::FinalTotals}) {
        prefixes.push_back(lowerCode + suffix(file));
    }
    for (std::string_view kept : KeptFileSuffixes)
        prefixes.push_back(lowerCode + std::string(kept));
    prefixes.push_back(asciiLower(ratingFileName(code)));
    for (const std::string& entry : fs.listDir(dir.empty() ? "." : dir)) {
        const std::string name = asciiLower(entry);
        for (const std::string& prefix : prefixes) {
            if (name.starts_with(prefix)) return true;
        }
    }
    return false;
}

// --- Writers ----------------------------------------------------------------------------------

std::string setupFileText(const TournamentSetup& s) {
    ItemWriter out;
    out.text(s.name).endLine();
    out.text(s.numberSystemName).endLine();
    for (int value : {s.rounds, s.pointsConversion, s.duelsPerMatch, s.pointsWonDuel, s.pointsDraw,
                      s.pointsLostDuel, s.pointsBye, s.playerCapacity, s.maxRounds, s.rated,
                      s.sanctioned, s.nextForgottenSerial, s.nextNoNumberSerial}) {
        out.integer(value).endLine();
    }
    out.text(s.eventNumber).endLine();
    for (int value : {s.pointsWin20, s.pointsWin21, s.pointsLoss12, s.pointsWin10, s.pointsLoss01,
                      s.deletedCount, s.droppedOutCount}) {
        out.integer(value).endLine();
    }
    return out.take();
}

std::string playersFileText(const Tournament& t) {
    ItemWriter out;
    // Four numbers, two quoted texts, the commas and the line end of every record.
    std::size_t size = 0;
    for (const PlayerRecord& p : t.players) size += p.name.size() + p.memberNumber.size() + 40;
    out.reserve(size);
    for (const PlayerRecord& p : t.players) {
        out.integer(p.number)
            .text(p.name)
            .integer(p.rating)
            .integer(p.dropOutRound)
            .integer(p.reservedNumber)
            .text(p.memberNumber)
            .endLine();
    }
    return out.take();
}

std::string matchTableFileText(const Tournament& t) {
    ItemWriter out;
    const int rounds = t.setup.maxRounds;
    // Each value is a table or player number, or a shorter result, and its line end.
    out.reserve(static_cast<std::size_t>(t.tableCount()) * 5 * std::max(rounds, 0) *
                integerLineSize(std::max(t.tableCount(), t.playerRecordCount())));
    // Where the array holds every cell written, a table's rounds are written from it straight.
    const MatchTable& m = t.matchTable;
    const bool fits = rounds > 0 && m.rounds() >= rounds && m.count() >= t.tableCount();
    for (int table = 1; table <= t.tableCount(); ++table) {
        for (int item = TableNumber; item <= ResultB; ++item) {
            if (fits) {
                out.integerLines(m.roundsOf(item, table), static_cast<std::size_t>(rounds),
                                 m.roundStride());
                continue;
            }
            for (int r = 1; r <= rounds; ++r) out.integer(m.get(r, item, table)).endLine();
        }
    }
    return out.take();
}

std::string roundStateFileText(const RoundState& state) {
    ItemWriter out;
    out.integer(state.currentRound).endLine();
    out.integer(state.roundsCompleted).endLine();
    out.number(state.ratingSum).endLine();
    out.text(state.partnerCode).endLine();
    out.integer(state.half).endLine();
    return out.take();
}

std::string scoreSheetFileText(const Tournament& t) {
    ItemWriter out;
    const int rounds = t.setup.maxRounds;
    // Each value is an opponent's number, or fewer points, and its line end.
    out.reserve(static_cast<std::size_t>(t.playerRecordCount()) * 2 * std::max(rounds, 0) *
                integerLineSize(t.playerRecordCount()));
    const ScoreSheet& sheet = t.scoreSheet;
    const bool fits =
        rounds > 0 && sheet.rounds() >= rounds && sheet.count() >= t.playerRecordCount();
    for (int p = 1; p <= t.playerRecordCount(); ++p) {
        for (int item = Opponent; item <= Points; ++item) {
            if (fits) {
                out.integerLines(sheet.roundsOf(item, p), static_cast<std::size_t>(rounds),
                                 sheet.roundStride());
                continue;
            }
            for (int r = 1; r <= rounds; ++r) out.integer(sheet.get(r, item, p)).endLine();
        }
    }
    return out.take();
}

std::string finalTotalsFileText(const Tournament& t) {
    ItemWriter out;
    for (int rank = 1; rank <= t.standings.size(); ++rank) {
        const Standing& s = t.standings.at(rank);
        if (s.playerNumber <= 0 || !t.isPlayer(s.playerNumber)) continue;
        if (!t.player(s.playerNumber).active()) continue;
        out.integer(s.playerNumber).endLine();
        out.integer(s.points).endLine();
        out.integer(s.resistance).endLine();
    }
    return out.take();
}

std::string ratingFileText(const Tournament& t, const DateTime& moment) {
    ItemWriter out;
    out.text(compactDate(moment)).endLine();
    for (int r = 1; r <= t.roundState.roundsCompleted; ++r) {
        for (int table = 1; table <= t.tableCount(); ++table) {
            if (t.matchTable.get(r, TableNumber, table) <= 0) continue;
            const int resultA = t.matchTable.get(r, ResultA, table);
            const int resultB = t.matchTable.get(r, ResultB, table);
            if (resultA <= 0 && resultB <= 0) continue;
            int first = t.matchTable.get(r, PlayerA, table);
            int second = t.matchTable.get(r, PlayerB, table);
            if (resultA < resultB) std::swap(first, second);
            writeIdentity(out, t, first);
            writeIdentity(out, t, second);
            out.text(resultA == resultB ? "X" : " ").endLine();
        }
    }
    return out.take();
}

namespace {

// The text last written from one of the two large arrays, with the version of the array it was
// made of: a save writes the same arrays several times in a row (the snapshot before a draw, the
// draw's save, the closing save), and an array of that version still has those cells.
struct ArrayText {
    int rounds = -1;  // rounds written (maxRounds)
    int count = -1;   // tables or players written
    std::uint64_t version = 0;
    SharedText text;
};

thread_local ArrayText lastMatchTable;
thread_local ArrayText lastScoreSheet;

// Notes a text as the one the array writes (as rounds and count rounds and tables or players),
// made from it or read as the program writes it, until the array changes.
template <int Items, typename Cell>
void knowAsWritten(ArrayText& last, const RoundArray<Items, Cell>& array, int rounds, int count,
                   SharedText text) {
    last.rounds = rounds;
    last.count = count;
    last.version = array.version();
    last.text = std::move(text);
}

template <int Items, typename Cell, typename Write>
SharedText writtenOnce(ArrayText& last, const RoundArray<Items, Cell>& array, int rounds, int count,
                       Write write) {
    if (!last.text || last.rounds != rounds || last.count != count ||
        last.version != array.version()) {
        knowAsWritten(last, array, rounds, count, std::make_shared<const std::string>(write()));
    }
    return last.text;
}

SharedText shared(std::string text) { return std::make_shared<const std::string>(std::move(text)); }

}  // namespace

SharedText sharedTournamentFileText(const Tournament& t, TournamentFile file) {
    switch (file) {
        case TournamentFile::Setup:
            return shared(setupFileText(t.setup));
        case TournamentFile::Players:
            return shared(playersFileText(t));
        case TournamentFile::MatchTable:
            return writtenOnce(lastMatchTable, t.matchTable, t.setup.maxRounds, t.tableCount(),
                               [&] { return matchTableFileText(t); });
        case TournamentFile::RoundState:
            return shared(roundStateFileText(t.roundState));
        case TournamentFile::ScoreSheet:
            return writtenOnce(lastScoreSheet, t.scoreSheet, t.setup.maxRounds,
                               t.playerRecordCount(), [&] { return scoreSheetFileText(t); });
        case TournamentFile::FinalTotals:
            return shared(finalTotalsFileText(t));
        case TournamentFile::PendingDrops:
            return shared(pendingDropsFileText(t));
        case TournamentFile::ReportedResults:
            return shared(reportedResultsFileText(t));
    }
    return shared({});
}

std::string tournamentFileText(const Tournament& t, TournamentFile file) {
    return *sharedTournamentFileText(t, file);
}

// --- Readers ----------------------------------------------------------------------------------

std::optional<RoundState> parseRoundStateText(std::string_view bytes) {
    ItemReader in(decodeFileText(bytes));
    RoundState state;
    auto current = in.readInt(0, MaxRoundsLimit);
    if (!current) return std::nullopt;
    auto completed = in.readInt(0, *current);
    if (!completed) return std::nullopt;
    // The sum of the ratings of at most ProgramCapacity records, each a 16-bit value.
    auto ratingSum = in.readDouble();
    constexpr double RatingSumLimit = double(ProgramCapacity) * 32768.0;
    if (!ratingSum || *ratingSum < -RatingSumLimit || *ratingSum > RatingSumLimit) {
        return std::nullopt;
    }
    auto partner = in.readText();
    if (!partner) return std::nullopt;
    auto half = in.readInt(Int16Min, Int16Max);
    if (!half) return std::nullopt;
    state.currentRound = *current;
    state.roundsCompleted = *completed;
    state.ratingSum = *ratingSum;
    std::string code = withoutControls(utf8Left(*partner, 4));
    while (utf8Length(code) < 4) code += ' ';
    state.partnerCode = code;
    state.half = *half;
    return state;
}

std::optional<TournamentSetup> parseSetupText(std::string_view bytes) {
    ItemReader in(decodeFileText(bytes));
    TournamentSetup s;
    auto name = in.readText();
    auto system = in.readText();
    if (!name || !system) return std::nullopt;
    s.name = withoutControls(*name);
    s.numberSystemName = withoutControls(*system);
    int* integers[] = {&s.rounds,
                       &s.pointsConversion,
                       &s.duelsPerMatch,
                       &s.pointsWonDuel,
                       &s.pointsDraw,
                       &s.pointsLostDuel,
                       &s.pointsBye,
                       &s.playerCapacity,
                       &s.maxRounds,
                       &s.rated,
                       &s.sanctioned,
                       &s.nextForgottenSerial,
                       &s.nextNoNumberSerial};
    for (int* field : integers) {
        auto value = in.readInt(Int16Min, Int16Max);
        if (!value) return std::nullopt;
        *field = *value;
    }
    auto event = in.readText();
    if (!event) return std::nullopt;
    s.eventNumber = withoutControls(*event);
    int* optional[] = {&s.pointsWin20,  &s.pointsWin21,  &s.pointsLoss12,   &s.pointsWin10,
                       &s.pointsLoss01, &s.deletedCount, &s.droppedOutCount};
    for (int* field : optional) *field = in.readInt(Int16Min, Int16Max).value_or(0);
    // The arrays are sized by maxRounds and the rounds are counted up to it.
    if (s.maxRounds < 1 || s.maxRounds > MaxRoundsLimit) return std::nullopt;
    if (s.rounds < 0 || s.rounds > s.maxRounds) return std::nullopt;
    if (s.pointsConversion > 1 || s.pointsConversion < 0) s.pointsConversion = 0;
    s.playerCapacity = ProgramCapacity;
    return s;
}

namespace {

// True when the text is printable ASCII without a double quote: withoutControls keeps it as it
// is, and each of its bytes is a character.
bool isPlainText(std::string_view text) {
    for (char ch : text) {
        if (ch < 0x20 || ch > 0x7e || ch == '"') return false;
    }
    return true;
}

// A player's name as it is kept: its first 23 characters, without control characters. Most
// names are kept as they are read.
std::string keptName(std::string name) {
    constexpr std::size_t Longest = 23;
    if (name.size() <= Longest && isPlainText(name)) return name;
    return withoutControls(utf8Left(name, static_cast<int>(Longest)));
}

}  // namespace

std::optional<std::vector<PlayerRecord>> parsePlayersText(std::string_view bytes, int capacity) {
    // Lines put in by hand or by another program may come in another encoding, and an editor
    // may leave blank lines or an end-of-file mark after the last record.
    ItemReader in(withoutTrailingBlankLines(decodeFileTextByLine(bytes)));
    std::vector<PlayerRecord> players;
    // No record is shorter than 14 bytes ("1,"",0,0,0,""" and its line end): room for as many
    // as the bytes can hold, so the records are made in place, never moved to a larger array.
    // The room no record takes is never touched.
    players.reserve(
        std::min(bytes.size() / 14 + 1, static_cast<std::size_t>(std::max(capacity, 0))));
    while (!in.atEnd()) {
        // A record beyond the capacity is no record the program wrote.
        if (static_cast<int>(players.size()) >= capacity) return std::nullopt;
        const int position = static_cast<int>(players.size()) + 1;
        PlayerRecord p;
        auto number = in.readInt(position, position);
        auto name = in.readText();
        auto rating = in.readInt(Int16Min, Int16Max);
        auto dropOut = in.readInt(0, DeletedBeforeStart);
        auto reserved = in.readInt(Int16Min, Int16Max);
        auto member = in.readText();
        if (!number || !name || !rating || !dropOut || !reserved || !member) return std::nullopt;
        p.number = *number;
        p.name = keptName(std::move(*name));
        p.rating = *rating;
        p.dropOutRound = *dropOut;
        p.reservedNumber = *reserved;
        p.memberNumber = withoutControls(std::move(*member));
        players.push_back(std::move(p));
    }
    return players;
}

namespace {

// A reader of a file's bytes: where they need no decoding (no byte-order mark, UTF-8 already, as
// the program writes them) they are read where they are; else the decoded text is read.
ItemReader fileReader(const std::string& bytes, std::string& decoded) {
    if (auto text = undecodedFileText(bytes); text && text->size() == bytes.size()) {
        return ItemReader(bytes, ItemReader::Kept::Text);
    }
    decoded = decodeFileText(bytes);
    return ItemReader(decoded, ItemReader::Kept::Text);
}

// As parseMatchTableText; asWritten tells whether the bytes are those the program writes for the
// cells read.
bool readMatchTableText(const std::string& bytes, Tournament& t, bool& asWritten) {
    asWritten = false;
    std::string decoded;
    ItemReader in = fileReader(bytes, decoded);
    const int n = t.playerRecordCount();
    const int rounds = t.setup.maxRounds;
    // Where the arrays hold every cell read, the cells are written without a check each.
    const bool fits =
        rounds > 0 && t.matchTable.rounds() >= rounds && t.matchTable.count() >= t.tableCount();
    for (int table = 1; table <= t.tableCount(); ++table) {
        for (int item = TableNumber; item <= ResultB; ++item) {
            const bool isPlayer = item == PlayerA || item == PlayerB;
            const int min = isPlayer ? 0 : Int16Min;
            const int max = isPlayer ? n : Int16Max;
            if (fits) {
                const auto count = static_cast<std::size_t>(rounds);
                if (in.readIntLines(t.matchTable.roundsOf(item, table), count,
                                    t.matchTable.roundStride(), min, max) != count) {
                    return false;
                }
                continue;
            }
            for (int r = 1; r <= rounds; ++r) {
                auto value = in.readInt(min, max);
                if (!value) return false;
                t.matchTable.set(r, item, table, *value);
            }
        }
    }
    asWritten = decoded.empty() && in.readAllAsWritten();
    return true;
}

// As parseScoreSheetText, with asWritten as above.
bool readScoreSheetText(const std::string& bytes, Tournament& t, bool& asWritten) {
    asWritten = false;
    std::string decoded;
    ItemReader in = fileReader(bytes, decoded);
    const int n = t.playerRecordCount();
    const int rounds = t.setup.maxRounds;
    const bool fits = rounds > 0 && t.scoreSheet.rounds() >= rounds && t.scoreSheet.count() >= n;
    // One player's values of an item, round by round, read at once and checked before they are
    // kept: a refused value leaves the ones before it stored, as when they are read one by one.
    std::vector<int> run(fits ? static_cast<std::size_t>(rounds) : 0);
    for (int p = 1; p <= n; ++p) {
        for (int item = Opponent; item <= Points; ++item) {
            if (fits) {
                const std::size_t read =
                    in.readIntLines(run.data(), run.size(), 1, Int16Min, Int16Max);
                int* cell = t.scoreSheet.roundsOf(item, p);
                const std::size_t stride = t.scoreSheet.roundStride();
                for (std::size_t r = 0; r < read; ++r) {
                    const int value = run[r];
                    if (item == Opponent && value != ByeMarker && (value < 0 || value > n)) {
                        return false;
                    }
                    cell[r * stride] = value;
                }
                if (read != run.size()) return false;
                continue;
            }
            for (int r = 1; r <= rounds; ++r) {
                std::optional<int> value = in.readInt(Int16Min, Int16Max);
                if (!value) return false;
                if (item == Opponent && *value != ByeMarker && (*value < 0 || *value > n)) {
                    return false;
                }
                t.scoreSheet.set(r, item, p, *value);
            }
        }
    }
    asWritten = decoded.empty() && in.readAllAsWritten();
    return true;
}

}  // namespace

bool parseMatchTableText(const std::string& bytes, Tournament& t) {
    bool asWritten = false;
    return readMatchTableText(bytes, t, asWritten);
}

bool parseScoreSheetText(const std::string& bytes, Tournament& t) {
    bool asWritten = false;
    return readScoreSheetText(bytes, t, asWritten);
}

std::optional<std::vector<FinalTotal>> parseFinalTotalsText(std::string_view bytes) {
    // Read until the end, like the players file: what an editor leaves after the last triple
    // is no triple.
    ItemReader in(withoutTrailingBlankLines(decodeFileText(bytes)));
    std::vector<FinalTotal> totals;
    while (!in.atEnd()) {
        auto player = in.readInt(1, ProgramCapacity);
        auto points = in.readInt(Int16Min, Int16Max);
        auto resistance = in.readInt(Int16Min, Int16Max);
        if (!player || !points || !resistance) return std::nullopt;
        totals.push_back({*player, *points, *resistance});
    }
    return totals;
}

// --- Saving -----------------------------------------------------------------------------------

SaveSet::SaveSet(Services& services, std::string owner)
    : m_services(services), m_owner(std::move(owner)) {}

void SaveSet::put(const std::string& fileName, std::string bytes) {
    put(fileName, shared(std::move(bytes)));
}

void SaveSet::put(const std::string& fileName, SharedText bytes) {
    for (auto& [name, content] : m_files) {
        if (name == fileName) {
            content = std::move(bytes);
            return;
        }
    }
    m_files.emplace_back(fileName, std::move(bytes));
}

void SaveSet::put(const Tournament& t, TournamentFile file) {
    if (m_owner.empty()) m_owner = t.code;
    put(tournamentFileName(t.code, file), sharedTournamentFileText(t, file));
}

bool SaveSet::commit() {
    if (m_files.empty()) return true;
    // The texts go to the save; the names stay for the journals and the message.
    std::vector<SaveEntry> entries;
    for (auto& [name, bytes] : m_files) {
        SaveEntry entry{name, {}, false};
        entry.shared = std::move(bytes);
        entries.push_back(std::move(entry));
    }
    auto failure = commitFileSet(m_services.fs, m_services.workDir, entries, m_owner);
    if (!failure) {
        dropSavedJournals();
        if (m_services.afterSave) m_services.afterSave();
        return true;
    }
    m_services.dialogs.message(failureText(*failure, entries, m_services.tournamentStaysOpen),
                               Buttons::Ok, Icon::Critical, "Save failed");
    return false;
}

void SaveSet::dropSavedJournals() {
    auto has = [&](const std::string& name) {
        for (const auto& file : m_files) {
            if (file.first == name) return true;
        }
        return false;
    };
    const std::string matchSuffix = suffix(TournamentFile::MatchTable);
    for (const auto& [name, bytes] : m_files) {
        if (name.size() != 4 + matchSuffix.size() || name.substr(4) != matchSuffix) continue;
        const std::string code = name.substr(0, 4);
        if (!has(tournamentFileName(code, TournamentFile::ScoreSheet))) continue;
        // A journal left behind is harmless: its results are those just saved.
        if (auto journal = findWorkFile(m_services, resultJournalName(code))) {
            m_services.fs.remove(*journal);
        }
    }
}

bool SaveFiles(Tournament& t, Services& services, std::vector<TournamentFile> files) {
    SaveSet set(services);
    for (TournamentFile file : files) set.put(t, file);
    return set.commit();
}

bool RecountAndSave(Tournament& t, Services& services, std::vector<TournamentFile> alsoSave,
                    const std::string& what) {
    services.dialogs.setBusy(true);
    RoundState& state = t.roundState;
    const int before = state.roundsCompleted;
    state.roundsCompleted = 0;
    state.currentRound = 0;
    for (int r = 1; r <= t.setup.maxRounds; ++r) {
        if (t.matchTable.get(r, TableNumber, 1) < 1) break;
        ++state.currentRound;
        bool completed = true;
        for (int table = 1; table <= t.tableCount(); ++table) {
            if (t.matchTable.get(r, TableNumber, table) > 0 &&
                t.matchTable.get(r, ResultA, table) == 0 &&
                t.matchTable.get(r, ResultB, table) == 0) {
                completed = false;
                break;
            }
        }
        if (completed) ++state.roundsCompleted;
    }
    if (state.roundsCompleted > before || state.roundsCompleted == t.setup.rounds) {
        ComputeStandings(t);
    }
    SaveSet set(services);
    for (TournamentFile file : alsoSave) set.put(t, file);
    // Players marked to leave after a round now completed drop out, in the same set; a failed
    // save takes that back, so memory and files agree and the next save records them.
    struct DropsUndo {
        std::vector<PlayerRecord> players;
        TournamentSetup setup;
        std::vector<PendingDrop> drops;
    };
    std::optional<DropsUndo> undo;
    if (!t.pendingDrops.empty()) {
        undo = DropsUndo{t.players, t.setup, t.pendingDrops};
        if (ApplyDueDrops(t)) {
            set.put(t, TournamentFile::Players);
            set.put(t, TournamentFile::Setup);
            set.put(t, TournamentFile::PendingDrops);
        } else {
            undo.reset();
        }
    }
    if (t.isDouble() && state.roundsCompleted > 0) set.put(t, TournamentFile::FinalTotals);
    if (state.roundsCompleted > 0 && before == 0 && !t.session.playerListClosed) {
        t.closePlayerList();
    }
    set.put(t, TournamentFile::MatchTable);
    set.put(t, TournamentFile::ScoreSheet);
    set.put(t, TournamentFile::RoundState);
    // The report codes and the reported results follow the round: those of tables that got a
    // result or other players are dropped with the same set.
    // A table whose players changed within the round (a swap) gets a code of its own again.
    const VenueReports venueBefore = t.venue;
    if (t.venue.round > 0 && t.venue.round == state.currentRound) IssueMissingReportCodes(t);
    if (t.venue.round > 0 || !t.venue.reports.empty()) set.put(t, TournamentFile::ReportedResults);
    if (!set.commit()) {
        t.venue = venueBefore;
        if (undo) {
            t.players = std::move(undo->players);
            t.setup = std::move(undo->setup);
            t.pendingDrops = std::move(undo->drops);
        }
        services.dialogs.setBusy(false);
        return false;
    }
    if (t.setup.rated == 1) {
        std::vector<SaveEntry> rating{
            {ratingFileName(t.code), ratingFileText(t, services.clock.now())}};
        if (commitFileSet(services.fs, services.workDir, rating, t.code)) {
            services.dialogs.message(
                "File of rating adjusting match results not saved. System error.");
        }
    }
    // The round history keeps the set as saved, rating file included.
    std::string happened = what;
    if (state.roundsCompleted > before) {
        std::string completed = "Round " + std::to_string(state.roundsCompleted) + " completed";
        if (state.roundsCompleted == t.setup.rounds) completed += ", the tournament is over";
        happened = happened.empty() ? completed : happened + " (" + completed + ")";
    }
    if (!happened.empty()) SnapshotAfterSave(services, t.code, happened);
    services.dialogs.setBusy(false);
    return true;
}

bool SaveAtEnd(Tournament& t, Services& services) {
    if (!t.session.tournamentLoaded) return true;
    std::vector<TournamentFile> files;
    if (t.playerRecordCount() > 0) files.push_back(TournamentFile::Players);
    files.push_back(TournamentFile::Setup);
    if (t.roundState.currentRound > 0) return RecountAndSave(t, services, files);
    return SaveFiles(t, services, files);
}

// --- Opening ----------------------------------------------------------------------------------

bool computeValidateResults(const TournamentSetup& s) {
    return s.pointsConversion == 0 && s.duelsPerMatch == 3 && s.pointsWonDuel == 3 &&
           s.pointsDraw == 1 && s.pointsLostDuel == 0;
}

std::string buildPageHeading(const std::string& name, const DateTime& moment) {
    return std::string(ProductLabel) + "  " + name + " " + shortDate(moment) + " at " +
           shortTime(moment) + " Page";
}

bool ReadRoundState(Tournament& t, Services& services) {
    std::optional<RoundState> state;
    if (isWellFormedCode(t.code)) {
        if (auto bytes = readWorkFile(services, t.files.roundState)) {
            state = parseRoundStateText(*bytes);
        }
    }
    if (!state) {
        t.session.tournamentLoaded = false;
        showUnknownCode(services);
        return false;
    }
    t.roundState = *state;
    t.session.tournamentLoaded = true;
    return true;
}

bool ReadSetup(Tournament& t, Services& services) {
    std::optional<TournamentSetup> setup;
    if (auto bytes = readWorkFile(services, t.files.setup)) setup = parseSetupText(*bytes);
    if (!setup) {
        t.session.tournamentLoaded = false;
        fatal(services, "Tournament setup not found\nThe program must stop", "Fatal error", false);
        return false;
    }
    t.setup = *setup;
    t.session.validateResults = computeValidateResults(t.setup);
    return true;
}

bool LoadTournamentData(Tournament& t, Services& services) {
    const RoundState& state = t.roundState;
    const bool takeOver = state.half == 2 && state.currentRound == 0;
    std::optional<std::vector<PlayerRecord>> players;
    const std::string playersName =
        takeOver ? tournamentFileName(state.partnerCode, TournamentFile::Players) : t.files.players;
    bool playersFound = false;
    if (!takeOver || isWellFormedCode(state.partnerCode)) {
        if (auto file = findWorkFile(services, playersName)) {
            playersFound = true;
            if (auto bytes = readSharedFile(services, *file)) {
                players = parsePlayersText(*bytes, t.setup.playerCapacity);
            }
        }
    }
    // Once a round is drawn it has at least one table, so a list of fewer than two players is
    // a players file that lost its records.
    if (players && state.currentRound > 0 && players->size() < 2) players.reset();
    t.session.playerListClosed = false;
    if (!players) {
        t.players.clear();
        // Only a players file that is not there means no players yet: one that is there but
        // cannot be read would be overwritten by the next enrolment.
        if (state.currentRound == 0 && !playersFound) {
            t.sizeArrays();
            return true;
        }
        fatal(services, "File of players not found", "Fatal error");
        t.session.tournamentLoaded = false;
        return false;
    }
    t.players = std::move(*players);
    t.session.playerListClosed = state.roundsCompleted > 0;
    t.sizeArrays();

    // A large file read as the program writes it is known as its array's text, so the array
    // is not written out again for a save or snapshot before it changes.
    bool matchRead = false;
    if (auto bytes = readWorkFile(services, t.files.matchTable)) {
        bool asWritten = false;
        matchRead = readMatchTableText(*bytes, t, asWritten);
        if (matchRead && asWritten) {
            knowAsWritten(lastMatchTable, t.matchTable, t.setup.maxRounds, t.tableCount(),
                          std::move(bytes));
        }
    }
    if (!matchRead && state.currentRound > 0) {
        fatal(services, "Match file not found", "Fatal error");
        t.session.tournamentLoaded = false;
    }
    bool scoreRead = false;
    if (auto bytes = readWorkFile(services, t.files.scoreSheet)) {
        bool asWritten = false;
        scoreRead = readScoreSheetText(*bytes, t, asWritten);
        if (scoreRead && asWritten) {
            knowAsWritten(lastScoreSheet, t.scoreSheet, t.setup.maxRounds, t.playerRecordCount(),
                          std::move(bytes));
        }
    }
    if (!scoreRead && state.roundsCompleted > 0) {
        fatal(services, "Match records not found", "Fatal error");
        t.session.tournamentLoaded = false;
    }
    if (!t.session.tournamentLoaded) return false;
    // Files that are each readable must still describe one tournament.
    if (auto disagreement = findDisagreement(t, scoreRead)) {
        fatal(services, "Match file not found\n" + *disagreement, "Fatal error");
        t.session.tournamentLoaded = false;
        return false;
    }
    // Tournament 2 keeps its own copy of tournament 1's players, once its files are known good.
    if (takeOver && !services.showOnly) SaveFiles(t, services, {TournamentFile::Players});
    return true;
}

OpenOutcome OpenTournament(Tournament& t, Services& services, std::string_view typedCode) {
    t.clear();
    if (!isWellFormedCode(typedCode)) {
        showUnknownCode(services);
        return OpenOutcome::Refused;
    }
    t.code = asciiUpper(typedCode);
    BuildFileNames(t);

    // A save interrupted by a crash or a power cut is finished (or discarded) before anything is
    // read, so the files read are one whole set.
    // Shown while open for changes elsewhere, the files are read while no save replaces them.
    const std::unique_ptr<FileLock> reading =
        services.showOnly ? services.fs.lockRange(services.workPath(lockFileName(t.code)), false)
                          : nullptr;
    if (!PrepareOpening(t, services)) return OpenOutcome::Refused;
    // Tournament 2 reads tournament 1's files while no save of tournament 1 replaces them.
    std::unique_ptr<FileLock> partnerReading;

    if (!ReadRoundState(t, services)) return OpenOutcome::Refused;

    if (t.roundState.half == 2) {
        const std::string& partner = t.roundState.partnerCode;
        // A tournament 2 naming itself as tournament 1 has no tournament 1: it would only wait
        // for its own counters, which a save recounts from its own tables.
        const bool partnerIsSelf = asciiUpper(partner) == asciiUpper(t.code);
        if (isWellFormedCode(partner) && !partnerIsSelf) {
            partnerReading =
                services.fs.lockRange(services.workPath(lockFileName(asciiUpper(partner))), false);
        }
        std::optional<int> partnerCompleted;
        std::optional<int> partnerRounds;
        if (isWellFormedCode(partner) && !partnerIsSelf) {
            if (auto bytes = readWorkFile(
                    services, tournamentFileName(partner, TournamentFile::RoundState))) {
                ItemReader in(decodeFileText(*bytes));
                if (in.readInt(Int16Min, Int16Max))
                    partnerCompleted = in.readInt(Int16Min, Int16Max);
            }
            if (auto bytes =
                    readWorkFile(services, tournamentFileName(partner, TournamentFile::Setup))) {
                ItemReader in(decodeFileText(*bytes));
                if (in.readText() && in.readText()) partnerRounds = in.readInt(Int16Min, Int16Max);
            }
        }
        if (!partnerCompleted || !partnerRounds) {
            fatal(services, "Data for tournament 1 not found\nThe program must stop",
                  "Double tournament, Fatal error");
            t.session.tournamentLoaded = false;
            return OpenOutcome::ProgramMustEnd;
        }
        if (*partnerRounds != *partnerCompleted) {
            services.dialogs.beep();
            services.dialogs.message(
                "You do not have access to tournament 2 until tournament 1 is completed",
                Buttons::Ok, Icon::Information);
            t.session.tournamentLoaded = false;
            return OpenOutcome::Refused;
        }
    }

    if (!ReadSetup(t, services)) return OpenOutcome::ProgramMustEnd;
    if (t.roundState.currentRound > t.setup.maxRounds) {
        t.session.tournamentLoaded = false;
        showUnknownCode(services);
        return OpenOutcome::Refused;
    }

    t.session.tournamentLoaded = true;
    services.dialogs.setBusy(true);
    if (!LoadTournamentData(t, services)) {
        services.dialogs.setBusy(false);
        return OpenOutcome::Refused;
    }
    if (t.playerRecordCount() > 0) ComputeStandings(t);
    ReadPendingDrops(t, services);
    ReadReportedResults(t, services);
    t.session.linesPerPage = DefaultLinesPerPage;
    t.session.pageHeading = buildPageHeading(t.setup.name, services.clock.now());
    services.dialogs.setBusy(false);
    return OpenOutcome::Opened;
}

}  // namespace quorvane
