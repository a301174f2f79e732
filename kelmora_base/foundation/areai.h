#pragma once

#include "kelmora_base/foundation/delta2i.h"
#include "kelmora_base/foundation/point2i.h"

#include <cstdint>
#include <string>

namespace kelmora {

// A block of whole cells: it covers the cells origin .. origin + size − 1 on each axis, so
// its last cell is origin + size − 1. Empty when a size is 0 or less. Arithmetic that leaves
// the 32-bit range wraps around.
//
// Every operation returns a changed copy. Alignment flags: 1, 2, 4 align the first cell, the
// centre or the last cell horizontally, 8, 16, 32 vertically; per axis the first set bit in
// that order wins.
struct areai {
    point2i origin;
    delta2i size;

    constexpr areai() = default;
    constexpr areai(const point2i& origin, const delta2i& size) : origin(origin), size(size) {}
    constexpr areai(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) : origin(x, y), size(dx, dy) {}
    // The block whose first and last cells are the two given cells, in any order.
    areai(const point2i& a, const point2i& b);

    // The process-wide block with all fields 0.
    static const areai& zero();

    // The half-extent limit of every inset: min(amount, extent / 2), the division truncating.
    // The origin is not used.
    static std::int32_t inset(std::int32_t origin, std::int32_t extent, std::int32_t amount);

    bool empty() const { return size.dx <= 0 || size.dy <= 0; }
    // The last cell on each axis.
    std::int32_t x_max() const;
    std::int32_t y_max() const;

    // resize: the first cell becomes v and the last cell stays (not clamped); otherwise the
    // block moves so that its first cell is v.
    [[nodiscard]] areai set_x_min(std::int32_t v, bool resize) const;
    [[nodiscard]] areai set_y_min(std::int32_t v, bool resize) const;
    // resize: the last cell becomes v and the first cell stays (not clamped); otherwise the
    // block moves so that its last cell is v.
    [[nodiscard]] areai set_x_max(std::int32_t v, bool resize) const;
    [[nodiscard]] areai set_y_max(std::int32_t v, bool resize) const;
    // keep_origin: the first cell stays; otherwise the last cell stays.
    [[nodiscard]] areai set_dx(std::int32_t v, bool keep_origin) const;
    [[nodiscard]] areai set_dy(std::int32_t v, bool keep_origin) const;
    // move: the size stays; otherwise the last cells stay.
    [[nodiscard]] areai set_origin(const point2i& p, bool move) const;
    [[nodiscard]] areai set_x_center(std::int32_t c) const;
    [[nodiscard]] areai set_y_center(std::int32_t c) const;
    [[nodiscard]] areai set_center(const point2i& p) const;

    // Whether every cell of o lies within this block.
    bool contains(const areai& o) const;
    // Whether the blocks share a cell; blocks that only abut do not.
    bool overlap(const areai& o) const;

    // First cells moved up and the size shrunk by twice the limited amount on each axis.
    [[nodiscard]] areai inset(std::int32_t ix, std::int32_t iy) const;
    // First and last cell ordered on each axis; an axis with size 0 is left as it is.
    [[nodiscard]] areai normalize() const;
    // The block from the smaller first cell to the larger last cell on each axis.
    [[nodiscard]] areai union_no_empty(const areai& o) const;
    // The union that ignores an empty operand; zero when both are empty.
    [[nodiscard]] areai union_with_empty(const areai& o) const;
    // Mirrored across the horizontal centre line of a frame; x and size unchanged.
    [[nodiscard]] areai flip_relative_to(const areai& frame) const;
    // Moved, never resized, to the target's first cells, centre or last cells chosen by the
    // flags.
    [[nodiscard]] areai align_to(const areai& target, int flags) const;
    // Moved so that the first cell, centre or last cell chosen by the flags lies at the point.
    [[nodiscard]] areai align_to(const point2i& p, int flags) const;

    // "[origin:[x:0 y:0] size:[dx:1 dy:1]]"
    std::string to_string() const;

    constexpr bool operator==(const areai&) const = default;
};

} // namespace kelmora
