// Reads arbitrary bytes as a final totals file: the reader either refuses it or gives triples
// that, written back in the same layout, read as the same triples.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzStore.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto totals = parseFinalTotalsText(bytes);
    if (!totals) return 0;
    ItemWriter out;
    for (const FinalTotal& total : *totals) {
        fuzz::check(total.playerNumber >= 1 && total.playerNumber <= ProgramCapacity);
        out.integer(total.playerNumber).endLine();
        out.integer(total.points).endLine();
        out.integer(total.resistance).endLine();
    }
    auto again = parseFinalTotalsText(out.bytes());
    fuzz::check(again && again->size() == totals->size());
    for (std::size_t i = 0; i < totals->size(); ++i) {
        fuzz::check((*again)[i].playerNumber == (*totals)[i].playerNumber);
        fuzz::check((*again)[i].points == (*totals)[i].points);
        fuzz::check((*again)[i].resistance == (*totals)[i].resistance);
    }
    return 0;
}
