#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"

namespace quorvane {

// The platform services a command uses, handed to every shared procedure with the tournament.
struct Services {
    FileSystem& fs;
    Dialogs& dialogs;
    Clock& clock;
    Random& random;
    // The working directory that holds the tournaments.
    std::string workDir = ".";
    // The folder that stands for drive A:\ (see exchangeDrive()).
    std::string driveA = "A";
    // True where the tournament stays open after a failed save (the desktop program); false
    // for a run of one command, whose change is gone when a save fails.
    bool tournamentStaysOpen = true;
    // Set when the tournament is open for changes in another process: the opening then reads
    // its last saved set and writes nothing (no recovery, no takeover).
    bool showOnly = false;
    // Run after every set of tournament files was saved (for example to publish copies of the
    // reports); it shows its own messages and never undoes or fails the save.
    std::function<void()> afterSave = {};

    // Path of a file in the working directory.
    std::string workPath(const std::string& name) const { return joinPath(workDir, name); }
};

// The folder that stands for drive A:\: the given override (the --drive-a option) when not
// empty, else QUORVANE_DRIVE_A, else the folder "A" in the working directory.
std::string resolveDriveA(const std::string& workDir, const std::string& override);

// Reads a file of at most limit bytes. A larger one is not read at all: a message says so, and
// the caller's own message for a file it cannot read follows.
std::optional<std::string> readBoundedFile(Services& services, const std::string& path,
                                           std::size_t limit = MaxFileBytes);
// The same for the whole read of a file of the working folder (the limit MaxFileBytes), shared
// with the file system that keeps it.
SharedText readSharedFile(Services& services, const std::string& path);

}  // namespace quorvane
