#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Playoff.h"
#include "reports/PlayoffBracket.h"
#include "reports/Printout.h"
#include "store/PlayoffResultsFile.h"

namespace quorvane {

// --- The playoff played to the final: the commands of the playoff window and the command line.

// The bracket kept for the open tournament, as the playoff window opens with it: nullopt when
// none is kept. A kept file that cannot be read gives a message saying so and counts as none (it
// stays on disk until a new Show replaces it).
std::optional<PlayoffResults> OpenPlayoffResults(const Tournament& tournament, Services& services);

enum class PlayoffShowStatus {
    Refused,    // the number of players was refused: the focus goes back to Text1
    Cancelled,  // the director kept the results of the current bracket: nothing changed
    Failed,     // a file could not be written (its message was shown); lines are still shown
    Shown
};

struct PlayoffShow {
    PlayoffShowStatus status = PlayoffShowStatus::Refused;
    std::vector<std::string> lines;  // the bracket area's lines
    PlayoffResults results;          // the bracket now kept, with its results
};

// "&Show": MakePlayoff, then "qrvsepo.dat" as always and the playoff results file of the
// tournament. The same bracket again keeps its results; a different one, while the current
// bracket has results (or a kept file cannot be read), first asks "Playoff results of the
// current bracket will be deleted" (OK/Cancel) and then starts afresh.
PlayoffShow ShowPlayoff(Tournament& tournament, Services& services, std::string_view typed,
                        PlayoffMethod method);

// Records that the player won his open match (or is made the winner of the match he lost, see
// recordPlayoffWin) and saves the results. Refused with the reason and nothing changed; when the
// save fails its message is shown, the refusal is empty and the results stay as they were.
PlayoffWin RecordPlayoffWinner(const Tournament& tournament, Services& services,
                               PlayoffResults& results, int player);

// The text lines of the playoff bracket kept for the tournament, in its present state (every
// round so far, then the champion and the placings once the final is decided), for any display
// of it; nullopt while it has no result (or none is kept, or it cannot be read), with the reason.
std::optional<std::vector<std::string>> PlayoffBracketText(const Tournament& tournament,
                                                           Services& services,
                                                           std::string* refusal = nullptr);

// What "&Print" prints: the bracket with its results when the tournament's playoff has any,
// otherwise the first round from "qrvsepo.dat" as always; nullopt when that file cannot be read.
std::optional<Printout> PlayoffPrintout(const Tournament& tournament, Services& services,
                                        const std::optional<PlayoffResults>& results);

}  // namespace quorvane
