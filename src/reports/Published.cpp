/*
 * Turns a grid into CSV text or into self-contained HTML, building the output by appending to one
 * string. A page is put together in a fixed order: pageStart opens the document and leaves the
 * body open, the facts line, links and content follow, and pageEnd adds the scripts and closes it.
 * indexHtml shares the opening but writes its own closing tags. Texts from the grid, facts and
 * links pass through htmlEscape on the way in, while the content given to contentHtml goes in as
 * it stands. The style and script constants serve both the pages and the accessors that hand them
 * out.
 */
#include "reports/Published.h"

#include <cctype>

namespace quorvane {

namespace {

// The cast matters for UTF-8 text: where char is signed, bytes above 127 are negative, and
// std::isdigit is undefined for those.
bool isDigit(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }

// The result starts with a space because it is appended straight after "<th" or "<td". Left needs
// no class, since the style aligns th and td left by default.
const char* alignClass(CellAlign align) {
    switch (align) {
        case CellAlign::Right:
            return " class=\"r\"";
        case CellAlign::Center:
            return " class=\"c\"";
        case CellAlign::Left:
            break;
    }
    return "";
}

// The style of every page: a readable table on a phone, scrolling sideways when it is wider
// than the screen, and a header row that stays in view.
constexpr std::string_view PageStyle =
    "body{font-family:sans-serif;margin:0.6em;color:#111;background:#fff}"
    "h1{font-size:1.3em;margin:0.2em 0}"
    "p{margin:0.2em 0}"
    ".facts{color:#444;font-size:0.9em}"
    ".scroll{overflow-x:auto;-webkit-overflow-scrolling:touch;max-width:100%}"
    "table{border-collapse:collapse;font-size:0.95em}"
    "th,td{border:1px solid #bbb;padding:0.25em 0.5em;white-space:nowrap;text-align:left}"
    "th{background:#e8e8e8;position:sticky;top:0}"
    "tr:nth-child(even) td{background:#f6f6f6}"
    ".r{text-align:right}.c{text-align:center}"
    "input{font-size:1em;padding:0.3em;margin:0.4em 0;width:14em;max-width:90%}"
    "ul{padding-left:1.2em}li{margin:0.4em 0}";

// Shows the search box and hides every body row whose text does not hold the typed text,
// ignoring the case of letters. Without scripts the box stays hidden and all rows are shown.
constexpr std::string_view FilterScript =
    "(function(){var box=document.getElementById('q');if(!box)return;box.hidden=false;"
    "var rows=document.querySelectorAll('tbody tr');"
    "box.addEventListener('input',function(){var q=box.value.toLowerCase();"
    "for(var i=0;i<rows.length;i++){var r=rows[i];"
    "r.hidden=q!==''&&r.textContent.toLowerCase().indexOf(q)<0;}});})();";

// Asks every PageRefreshSeconds whether the page changed, sending the tag of the last answer,
// and shows it again only when it did (and nobody is typing into it).
constexpr std::string_view RefreshScript =
    "(function(){var tag=null;function ask(){var a=document.activeElement;"
    "if(a&&(a.tagName==='INPUT'||a.tagName==='SELECT'))return;"
    "var x=new XMLHttpRequest();x.open('GET',location.href);"
    "if(tag)x.setRequestHeader('If-None-Match',tag);"
    "x.onload=function(){var t=x.getResponseHeader('ETag');"
    "if(x.status===200&&tag&&t&&t!==tag){location.reload();return;}if(t)tag=t;};x.send();}"
    "ask();setInterval(ask,10000);})();";

// Leaves the body element open after the heading; the caller must append the rest and the closing
// tags. The title goes into the head, while the visible heading comes from the facts.
void pageStart(std::string& out, const PageFacts& facts, const std::string& title,
               int refreshSeconds = 0) {
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // The timed reload sits in noscript so that it works just for browsers without scripts. With
    // scripts, RefreshScript does the asking, and an unconditional reload would wipe out text
    // being typed.
    if (refreshSeconds > 0) {
        out += "<noscript><meta http-equiv=\"refresh\" content=\"" +
               std::to_string(refreshSeconds) + "\"></noscript>\n";
    }
    out += "<title>";
    out += htmlEscape(title);
    out += "</title>\n<style>";
    // Nothing may be added between the style tags and the constant: a policy hash covers the exact
    // text of the element, and pageStyle hands out the constant alone.
    out += PageStyle;
    out += "</style>\n</head>\n<body>\n<h1>";
    out += htmlEscape(facts.tournament.empty() ? facts.code : facts.tournament);
    out += "</h1>\n";
}

void factsLine(std::string& out, const PageFacts& facts) {
    out += "<p class=\"facts\">";
    // A page served live is as new as the tournament in memory: it tells no moment of writing.
    if (facts.writtenAt.empty()) {
        out += htmlEscape(facts.round) + "</p>\n";
        return;
    }
    // The middle dot is written just when there is a round text for it to separate from the time.
    if (!facts.round.empty()) out += htmlEscape(facts.round) + " &middot; ";
    out += "Written " + htmlEscape(facts.writtenAt) + "</p>\n";
}

}  // namespace

// Scans once from left to right after an optional sign. An empty text or a lone "-" gives false
// because no digit was seen.
bool isPlainNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (isDigit(ch)) {
            digits = true;
            continue;
        }
        // A separator needs a digit on both sides and may occur once. So "1.5" passes, ".5" and
        // "5." fail, and "1,234.5" fails at the '.' because the ',' has already set separator.
        if ((ch == '.' || ch == ',') && !separator && digits && i + 1 < text.size() &&
            isDigit(text[i + 1])) {
            separator = true;
            continue;
        }
        return false;
    }
    return digits;
}

