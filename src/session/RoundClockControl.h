#pragma once

#include <optional>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "store/RoundClock.h"

namespace quorvane {

// The director's commands on the clock of the round being played, shared by the projector's
// control window and the command line. Each makes its checks (a refusal is a plain message),
// writes the clock file and returns the new clock; nullopt when it was refused, cancelled or
// not saved, and the file is then as it was.

// Starts the clock for the current round with its full length (1 to MaxRoundMinutes minutes).
// A clock already started for the round is started again only after an OK.
std::optional<RoundClock> StartRoundClock(const Tournament& tournament, Services& services,
                                          int minutes);
std::optional<RoundClock> PauseRoundClock(const Tournament& tournament, Services& services);
std::optional<RoundClock> ResumeRoundClock(const Tournament& tournament, Services& services);
// Adds minutes to the round (negative: takes them off), 1 to MaxRoundMinutes either way.
std::optional<RoundClock> AddRoundClockMinutes(const Tournament& tournament, Services& services,
                                               int minutes);

}  // namespace quorvane
