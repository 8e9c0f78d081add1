#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "pairing/Draw.h"
#include "platform/Services.h"

namespace quorvane {

enum class DrawCommandOutcome {
    Refused,    // a guard refused with its message; nothing changed
    Cancelled,  // a redraw question was not answered OK; nothing changed
    Stopped,    // the round state file could not be written (after its message)
    OpenWindow  // the draw window is to be shown for round currentRound + 1
};

// The menu command "Make &Draw": the guards (no tournament, too few player records, the
// tournament is over), the confirmation and clearing of a redraw of the current round (its round
// state file written), and the standings before round 1. Shows every message through
// services.dialogs.
DrawCommandOutcome TheDrawCommand(Tournament& tournament, Services& services);

// True when a table of the current round has a result.
bool currentRoundHasResults(const Tournament& tournament);

// The caption of the draw window's frame: the round to be drawn.
std::string drawFrameCaption(const Tournament& tournament);

// The lines the draw window shows before the draw.
std::vector<std::string> drawGreetingLines();

enum class DrawButtonOutcome {
    Drawn,       // drawn, saved and the standings recomputed
    Failed,      // the engine refused or failed (after its message); nothing saved
    SaveFailed,  // the save failed (after its message); the new round is taken back in memory
};

// The Draw button of the draw window: lights the panel, reseeds the generator, runs DrawRound,
// shows the draw in the panel (ShowDrawResult), shows its failure message with a beep, or saves
// the new round (RecountAndSave), appends the draw to the audit log, recomputes the standings,
// prints "finished." and shows the empty box that lets the director read the window.
DrawButtonOutcome PressDrawButton(Tournament& tournament, Services& services, DrawPanel& panel);

}  // namespace quorvane
