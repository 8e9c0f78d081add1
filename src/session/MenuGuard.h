#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"

namespace quorvane {

// Tests whether the menu command with the given item name ("su", "pln", "kamp_res", ...) may act
// on the tournament. Returns the message of the plain box to show when it may not, nullopt when
// it may. Items without a guard (ReadMe, About, End) and unknown names always pass.
std::optional<std::string> menuGuard(std::string_view item, const Tournament& tournament);

// The item names of every guarded menu command, in menu order.
const std::vector<std::string>& guardedMenuItems();

}  // namespace quorvane
