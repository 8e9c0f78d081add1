/*
 * Fills the content shown for a projector view. The menu guard is asked first and its message ends
 * the work; then the view's own build function makes the content, and a view without one gets the
 * playoff bracket as text.
 */
#include "session/ProjectorContent.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/MenuGuard.h"
#include "session/PlayoffResults.h"

namespace quorvane {

ProjectorContent projectorContent(const ProjectorView& view, const Tournament& tournament,
                                  Services& services, int round) {
    if (std::optional<std::string> refusal = menuGuard(view.guardItem, tournament)) {
        ProjectorContent content;
        content.unavailable = *refusal;
        return content;
    }
    if (view.build) return view.build(tournament, services, round);
    // The playoff bracket with its results: every round so far, then the placings.
    ProjectorContent content;
    std::string refusal;
    std::optional<std::vector<std::string>> lines =
        PlayoffBracketText(tournament, services, &refusal);
    if (!lines) {
        content.unavailable = refusal;
        return content;
    }
    content.title = "Playoff";
    content.columns = {{"Bracket", CellAlign::Left}};
    // One cell a row, to match the single column; lines is not read again, so its strings are
    // moved.
    for (std::string& line : *lines) content.rows.push_back({std::move(line)});
    return content;
}

}  // namespace quorvane
