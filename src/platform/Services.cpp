#include "platform/Services.h"

#include <cstdlib>

namespace quorvane {

std::string resolveDriveA(const std::string& workDir, const std::string& override) {
    if (!override.empty()) return override;
    if (const char* env = std::getenv("QUORVANE_DRIVE_A"); env && *env) return env;
    return joinPath(workDir, "A");
}

}  // namespace quorvane
