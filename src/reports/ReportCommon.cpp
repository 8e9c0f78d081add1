/*
 * Small helpers shared by the reports: a name lookup that tolerates unknown numbers, column setup,
 * the caption's time and fixed window positions for low screens.
 */
#include "reports/ReportCommon.h"

#include <map>

#include "model/Constants.h"

namespace quorvane {

std::string playerName(const Tournament& tournament, int p) {
    return tournament.isPlayer(p) ? tournament.player(p).name : std::string();
}

// The column must already exist, so size the grid first.
void setColumn(Grid& grid, int col, int widthTwips, CellAlign heading, CellAlign body) {
    grid.columns[col] = GridColumn{widthTwips, heading, body};
}

std::string atTime(const DateTime& now) { return " at " + shortTime(now); }

bool smallScreenPlacement(const std::string& window, int screenHeightTwips,
                          WindowPlacement& placement) {
    static const std::map<std::string, WindowPlacement> positions = {
        {"frmM1", {100, 500}},     {"frmM2", {600, 500}},       {"frmStilling", {600, 800}},
        {"frmMaster", {600, 500}}, {"frmDCreport", {100, 100}}, {"frmDouble", {600, 100}},
        {"vis_sp", {600, 1000}},
    };
    // A height equal to the limit does not count as low. Both false returns leave placement
    // untouched.
    if (screenHeightTwips >= LowScreenTwips) return false;
    auto it = positions.find(window);
    if (it == positions.end()) return false;
    placement = it->second;
    return true;
}

}  // namespace quorvane