// The apostrophe goes in before quoting, so it ends up inside the quotes. For example =A1,"x"
// first becomes '=A1,"x" and then, because of its comma and quotes, "'=A1,""x""".
std::string csvField(std::string_view cell) {
    std::string text;
    if (!cell.empty()) {
        const char first = cell.front();
        // A leading '-' is looked at more closely so that negative numbers stay numbers: "-3" is
        // left alone, "-3+2" gets the apostrophe. A leading '+' gets it even before a plain
        // number.
        const bool formula = first == '=' || first == '+' || first == '@' || first == '\t' ||
                             first == '\r' || (first == '-' && !isPlainNumber(cell));
        if (formula) text += '\'';
    }
    text += cell;
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    quoted += '"';
    return quoted;
}

// Writes as many fields as a row has cells, without padding to the number of columns. A grid
// without rows gives an empty text.
std::string gridCsv(const Grid& grid) {
    std::string out;
    for (const auto& row : grid.cells) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += ',';
            out += csvField(row[c]);
        }
        out += "\r\n";
    }
    return out;
}

// Works byte by byte in one pass, so the '&' of an inserted reference is not escaped again, and
// the bytes of multi-byte UTF-8 characters pass through unchanged. Escape a text just once: a
// second call would turn "&lt;" into "&amp;lt;". Both kinds of quote are replaced so that the
// result also fits inside a quoted attribute such as href.
std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// The three views point at constants that live as long as the program, so callers may keep them.
std::string_view pageStyle() { return PageStyle; }
std::string_view pageFilterScript() { return FilterScript; }
std::string_view pageRefreshScript() { return RefreshScript; }

// A default LivePage has no links, no refresh and no search address, so the page gets the hidden
// search box that the filter script reveals.
std::string gridHtml(const Grid& grid, const PageFacts& facts) {
    return gridHtml(grid, facts, LivePage{});
}

namespace {

void linksLine(std::string& out, const LivePage& live) {
    if (live.links.empty()) return;
    out += "<nav>";
    for (const IndexEntry& link : live.links) {
        out += "<a href=\"" + htmlEscape(link.file) + "\">" + htmlEscape(link.title) + "</a> ";
    }
    out += "</nav>\n";
}

// The scripts come last in the body because they run as soon as they are read: FilterScript
// collects the table rows at once and would find none if it stood before the table.
void pageEnd(std::string& out, const LivePage& live, bool filter) {
    if (filter) {
        out += "<script>";
        out += FilterScript;
        out += "</script>\n";
    }
    // refreshSeconds merely switches the script on here. The script's own interval is the fixed
    // 10000 ms, which has to stay in step with PageRefreshSeconds.
    if (live.refreshSeconds > 0) {
        out += "<script>";
        out += RefreshScript;
        out += "</script>\n";
    }
    out += "</body>\n</html>\n";
}

}  // namespace

