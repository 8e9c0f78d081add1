// Opens a tournament whose setup file holds arbitrary bytes: the opening either refuses with
// a message or loads a tournament that saves and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    quorvane::fuzz::openWith(quorvane::TournamentFile::Setup, bytes);
    return 0;
}
