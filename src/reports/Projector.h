#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Grid.h"

namespace quorvane {

// --- What a projector view shows ------------------------------------------------------------

// One column of a projector view: its heading and how its cells are aligned.
struct ProjectorColumn {
    std::string heading;
    CellAlign align = CellAlign::Left;
};

// The lines of one view, taken from the report it shows: its title for the header line, its
// columns and one row a line, in the report's order. When the view has nothing to show,
// unavailable holds the report's message instead.
struct ProjectorContent {
    std::string title;
    std::vector<ProjectorColumn> columns;
    std::vector<std::vector<std::string>> rows;
    std::string unavailable;
};

// One view of the projector: the name the command line takes, the key that shows it, its
// caption for the director, the menu item whose guard it follows and the builder of its lines
// (the tournament is loaded; round is the round chosen for the match program). A further view
// is one more row of projectorViews(). The bracket's view has no builder here: its lines come
// from the playoff results kept beside the tournament, which the session reads.
struct ProjectorView {
    const char* name;
    char key;
    const char* caption;
    const char* guardItem;
    ProjectorContent (*build)(const Tournament& tournament, Services& services, int round);
};

// Every view, in the order of their keys ('1', '2', ...).
const std::vector<ProjectorView>& projectorViews();
// The view of a name or a key; nullptr when there is none.
const ProjectorView* findProjectorView(std::string_view name);
const ProjectorView* projectorViewByKey(char key);
// The names of the views, separated by ", ".
std::string projectorViewNames();

// The header line's left part: the tournament's name and the view's title.
std::string projectorHeading(const Tournament& tournament, const ProjectorContent& content);

// --- How the lines go on the screen -----------------------------------------------------------

// Sizes on a screen in pixels, all made from the screen's size and the size of the body type.
struct ProjectorMetrics {
    int width = 1920;
    int height = 1080;
    int textPixels = 27;  // the body type: at least 1/40 of the screen height
    int lineHeight = 32;  // from one body line to the next
    int margin = 27;
    int headerHeight = 64;  // the header line with the clock, in type twice the body's
    int footerHeight = 32;  // the page number
    int fieldGap = 17;      // between the fields of a line
    int blockGap = 34;      // between the columns of lines
};

// The metrics of a screen with body type of the given size (0: 1/40 of the screen height,
// rounded up).
ProjectorMetrics projectorMetrics(int width, int height, int textPixels = 0);

// The width in pixels of a text in the body type of the given size.
using TextMeasure = std::function<int(std::string_view text, int textPixels)>;
// The widths of a fixed-pitch face, whose every character is 0.6 of the type size wide
// (rounded up): Liberation Mono, in which the projector draws, and the command line's model.
TextMeasure fixedPitchMeasure();
// The screen the command line lays its pages out for.
inline constexpr int StandardScreenWidth = 1920;
inline constexpr int StandardScreenHeight = 1080;

// Where the lines of a view go: the width of each field (the widest of its heading and cells),
// the columns of lines on a page and the lines in each, and the number of pages.
struct ProjectorLayout {
    ProjectorMetrics metrics;
    std::vector<int> fieldWidths;
    int blockWidth = 0;
    int rowsPerBlock = 1;
    int blocksPerPage = 1;
    int linesPerPage = 1;
    int rowCount = 0;
    int pages = 1;
};

// Lays the view out on a screen of the given size: as many columns of lines as fit side by
// side, as many lines in each as fit under the header. When even one column is wider than the
// screen, the type is made smaller until it fits.
ProjectorLayout layoutProjector(const ProjectorContent& content, int width, int height,
                                const TextMeasure& measure);

// The rows of one page (1 to layout.pages; others are taken as the nearest page), one list a
// column of lines, filled down the first column, then the next.
std::vector<std::vector<int>> projectorPageRows(const ProjectorLayout& layout, int page);

// "Page 2 of 7".
std::string projectorPageLabel(int page, int pages);

// One page as text lines: "Page K of M"; the header (heading TAB the clock's text, empty when
// no clock runs); the column headings separated by TAB; then the page's rows in the order the
// page shows them (down each column of lines in turn), cells separated by TAB. A view with
// nothing to show has its message after the header instead.
std::vector<std::string> projectorPageLines(const std::string& heading,
                                            const std::string& clockText,
                                            const ProjectorContent& content,
                                            const ProjectorLayout& layout, int page);

}  // namespace quorvane