// Uses the same frame as a grid page but without a search box, so pageEnd is told to leave the
// filter script out. An empty report name drops its line.
std::string contentHtml(const PageFacts& facts, const std::string& title, const LivePage& live,
                        const std::string& content) {
    std::string out;
    pageStart(out, facts, title, live.refreshSeconds);
    if (!facts.report.empty()) out += "<p><strong>" + htmlEscape(facts.report) + "</strong></p>\n";
    factsLine(out, facts);
    linksLine(out, live);
    out += content;
    pageEnd(out, live, false);
    return out;
}

std::string gridHtml(const Grid& grid, const PageFacts& facts, const LivePage& live) {
    std::string out;
    // A rough guess of 24 bytes a cell to save reallocations; the string still grows when the
    // guess is too small. With 41 rows of 4 columns it reserves 256 + 41 * 4 * 24 = 4192 bytes.
    out.reserve(256 + grid.cells.size() * grid.columns.size() * 24);
    pageStart(out, facts, facts.report + " - " + facts.tournament, live.refreshSeconds);
    out += "<p><strong>" + htmlEscape(facts.report) + "</strong></p>\n";
    factsLine(out, facts);
    if (!facts.indexFile.empty()) {
        out += "<p><a href=\"" + htmlEscape(facts.indexFile) + "\">All pages</a></p>\n";
    }
    linksLine(out, live);
    // Both forms of the box carry the id "q", by which FilterScript finds it. The plain box starts
    // hidden because it does nothing without the script; the form is visible from the start
    // because the server can answer it.
    if (live.searchAction.empty()) {
        out +=
            "<input id=\"q\" type=\"search\" placeholder=\"Search by name\" "
            "aria-label=\"Search by name\" hidden>\n";
    } else {
        out += "<form method=\"get\" action=\"" + htmlEscape(live.searchAction) +
               "\"><input id=\"q\" name=\"q\" type=\"search\" placeholder=\"Search by name\" "
               "aria-label=\"Search by name\" value=\"" +
               htmlEscape(live.query) + "\"> <button type=\"submit\">Search</button></form>\n";
    }
    out += "<div class=\"scroll\">\n<table>\n";
    for (std::size_t r = 0; r < grid.cells.size(); ++r) {
        const auto& row = grid.cells[r];
        const bool heading = r == 0;
        // Row 0 alone goes into thead. FilterScript selects 'tbody tr', so the heading row stays
        // visible whatever is typed.
        if (r == 0) out += "<thead>\n";
        if (r == 1) out += "<tbody>\n";
        out += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A row may have more cells than the grid has columns; the extra ones take a default
            // GridColumn instead of reading past the end.
            const GridColumn column = c < grid.columns.size() ? grid.columns[c] : GridColumn{};
            out += heading ? "<th" : "<td";
            out += alignClass(heading ? column.headingAlign : column.bodyAlign);
            out += '>';
            out += htmlEscape(row[c]);
            out += heading ? "</th>" : "</td>";
        }
        out += "</tr>\n";
        if (r == 0) out += "</thead>\n";
    }
    // Matches the opening tag, which is written at r == 1: a grid with just a heading row gets
    // neither.
    if (grid.cells.size() > 1) out += "</tbody>\n";
    out += "</table>\n</div>\n";
    pageEnd(out, live, true);
    return out;
}

// Lists the entries in the order given. It carries no scripts and no refresh, so it closes the
// page itself instead of calling pageEnd.
std::string indexHtml(const PageFacts& facts, const std::vector<IndexEntry>& entries) {
    std::string out;
    pageStart(out, facts, facts.tournament.empty() ? facts.code : facts.tournament);
    factsLine(out, facts);
    out += "<ul>\n";
    for (const IndexEntry& entry : entries) {
        out += "<li><a href=\"" + htmlEscape(entry.file) + "\">" + htmlEscape(entry.title) +
               "</a></li>\n";
    }
    out += "</ul>\n</body>\n</html>\n";
    return out;
}

}  // namespace quorvane
