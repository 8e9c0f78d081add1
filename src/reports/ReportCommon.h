#pragma once

#include <string>

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "reports/Grid.h"

namespace quorvane {

// The name of player p, or an empty text when p is no player of the tournament.
std::string playerName(const Tournament& tournament, int p);

// Sets a grid column's width in twips and the alignment of its heading and body cells.
void setColumn(Grid& grid, int col, int widthTwips, CellAlign heading, CellAlign body);

// " at " and the time of day, as a report window's caption ends.
std::string atTime(const DateTime& now);

// Where a report window goes on a screen lower than 7000 twips.
struct WindowPlacement {
    int topTwips = 0;
    int leftTwips = 0;
};

// The fixed small-screen position of a report window by its name (frmM1, frmM2, frmStilling,
// frmMaster, frmDCreport, frmDouble, vis_sp), when the screen is lower than 7000 twips;
// otherwise (or for another window) false: the window keeps its design position.
bool smallScreenPlacement(const std::string& window, int screenHeightTwips,
                          WindowPlacement& placement);

}  // namespace quorvane
