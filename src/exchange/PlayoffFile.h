#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Seeding.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace quorvane {

// Name of the playoff seeding file in the working directory.
inline constexpr const char* PlayoffFileName = "qrvsepo.dat";

// The bytes of the seeding file: every field quoted, fields separated by commas, CR LF.
std::string seedingFileText(const SeedingFile& file);

// Reads the bytes of a seeding file; nullopt when the method line is missing or a position is
// cut short. Fields are read as texts, so a file of any origin reads without harm.
std::optional<SeedingFile> parseSeedingFile(std::string_view bytes);

// Replaces "qrvsepo.dat" in the working directory atomically.
IoResult WriteSeedingFile(Services& services, const SeedingFile& file);

// The save of MakePlayoff: writes "qrvsepo.dat"; when that fails, shows a critical message
// naming the file and the cause and returns false (the file is left as it was).
bool SavePlayoffFile(Services& services, const SeedingFile& file);

// Reads "qrvsepo.dat" from the working directory; nullopt when it is missing or unreadable.
std::optional<SeedingFile> ReadSeedingFile(Services& services);

}  // namespace quorvane
