/*
 * Picks the folder used as drive A and wraps file reads so that a file refused for its size is
 * reported to the user.
 */
#include "platform/Services.h"

#include <cstdlib>

namespace quorvane {

std::string resolveDriveA(const std::string& workDir, const std::string& override) {
    if (!override.empty()) return override;
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("QUORVANE_DRIVE_A"); env && *env) return env;
    return joinPath(workDir, "A");
}

namespace {

void sayWhenTooLarge(Services& services, const std::string& path, std::size_t limit) {
    // Other failed reads, such as a missing file, stay silent here; the caller sees only the empty
    // result.
    if (!services.fs.isTooLarge(path, limit)) return;
    // Rounds down: 1048576 gives 1 MB, while 1000 gives 0 and is shown in bytes.
    const std::size_t megabytes = limit / (1024 * 1024);
    services.dialogs.message(
        "The file " + baseName(path) + " is too large (more than " +
            (megabytes > 0 ? std::to_string(megabytes) + " MB" : std::to_string(limit) + " bytes") +
            ") and is not read.",
        Buttons::Ok, Icon::Critical);
}

}  // namespace

std::optional<std::string> readBoundedFile(Services& services, const std::string& path,
                                           std::size_t limit) {
    auto bytes = services.fs.readFile(path, limit);
    if (!bytes) sayWhenTooLarge(services, path, limit);
    return bytes;
}

SharedText readSharedFile(Services& services, const std::string& path) {
    SharedText bytes = services.fs.readShared(path);
    // readShared takes no limit of its own, so the check uses MaxFileBytes.
    if (!bytes) sayWhenTooLarge(services, path, MaxFileBytes);
    return bytes;
}

}  // namespace quorvane
