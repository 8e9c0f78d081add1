// Reads arbitrary bytes as the file of pending drop-outs of a valid tournament, through the
// opening: the tournament always opens, the marks read name active players once each within
// the rounds, and written back they read as the same marks. The save that completes round 2
// then records every mark of a completed round and leaves the others waiting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzStore.h"
#include "results/Results.h"
#include "store/PendingDrops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    fuzz::Opened opened;
    const Tournament base = fuzz::baseTournament();
    for (TournamentFile file : fuzz::StoredFiles) {
        opened.fs.files[tournamentFileName(base.code, file)] = tournamentFileText(base, file);
    }
    const std::string name = tournamentFileName(base.code, TournamentFile::PendingDrops);
    opened.fs.files[name] = std::string(reinterpret_cast<const char*>(data), size);
    Tournament& t = opened.tournament;
    fuzz::check(OpenTournament(t, opened.services, base.code) == OpenOutcome::Opened);
    fuzz::checkOpened(t);
    for (std::size_t i = 0; i < t.pendingDrops.size(); ++i) {
        const PendingDrop& drop = t.pendingDrops[i];
        fuzz::check(t.isPlayer(drop.player) && t.player(drop.player).active());
        fuzz::check(drop.round >= 1 && drop.round <= t.setup.maxRounds);
        for (std::size_t j = 0; j < i; ++j) fuzz::check(t.pendingDrops[j].player != drop.player);
    }
    auto again = parsePendingDropsText(pendingDropsFileText(t), t);
    fuzz::check(again && again->size() == t.pendingDrops.size());

    const auto marks = t.pendingDrops;
    RecordResult(t, 2, 1, 6, 3);
    RecordResult(t, 2, 2, 3, 3);
    fuzz::check(RecountAndSave(t, opened.services));
    fuzz::check(t.roundState.roundsCompleted == 2);
    for (const PendingDrop& drop : marks) {
        const bool due = drop.round <= 2;
        fuzz::check(t.player(drop.player).active() != due);
        fuzz::check((t.pendingDropOf(drop.player) != nullptr) != due);
        if (due) fuzz::check(t.player(drop.player).dropOutRound == 3);
    }
    return 0;
}
