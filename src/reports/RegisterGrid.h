#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "reports/Grid.h"

namespace quorvane {

// The last cell of the register's row of a player who is no longer active.
inline constexpr const char* DeletedCell = "Deleted";

// The heading row: "No.", "Name", "Rating" (rated) and the first seven characters of the number
// system's name (sanctioned).
std::vector<std::string> registerHeadings(const Tournament& tournament);

// The four cells of player p's row: number, name, rating (rated), and "Deleted" when he is no
// longer active or (sanctioned) his member number right-aligned in 8 characters. When the grid
// is filled on activation (filling true), the row of a player deleted before the start is empty.
std::vector<std::string> registerRow(const Tournament& tournament, int p, bool filling = false);

// The player register's grid (window frmSpillere) as it is filled on activation: the columns,
// the heading row and a row for every player record.
Grid registerGrid(const Tournament& tournament);

// The top row that keeps the last 12 rows of a grid of `rows` rows in view; 0 when all fit.
int registerTopRow(int rows);

}  // namespace quorvane
