// Feeds arbitrary bytes to the player import in both layouts and checks that every player it
// keeps could be stored in the players file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "exchange/PlayerImport.h"
#include "platform/Utf8.h"

using quorvane::fuzz::check;

namespace {

// Works on a fresh tournament each time, so no input is affected by the one before it. One player
// is already listed, to show whether a refused import leaves the list alone.
void run(const std::string& bytes, quorvane::ImportLayout layout) {
    using namespace quorvane;
    Tournament t;
    t.code = "A123";
    t.roundState.partnerCode = "A123";
    t.session.tournamentLoaded = true;
    // Kept small so that a short input can already reach the limit checked below.
    t.setup.playerCapacity = 40;
    t.players.push_back({1, "Old One", 0, 0, 0, ""});
    ImportReading reading = readPlayerImport(t, bytes, layout);
    // With either status the import must have changed nothing, and the checks on imported players
    // do not apply.
    if (reading.status == ImportStatus::NotFound || reading.status == ImportStatus::WrongCode) {
        check(t.playerRecordCount() == 1 && t.player(1).name == "Old One");
        return;
    }
    // The count must match the whole list, not just a part added behind the old player.
    check(reading.recorded == t.playerRecordCount());
    check(t.playerRecordCount() <= t.setup.playerCapacity);
    for (int p = 1; p <= t.playerRecordCount(); ++p) {
        const PlayerRecord& player = t.player(p);
        check(player.number == p);
        check(utf8Length(player.name) >= 2 && utf8Length(player.name) <= 23);
        check(isValidUtf8(player.name) && isValidUtf8(player.memberNumber));
        check(!hasUnstorableCharacter(player.name));
        check(!hasUnstorableCharacter(player.memberNumber));
        if (layout == ImportLayout::JustName) {
            check(player.memberNumber.empty());
        } else {
            check(utf8Length(player.memberNumber) >= 1 && utf8Length(player.memberNumber) <= 6);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The second form puts the tournament's own code on the first line, so the fuzzer need not
    // find it by chance to get at the player lines. Both forms run in both layouts, four runs per
    // input.
    for (const std::string& input : {bytes, "A123\r\n" + bytes}) {
        run(input, quorvane::ImportLayout::JustName);
        run(input, quorvane::ImportLayout::NameAndMemberNumber);
    }
    return 0;
}
