/*
 * Builds the log lines for draws and swaps, appends them to a tournament's log and reads them
 * back. The builders only return text; appendAuditLog puts it on disk. The bytes from readAuditLog
 * suit both parseAuditText, which rebuilds the draws with their tables and the changes, and
 * changesAfterLastDraw, which only counts. The order of items in a builder has to match the order
 * of reads in the parser, and table lines rely on following their draw line.
 */
#include "store/AuditLog.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

// A text as one quoted item: double quotes become single quotes, control characters blanks.
std::string storable(std::string_view text) {
    // A quote left in a reason would end its item early, and a line break would end the line.
    // Bytes from 0x80 up are kept; the unsigned cast stops them from comparing as negative and
    // turning blank.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"') {
            out += '\'';
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<DateTime> parseMoment(std::string_view text) {
    DateTime m;
    char tail = 0;
    const std::string copy(text);
    // The final %c converts only when something follows the seconds; that makes the count 7 and
    // refuses the text, just as fewer than six numbers do.
    if (std::sscanf(copy.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%c", &m.day, &m.month, &m.year, &m.hour,
                    &m.minute, &m.second, &tail) != 6) {
        return std::nullopt;
    }
    return m;
}

// Covers the whole unsigned 32-bit range, more than an int holds: "4294967295" is taken,
// "4294967296" overflows to nullopt. The end check refuses "12x".
std::optional<std::uint32_t> parseSeed(std::string_view text) {
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

constexpr int MaxPlayerNumber = ProgramCapacity;

}  // namespace

std::string auditLogName(std::string_view code) {
    return std::string(code) + std::string(AuditFileSuffix);
}

std::string auditMoment(const DateTime& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", m.day, m.month, m.year,
                  m.hour, m.minute, m.second);
    return text;
}

std::string auditMethodName(DrawMethod method) {
    switch (method) {
        case DrawMethod::RandomDraw:
            return "random";
        case DrawMethod::SplitSwiss:
            return "split";
        case DrawMethod::ClassicSwiss:
            return "classic";
        case DrawMethod::ClassicSwissComplete:
            return "classic complete";
        case DrawMethod::None:
            break;
    }
    return "none";
}

std::string auditDrawText(const DrawResult& draw, const DateTime& moment, int changesDiscarded) {
    ItemWriter out;
    // Formatted once, so a redraw line and its draw line carry the same moment.
    const std::string when = auditMoment(moment);
    if (changesDiscarded > 0) {
        out.text("redraw").integer(draw.round).integer(changesDiscarded).text(when).endLine();
    }
    out.text("draw")
        .integer(draw.round)
        .text(auditMethodName(draw.method))
        .integer(draw.iterationLevel)
        .integer(draw.seed)
        .integer(draw.byePlayer)
        .text(when)
        .endLine();
    // These lines must follow the draw line, because parseAuditText adds a table to the last draw
    // it has read. Index 0 is logged as table 1.
    for (std::size_t t = 0; t < draw.tables.size(); ++t) {
        out.text("table")
            .integer(draw.round)
            .integer(static_cast<long long>(t) + 1)
            .integer(draw.tables[t].first)
            .integer(draw.tables[t].second)
            .endLine();
    }
    return out.take();
}

std::string auditChangeText(const AuditChange& change, const DateTime& moment) {
    std::string rules;
    // The rules become one item, "A; B", which parseAuditText cuts at the same "; ", so a rule's
    // own wording must not contain that pair.
    for (const std::string& rule : change.rulesBroken) {
        if (!rules.empty()) rules += "; ";
        rules += rule;
    }
    ItemWriter out;
    out.text("swap")
        .integer(change.round)
        .integer(change.first)
        .integer(change.second)
        .text(storable(change.reason))
        .text(storable(rules))
        .text(auditMoment(moment))
        .endLine();
    return out.take();
}

