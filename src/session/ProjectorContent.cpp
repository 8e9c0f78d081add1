#include "session/ProjectorContent.h"

#include <optional>
#include <string>

#include "session/MenuGuard.h"

namespace quorvane {

ProjectorContent projectorContent(const ProjectorView& view, const Tournament& tournament,
                                  Services& services, int round) {
    if (std::optional<std::string> refusal = menuGuard(view.guardItem, tournament)) {
        ProjectorContent content;
        content.unavailable = *refusal;
        return content;
    }
    return view.build(tournament, services, round);
}

}  // namespace quorvane
