#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/Grid.h"

namespace quorvane {

// --- Published copies of the report grids: CSV files and self-contained HTML pages. ----------
// Pure functions over the grids the displays show; nothing here reads or writes a file.

// True when the text is a plain number as a spreadsheet reads one: an optional '-' or '+', then
// digits with at most one '.' or ',' between digits ("12", "-3", "1.5", "-0,25").
bool isPlainNumber(std::string_view text);

// One CSV field: a text that a spreadsheet would run as a formula (it begins with '=', '+', '@',
// a tab, a carriage return, or '-' when it is not a number) gets a leading apostrophe; a field
// holding a comma, a double quote, a carriage return or a line feed is quoted, with its double
// quotes doubled.
std::string csvField(std::string_view cell);

// The grid as a CSV file (RFC 4180): one record a row (the heading row first), fields separated
// by commas, every record ended by CR LF, UTF-8 without a byte-order mark.
std::string gridCsv(const Grid& grid);

// The text with &, <, >, " and ' replaced by their character references.
std::string htmlEscape(std::string_view text);

// What a page tells around its grid.
struct PageFacts {
    std::string tournament;  // the tournament's name
    std::string code;        // the tournament's code, in capitals
    std::string report;      // what the page shows, e.g. "Match program by table, round 2"
    std::string round;       // e.g. "Round 3 of 5, 2 completed"
    std::string writtenAt;   // the moment of writing, "dd-mm-yyyy hh:mm"
    std::string indexFile;   // the file name of the index page; empty: no link back
};

// One self-contained HTML page of a grid: UTF-8, no external files, inline style only, a table
// that scrolls sideways on a narrow screen, and a search box that hides the rows not holding the
// typed text. Without scripts the box stays hidden and every row is shown.
std::string gridHtml(const Grid& grid, const PageFacts& facts);

// One entry of the index page.
struct IndexEntry {
    std::string title;  // what the page shows
    std::string file;   // its file name, beside the index
};

// The index page that links every published page.
std::string indexHtml(const PageFacts& facts, const std::vector<IndexEntry>& entries);

// --- The same pages served live on the venue network ----------------------------------------

// What a page served live adds to a published one.
struct LivePage {
    std::vector<IndexEntry> links;  // links under the heading (title, address)
    // > 0: the page is shown again after that many seconds; with scripts it asks every
    // PageRefreshSeconds whether it changed (If-None-Match) and reloads only when it did.
    int refreshSeconds = 0;
    // Not empty: the search box is a form sent to this address with the text as `q`, shown
    // with `query` in it, so it works without scripts too.
    std::string searchAction;
    std::string query;
};

inline constexpr int PageRefreshSeconds = 10;

// The inline style and scripts of the pages, exactly as they are written into them, so that a
// Content-Security-Policy can allow them by their hashes and nothing else.
std::string_view pageStyle();
std::string_view pageFilterScript();
std::string_view pageRefreshScript();

// The page of a grid as gridHtml makes it, with the live parts.
std::string gridHtml(const Grid& grid, const PageFacts& facts, const LivePage& live);

// A page with the heading, facts line and links of every page, then `content`: HTML that the
// caller made of escaped texts (htmlEscape) and fixed markup.
std::string contentHtml(const PageFacts& facts, const std::string& title, const LivePage& live,
                        const std::string& content);

}  // namespace quorvane
