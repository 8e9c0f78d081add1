#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Printer.h"
#include "reports/Printout.h"

namespace quorvane {

// Characters across a slip and lines down one, without the margins of its cell.
inline constexpr int SlipWidth = 40;
inline constexpr int SlipHeight = 16;

// What an A4 page holds, inside the printouts' margins, in a fixed-pitch face of Courier's
// proportions at the given size. It errs on the small side, so that a page laid out by it fits
// on paper in every fixed-pitch face the font dialog offers.
PageCapacity nominalPageCapacity(double points);

// How the slips are laid on a page of the given capacity: slips across (2 when two fit side by
// side, else 1) and rows of slips down (at least 1).
struct SlipGrid {
    int across = 1;
    int down = 1;
    int cellWidth = 0;  // characters of one cell, cut lines excluded
    int perPage() const { return across * down; }
};
SlipGrid slipGrid(const PageCapacity& capacity);

// The lines of one table's result slip, each at most SlipWidth characters.
std::vector<std::string> resultSlipLines(const Tournament& tournament, int round, int table);

// The result slips of a round, one per drawn table (the bye has none), laid out for a page of
// the given capacity: the slips in cells side by side and one under the other, with dashed cut
// lines between the cells. A round without tables gives one empty page.
Printout ResultSlipsPrintout(const Tournament& tournament, int round, const PageCapacity& capacity);

}  // namespace quorvane
