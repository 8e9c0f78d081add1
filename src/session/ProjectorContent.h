#pragma once

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Projector.h"

namespace quorvane {

// The view's lines: the guard's message or the report's as unavailable when it may not be
// shown.
ProjectorContent projectorContent(const ProjectorView& view, const Tournament& tournament,
                                  Services& services, int round);

}  // namespace quorvane
