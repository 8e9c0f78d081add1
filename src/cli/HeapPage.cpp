#include "cli/HeapPage.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace quorvane::cli {

bool placeHeapInLargePage() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t Large = std::uintptr_t{2} << 20;
    // The heap's end, where the allocator keeps its bookkeeping, stays clear of the range.
    constexpr std::uintptr_t Clear = 64 * 1024;
    void* breakBefore = ::sbrk(0);
    if (breakBefore == reinterpret_cast<void*>(-1)) return false;
    // Nothing above the program break has ever been touched: the range starts at the first
    // boundary there.
    const auto before = reinterpret_cast<std::uintptr_t>(breakBefore);
    const std::uintptr_t start = (before + Large - 1) & ~(Large - 1);
    const std::size_t size = start + Large + Clear - before;
    // Taken and given back untouched, the block grows the heap; the allocator keeps what it was
    // given (the command line never hands memory back to the system).
    void* block = std::malloc(size);
    if (!block) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const auto after = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const bool grown = after > before && at < start && at + size <= after;
    std::free(block);
    if (!grown) return false;
    if (::madvise(reinterpret_cast<void*>(start), Large, MADV_HUGEPAGE) != 0) return false;
    // The free heap below the boundary is taken for good (only its first bytes are ever
    // touched); what is asked for next begins at the boundary.
    static void* below = std::malloc(start - at);
    return below != nullptr;
#else
    return false;
#endif
}

}  // namespace quorvane::cli
