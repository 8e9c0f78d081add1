#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"

namespace quorvane {

// Explains a player's standings line after the completed rounds: round by round the opponent
// (or the bye), the opponent's match points as they enter the resistance, his bye points taken
// out and his uplift, the running single-precision sum, then the player's own uplift, the
// rounding half up and the resistance points the standings show (the last line). The terms are
// those of the standings computation itself. nullopt when the typed text is not the number of a
// player (1 .. N). Nothing is changed.
std::optional<std::vector<std::string>> ExplainStandings(const Tournament& tournament,
                                                         std::string_view typed);

// Explains the standings lines of two players and ends with the line that says which of them
// ranks above the other and on which key of the ranking order (match points, resistance points,
// player number) they first differ, with both values. nullopt when either typed text is not
// the number of a player, or both name the same player.
std::optional<std::vector<std::string>> CompareStandings(const Tournament& tournament,
                                                         std::string_view first,
                                                         std::string_view second);

}  // namespace quorvane
