// Feeds arbitrary bytes to the seeding file reader and the playoff printout, and checks that a
// seeding file written back reads as the same seeding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "exchange/PlayoffFile.h"
#include "reports/Playoff.h"

using quorvane::fuzz::check;
using quorvane::fuzz::writable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto seeding = parseSeedingFile(bytes);
    // Refusing the bytes is a proper result; only an accepted file has something to check.
    if (!seeding) return 0;
    auto lines = playoffPrintLines("QRV 2.1  Fuzz 01-01-2026 at 10:00 Page", *seeding);
    // At least eight lines plus one for each entry: three entries need 11 or more.
    check(lines.size() >= 8 + seeding->entries.size());

    // One field with a quote or a line end rules out the whole comparison, as it could not be read
    // back unchanged. The printout above is checked even then.
    bool roundTrip = writable(seeding->method);
    for (const SeedingEntry& entry : seeding->entries) {
        roundTrip =
            roundTrip && writable(entry.seed) && writable(entry.player) && writable(entry.name);
    }
    if (!roundTrip) return 0;
    // Compares the two readings, not the bytes, so an input laid out differently from the written
    // file still passes.
    auto back = parseSeedingFile(seedingFileText(*seeding));
    check(back.has_value());
    check(back->method == seeding->method);
    // Must hold before the loop, which uses one index for both lists.
    check(back->entries.size() == seeding->entries.size());
    for (std::size_t i = 0; i < back->entries.size(); ++i) {
        check(back->entries[i].seed == seeding->entries[i].seed);
        check(back->entries[i].player == seeding->entries[i].player);
        check(back->entries[i].name == seeding->entries[i].name);
    }
    return 0;
}
