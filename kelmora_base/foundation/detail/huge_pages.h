#pragma once

#include <cstddef>

namespace kelmora::detail {

// A large buffer is filled at the cost of one page fault per page: huge pages, where the system
// grants them, take 512 times fewer. Asks for them for the whole pages of a buffer of 8 MiB or
// more that has not been touched yet. Only a hint; refusals change nothing.
void prefer_huge_pages(char* buffer, std::size_t size);

} // namespace kelmora::detail
