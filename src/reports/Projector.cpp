/*
 * Fills the projector's views from report grids and works out how their lines fit on a screen. A
 * view's builder turns a grid into a ProjectorContent, layoutProjector measures that content and
 * derives the type size, columns of lines and page count, and projectorPageRows deals the row
 * numbers out to a page. projectorPageLines writes the same page as text. A layout holds row
 * numbers and widths only, so it has to be used with the content it was made from.
 */
#include "reports/Projector.h"

#include <algorithm>
#include <cmath>

#include "platform/Utf8.h"
#include "reports/MatchProgram.h"
#include "reports/Outstanding.h"
#include "reports/StandingsReport.h"

namespace quorvane {

namespace {

// Removes blanks at both ends; tabs and other white space stay.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// One column of a report grid as a view shows it: numbers right-aligned, texts left.
struct TakenColumn {
    // Index of the column in the report grid, from 0; the order of the list, not this index, sets
    // the order on the screen.
    int column;
    CellAlign align;
};

// The columns and body rows of a report grid: the given columns of every row below the heading
// that is not wholly empty, each cell without its padding.
void takeColumns(const Grid& grid, const std::vector<TakenColumn>& columns,
                 ProjectorContent& content) {
    // Row 0 of the grid holds the headings, which are taken untrimmed.
    for (const TakenColumn& taken : columns) {
        content.columns.push_back({grid.cell(0, taken.column), taken.align});
    }
    for (int row = 1; row < grid.rows(); ++row) {
        std::vector<std::string> cells;
        bool any = false;
        for (const TakenColumn& taken : columns) {
            cells.push_back(trimmed(grid.cell(row, taken.column)));
            any = any || !cells.back().empty();
        }
        // Only the taken columns decide: a row with text solely in other columns is dropped.
        if (any) content.rows.push_back(std::move(cells));
    }
}

// The match program by player of the round: name, table, opponent (the bye as the report
// shows it).
ProjectorContent playersView(const Tournament& t, Services& services, int round) {
    const int current = t.roundState.currentRound;
    // A round outside 1 to the current one, such as 0, shows the current round.
    if (round < 1 || round > current) round = current;
    ProjectorContent content;
    content.title = "Round " + std::to_string(round);
    takeColumns(MatchProgramByPlayerGrid(t, round, services.clock.now()),
                {{1, CellAlign::Left}, {2, CellAlign::Right}, {3, CellAlign::Left}}, content);
    return content;
}

// The standings after the completed rounds: rank, name, match points, resistance.
ProjectorContent standingsView(const Tournament& t, Services& services, int) {
    // The unnamed round parameter is ignored; it is there so that the function fits
    // ProjectorView::build.
    ProjectorContent content;
    content.title = "Standings after round " + std::to_string(t.roundState.roundsCompleted);
    takeColumns(
        StandingsGrid(t, services.clock.now()),
        {{0, CellAlign::Right}, {2, CellAlign::Left}, {3, CellAlign::Right}, {4, CellAlign::Right}},
        content);
    return content;
}

// The tables of the current round without a result: table and both players.
ProjectorContent outstandingView(const Tournament& t, Services& services, int) {
    ProjectorContent content;
    content.title =
        "Round " + std::to_string(t.roundState.currentRound) + ": " + outstandingCount(t);
    takeColumns(OutstandingGrid(t, services.clock.now()),
                {{0, CellAlign::Right}, {2, CellAlign::Left}, {4, CellAlign::Left}}, content);
    return content;
}

// Reads row[field] without a check, so each row needs a cell for every column, as takeColumns
// provides.
int widestField(const ProjectorContent& content, std::size_t field, int textPixels,
                const TextMeasure& measure) {
    int widest = measure(content.columns[field].heading, textPixels);
    for (const auto& row : content.rows) {
        widest = std::max(widest, measure(row[field], textPixels));
    }
    return widest;
}

// Lays the content out for one type size. A single column of lines may come out wider than the
// screen; layoutProjector checks that and calls again with smaller type.
ProjectorLayout layoutAt(const ProjectorContent& content, const ProjectorMetrics& m,
                         const TextMeasure& measure) {
    ProjectorLayout layout;
    layout.metrics = m;
    layout.rowCount = static_cast<int>(content.rows.size());
    for (std::size_t field = 0; field < content.columns.size(); ++field) {
        layout.fieldWidths.push_back(widestField(content, field, m.textPixels, measure));
        layout.blockWidth += layout.fieldWidths.back();
    }
    // The guard matters because size() is unsigned: with no columns, size() - 1 would wrap around.
    if (!content.columns.empty()) {
        layout.blockWidth += m.fieldGap * static_cast<int>(content.columns.size() - 1);
    }
    const int usableWidth = m.width - 2 * m.margin;
    // The header, the column headings and the page number take their lines above and below.
    const int usableHeight = m.height - 2 * m.margin - m.headerHeight - m.footerHeight;
    // One line is taken off for the column headings. On 1920 x 1080 with 27 pixel type, 1080 - 54
    // - 64 - 32 leaves 930 pixels, which is 29 lines of 32, so 28 rows.
    layout.rowsPerBlock = std::max(1, usableHeight / m.lineHeight - 1);
    // n columns of lines need only n - 1 gaps, so one gap is added to the width before dividing.
    // With 1866 usable pixels, a gap of 34 and columns 600 wide, 1900 / 634 gives 2; three would
    // need 1868. The outer max keeps one column even when it does not fit.
    layout.blocksPerPage =
        std::max(1, (usableWidth + m.blockGap) / std::max(1, layout.blockWidth + m.blockGap));
    // No more columns of lines than the lines need.
    const int needed = (layout.rowCount + layout.rowsPerBlock - 1) / layout.rowsPerBlock;
    // Rounded up above: 40 rows at 28 a column need 2. Without rows the need is 0 and the clamp
    // makes it 1, which keeps linesPerPage above zero for the division below.
    layout.blocksPerPage = std::clamp(needed, 1, layout.blocksPerPage);
    layout.linesPerPage = layout.rowsPerBlock * layout.blocksPerPage;
    layout.pages = std::max(1, (layout.rowCount + layout.linesPerPage - 1) / layout.linesPerPage);
    return layout;
}

}  // namespace

const std::vector<ProjectorView>& projectorViews() {
    // Built once and kept for the whole run, so the pointers the two find functions return stay
    // valid. The bracket's builder is null, so build has to be tested before it is called.
    static const std::vector<ProjectorView> views = {
        {"players", '1', "&Players", "vis_program2", &playersView},
        {"standings", '2', "&Standings", "vis_stilling", &standingsView},
        {"outstanding", '3', "&Tables still playing", "vis_outstanding", &outstandingView},
        {"bracket", '4', "Playoff &bracket", "playoff", nullptr},
    };
    return views;
}

const ProjectorView* findProjectorView(std::string_view name) {
    for (const ProjectorView& view : projectorViews()) {
        // The comparison is exact, upper and lower case included.
        if (name == view.name) return &view;
    }
    return nullptr;
}

const ProjectorView* projectorViewByKey(char key) {
    for (const ProjectorView& view : projectorViews()) {
        if (key == view.key) return &view;
    }
    return nullptr;
}

std::string projectorViewNames() {
    std::string names;
    for (const ProjectorView& view : projectorViews()) {
        if (!names.empty()) names += ", ";
        names += view.name;
    }
    return names;
}

std::string projectorHeading(const Tournament& tournament, const ProjectorContent& content) {
    if (content.title.empty()) return tournament.setup.name;
    if (tournament.setup.name.empty()) return content.title;
    return tournament.setup.name + "   " + content.title;
}

ProjectorMetrics projectorMetrics(int width, int height, int textPixels) {
    ProjectorMetrics m;
    m.width = std::max(1, width);
    m.height = std::max(1, height);
    // Adding 39 before dividing by 40 rounds up: 1080 gives 27, and 800 gives 20.
    m.textPixels = textPixels > 0 ? textPixels : std::max(1, (m.height + 39) / 40);
    m.lineHeight = static_cast<int>(std::ceil(m.textPixels * 1.15));
    m.margin = m.textPixels;
    m.headerHeight = 2 * m.lineHeight;
    m.footerHeight = m.lineHeight;
    // One character of the fixed-pitch face between fields, two between columns of lines.
    m.fieldGap = static_cast<int>(std::ceil(m.textPixels * 0.6));
    m.blockGap = 2 * m.fieldGap;
    return m;
}

TextMeasure fixedPitchMeasure() {
    return [](std::string_view text, int textPixels) {
        // The advance is rounded up for one character before it is multiplied, so ten characters
        // at 27 pixels measure 170, not 162.
        const int advance = static_cast<int>(std::ceil(textPixels * 0.6));
        return utf8Length(text) * advance;
    };
}

ProjectorLayout layoutProjector(const ProjectorContent& content, int width, int height,
                                const TextMeasure& measure) {
    ProjectorMetrics metrics = projectorMetrics(width, height);
    ProjectorLayout layout = layoutAt(content, metrics, measure);
    // A screen too narrow for one column of lines (a portrait screen, long names): smaller type.
    while (layout.blockWidth > metrics.width - 2 * metrics.margin && metrics.textPixels > 6) {
        // Estimates the size that fits instead of trying each one. On a 1080 x 1920 screen the
        // type starts at 48; a column 1400 wide gives 984 / 1496, about 0.66, and the next try is
        // 31.
        const double scale = static_cast<double>(metrics.width - 2 * metrics.margin) /
                             (layout.blockWidth + 2.0 * metrics.margin);
        const int smaller = std::min(metrics.textPixels - 1,
                                     static_cast<int>(std::floor(metrics.textPixels * scale)));
        // All metrics are made anew, since margins, gaps and line height follow the type size. The
        // lower bound also catches a zero or negative estimate when the margins use up the width.
        metrics = projectorMetrics(width, height, std::max(6, smaller));
        layout = layoutAt(content, metrics, measure);
    }
    return layout;
}

std::vector<std::vector<int>> projectorPageRows(const ProjectorLayout& layout, int page) {
    page = std::clamp(page, 1, layout.pages);
    std::vector<std::vector<int>> blocks;
    const int first = (page - 1) * layout.linesPerPage;
    const int end = std::min(layout.rowCount, first + layout.linesPerPage);
    // Rows are numbered from 0. With 60 rows, 28 a column and 56 a page, page 2 holds one column
    // with rows 56 to 59. Without rows the loop does not run and the result is empty.
    for (int row = first; row < end; row += layout.rowsPerBlock) {
        std::vector<int> block;
        for (int r = row; r < std::min(end, row + layout.rowsPerBlock); ++r) block.push_back(r);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::string projectorPageLabel(int page, int pages) {
    return "Page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::vector<std::string> projectorPageLines(const std::string& heading,
                                            const std::string& clockText,
                                            const ProjectorContent& content,
                                            const ProjectorLayout& layout, int page) {
    // Limited here as well as in projectorPageRows, because the label must name the page whose
    // rows follow.
    page = std::clamp(page, 1, layout.pages);
    std::vector<std::string> lines{projectorPageLabel(page, layout.pages),
                                   heading + '\t' + clockText};
    // The message takes the place of both the column headings and the rows.
    if (!content.unavailable.empty()) {
        lines.push_back(content.unavailable);
        return lines;
    }
    auto joined = [](const std::vector<std::string>& cells) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) line += '\t';
            line += cells[c];
        }
        return line;
    };
    std::vector<std::string> headings;
    for (const ProjectorColumn& column : content.columns) headings.push_back(column.heading);
    lines.push_back(joined(headings));
    for (const std::vector<int>& block : projectorPageRows(layout, page)) {
        // The row numbers come from the layout and are used unchecked, so content must hold at
        // least layout.rowCount rows.
        for (int row : block) lines.push_back(joined(content.rows[row]));
    }
    return lines;
}

}  // namespace quorvane
