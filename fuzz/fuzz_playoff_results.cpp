// Feeds arbitrary bytes to the playoff results reader. A bracket read is shown, listed and
// printed; written back it reads as the same bracket; and every winner recorded or changed on
// it, for any player, leaves a bracket that still reads back (each winner one of his match's
// two players, no later match decided before the matches it follows).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "reports/PlayoffBracket.h"
#include "store/PlayoffResultsFile.h"

using quorvane::fuzz::check;
using quorvane::fuzz::writable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto results = parsePlayoffResultsText(bytes);
    if (!results) return 0;
    const PlayoffView view = playoffView(*results);
    check(view.players.size() == view.lines.size() && view.won.size() == view.lines.size());
    bracketCommandLines(*results);
    check(!playoffResultsPrintout("QRV 2.1  Fuzz Page", *results).pages.empty());

    bool roundTrip = writable(results->method);
    for (const PlayoffPosition& position : results->positions) {
        roundTrip = roundTrip && writable(position.seed) && writable(position.name);
    }
    if (!roundTrip) return 0;
    check(parsePlayoffResultsText(playoffResultsText(*results)) == results);

    // Every player, and one outside the bracket, in the order of the bytes' last values.
    for (std::size_t i = 0; i <= results->positions.size(); ++i) {
        const std::size_t at =
            (i + (size > 0 ? data[size - 1] : 0u)) % (results->positions.size() + 1);
        const int player = at < results->positions.size() ? results->positions[at].player : 0;
        const PlayoffResults before = *results;
        const PlayoffWin win = recordPlayoffWin(*results, player);
        check(win.recorded == win.refusal.empty());
        if (!win.recorded) check(*results == before);
        check(parsePlayoffResultsText(playoffResultsText(*results)) == results);
    }
    const int champion = playoffChampion(*results);
    check((champion == 0) == playoffPlacings(*results).empty());
    if (champion != 0) check(playoffPlacings(*results).size() == results->positions.size());
    return 0;
}
