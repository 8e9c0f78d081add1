#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "reports/Printout.h"

namespace quorvane {

// The answers of the inquiry window, as the lines of its answer area. Rounds 1 .. currentRound
// are examined, so the round being played is included. Nothing is changed.

// Byes up to now: every bye of every round, round by round, or " None".
std::vector<std::string> ByesUpToNow(const Tournament& tournament);

// Who met who for the player number as typed: a heading with the number echoed as typed, then
// one line per round with a recorded game or bye, or " Nobody". nullopt when the typed text is
// not the number of a player (1 .. N): the answer area stays empty.
std::optional<std::vector<std::string>> WhoMetWho(const Tournament& tournament,
                                                  std::string_view typed);

// Drop-outs: every deleted or dropped-out player, or " None".
std::vector<std::string> DropOuts(const Tournament& tournament);

// The printout of an answer of the inquiry window: the page top titled "Inquiries" (no column
// heading), then the answer's lines as shown.
Printout InquiryPrintout(const Tournament& tournament, const std::vector<std::string>& lines);

}  // namespace quorvane