AuditRecord parseAuditText(std::string_view bytes) {
    AuditRecord record;
    const std::string text = decodeFileTextByLine(bytes);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        ItemReader items(line);
        const std::optional<std::string> kind = items.readText();
        // Stays false for an unknown kind, a missing item or a value out of range, and the line is
        // then counted as unreadable.
        bool read = false;
        if (kind == "draw") {
            AuditDraw draw;
            // Each read takes the next item, so these calls keep the order auditDrawText writes;
            // the draw is stored only if all succeed.
            auto round = items.readInt(1, MaxRoundsLimit);
            auto method = items.readText();
            auto level = items.readInt(0, 32767);
            auto seedText = items.readText();
            auto seed = seedText ? parseSeed(*seedText) : std::nullopt;
            auto bye = items.readInt(0, MaxPlayerNumber);
            auto moment = items.readText();
            if (round && method && level && seed && bye && moment) {
                draw.round = *round;
                draw.method = *method;
                draw.iterationLevel = *level;
                draw.seed = *seed;
                draw.byePlayer = *bye;
                draw.moment = *moment;
                // A moment of another shape does not cost the draw: its text is kept.
                draw.when = parseMoment(*moment);
                record.draws.push_back(std::move(draw));
                read = true;
            }
        } else if (kind == "table") {
            auto round = items.readInt(1, MaxRoundsLimit);
            auto table = items.readInt(1, MaxPlayerNumber / 2);
            auto first = items.readInt(0, MaxPlayerNumber);
            auto second = items.readInt(0, MaxPlayerNumber);
            // A table line before any draw, or of another round than the latest draw, counts as
            // unreadable.
            if (round && table && first && second && !record.draws.empty() &&
                record.draws.back().round == *round) {
                std::vector<DrawnTable>& tables = record.draws.back().tables;
                // Table lines may come in any order: if table 3 is first, the vector grows to 3
                // and entries 1 and 2 hold defaults until their lines arrive. A repeated number
                // overwrites the earlier entry.
                if (static_cast<int>(tables.size()) < *table) tables.resize(*table);
                tables[*table - 1] = {*first, *second};
                read = true;
            }
        } else if (kind == "swap") {
            AuditChange change;
            auto round = items.readInt(1, MaxRoundsLimit);
            auto first = items.readInt(1, MaxPlayerNumber);
            auto second = items.readInt(1, MaxPlayerNumber);
            auto reason = items.readText();
            auto rules = items.readText();
            auto moment = items.readText();
            if (round && first && second && reason && rules && moment) {
                change.round = *round;
                change.first = *first;
                change.second = *second;
                change.reason = *reason;
                std::string_view left = *rules;
                // For "A; B" the first cut is at 1: "A" is stored and left becomes "B", which is
                // stored whole and ends the loop. An empty text gives no rules.
                while (!left.empty()) {
                    std::size_t cut = left.find("; ");
                    change.rulesBroken.emplace_back(left.substr(0, cut));
                    left =
                        cut == std::string_view::npos ? std::string_view() : left.substr(cut + 2);
                }
                change.moment = *moment;
                record.changes.push_back(std::move(change));
                read = true;
            }
        } else if (kind == "redraw") {
            // Checked for form but not kept. The tests ask whether an item was read, so a count of
            // 0 passes.
            read = items.readInt(1, MaxRoundsLimit) && items.readInt(0, 32767) && items.readText();
        } else if (kind == "restore") {
            read = items.readInt(1, 999999) && items.readText() && items.readText();
        }
        if (!read) ++record.unreadableLines;
    }
    return record;
}

const AuditDraw* lastAuditDraw(const AuditRecord& record, int round) {
    // Searched from the end, so a redrawn round gives its newest draw. The pointer leads into the
    // record and holds only while its draws stay unchanged.
    for (auto it = record.draws.rbegin(); it != record.draws.rend(); ++it) {
        if (it->round == round) return &*it;
    }
    return nullptr;
}

int changesAfterLastDraw(std::string_view bytes, int round) {
    // Counted line by line, since the record keeps draws and changes apart. Only the first two
    // items of a line are looked at, which no encoding changes: the bytes are taken as they are.
    std::string_view text = bytes;
    // A byte order mark would hide the first line's kind from the character test below.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int changes = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Only a line whose first item is "draw" or "swap", quoted or not, can be one: the
        // tables' lines, hundreds a draw, are passed over by their first characters.
        std::size_t first = start;
        while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
        const std::size_t at = first + 1 < end && text[first] == '"' ? first + 1 : first;
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The bound is tested first: on an empty line at equals end, and text[at] would lie
        // outside the line.
        if (at >= end || (text[at] != 'd' && text[at] != 's')) continue;
        ItemReader items{std::string(line)};
        const std::optional<std::string> kind = items.readText();
        if (kind != "draw" && kind != "swap") continue;
        // An unreadable round is nullopt, which differs from any number, so the line is passed
        // over.
        if (items.readInt(1, MaxRoundsLimit) != round) continue;
        // A draw restarts the count: swap, draw, swap, swap of one round gives 2.
        changes = kind == "draw" ? 0 : changes + 1;
    }
    return changes;
}

SharedText readAuditLog(Services& services, std::string_view code) {
    return services.fs.readShared(services.workPath(auditLogName(code)));
}

bool appendAuditLog(Services& services, std::string_view code, std::string_view text) {
    const std::string name = auditLogName(code);
    const std::string path = services.workPath(name);
    // A line cut short by a crash ends before the new lines begin.
    std::string bytes(text);
    // The break goes out in the same append as the new text, so the cut line cannot swallow the
    // first new one. An absent or empty log gets no break.
    if (const SharedText old = services.fs.readShared(path);
        old && !old->empty() && old->back() != '\n') {
        bytes.insert(0, "\r\n");
    }
    const IoResult io = services.fs.appendDurably(path, bytes);
    if (io) return true;
    services.dialogs.message("The audit log " + name + " could not be written:\n" + io.message +
                                 "\nThe tournament files are saved all the same.",
                             Buttons::Ok, Icon::Exclamation);
    return false;
}

}  // namespace quorvane
