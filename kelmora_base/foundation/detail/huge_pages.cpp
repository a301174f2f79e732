/*
 * Passes the whole pages inside a large buffer to madvise with MADV_HUGEPAGE.
 */
#include "kelmora_base/foundation/detail/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace kelmora::detail {

namespace {
constexpr std::size_t kHugePageThreshold = std::size_t{8} << 20;
} // namespace

void prefer_huge_pages(char* buffer, std::size_t size)
{
    if (size < kHugePageThreshold)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, since madvise needs a page-aligned address and bytes
    // outside the buffer must stay out: with 4096-byte pages, 5000 to 20000 becomes 8192 to 16384.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(buffer) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(buffer) + size) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace kelmora::detail
