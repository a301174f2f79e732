/*
 * Rectangle arithmetic on whole cells, done in 64 bits and narrowed to 32 only when a result is
 * stored. The operations that compute a new edge or size pass their sums through make or
 * wrap_int32, so an intermediate sum cannot overflow and only the final value wraps. The tests
 * contains and overlap compare the 64-bit last cells directly, so a block near the 32-bit limit is
 * judged by its true position even where x_max or y_max would wrap.
 */
#include "kelmora_base/foundation/areai.h"

#include "kelmora_base/foundation/detail/align_on_axes.h"
#include "kelmora_base/foundation/detail/union_with_empty.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <algorithm>

namespace kelmora {

namespace {

using detail::wrap_int32;
using i64 = std::int64_t;

// Origin 3 with size 4 ends at cell 6; size 0 gives origin - 1, one before the first cell. The
// origin is widened before the addition, so the sum cannot overflow.
i64 lastCell(std::int32_t origin, std::int32_t size)
{
    return i64(origin) + size - 1;
}

areai make(i64 x, i64 y, i64 dx, i64 dy)
{
    return {wrap_int32(x), wrap_int32(y), wrap_int32(dx), wrap_int32(dy)};
}

// One axis of normalize: first and last cell ordered; an empty axis stays as it is.
void normalizeAxis(std::int32_t origin, std::int32_t size, i64& new_origin, i64& new_size)
{
    // Without this case an empty axis would gain cells: origin 5 with size 0 has last cell 4, and
    // ordering 4 and 5 would give size 2. A negative size does go through the ordering: origin 5
    // with size -3 has last cell 1 and becomes origin 1, size 5.
    if (size == 0) {
        new_origin = origin;
        new_size = 0;
        return;
    }
    const i64 first = origin;
    const i64 last = lastCell(origin, size);
    new_origin = std::min(first, last);
    new_size = std::max(first, last) - new_origin + 1;
}

} // namespace

// Both given cells belong to the block, hence the + 1: x values 2 and 5 give size 4, and two equal
// cells give a block of one cell.
areai::areai(const point2i& a, const point2i& b)
    : origin(std::min(a.x, b.x), std::min(a.y, b.y))
    , size(wrap_int32(i64(std::max(a.x, b.x)) - std::min(a.x, b.x) + 1),
           wrap_int32(i64(std::max(a.y, b.y)) - std::min(a.y, b.y) + 1))
{
}

// The object is allocated once and never deleted, so the reference stays valid even while other
// static objects are destroyed at exit.
const areai& areai::zero()
{
    static const areai* const value = new areai(0, 0, 0, 0);
    return *value;
}

// Extent 5 with amount 4 gives 2, which leaves one cell after both sides are cut. A negative
// amount passes through unchanged and makes the block grow.
std::int32_t areai::inset(std::int32_t /*origin*/, std::int32_t extent, std::int32_t amount)
{
    return std::min(amount, static_cast<std::int32_t>(extent / 2));
}

std::int32_t areai::x_max() const
{
    return wrap_int32(lastCell(origin.x, size.dx));
}

std::int32_t areai::y_max() const
{
    return wrap_int32(lastCell(origin.y, size.dy));
}

areai areai::set_x_min(std::int32_t v, bool resize) const
{
    if (!resize)
        return {v, origin.y, size.dx, size.dy};
    // Origin + size is one past the last cell, so subtracting v gives the new size. With cells
    // 2..5, v = 4 leaves size 2 and v = 7 gives size -1.
    return make(v, origin.y, i64(origin.x) + size.dx - v, size.dy);
}

areai areai::set_y_min(std::int32_t v, bool resize) const
{
    if (!resize)
        return {origin.x, v, size.dx, size.dy};
    return make(origin.x, v, size.dx, i64(origin.y) + size.dy - v);
}

areai areai::set_x_max(std::int32_t v, bool resize) const
{
    if (resize)
        return make(origin.x, origin.y, i64(v) - origin.x + 1, size.dy);
    // The + 1 makes v itself the last cell: size 4 with v = 9 covers 6..9.
    return make(i64(v) - size.dx + 1, origin.y, size.dx, size.dy);
}

areai areai::set_y_max(std::int32_t v, bool resize) const
{
    if (resize)
        return make(origin.x, origin.y, size.dx, i64(v) - origin.y + 1);
    return make(origin.x, i64(v) - size.dy + 1, size.dx, size.dy);
}

areai areai::set_dx(std::int32_t v, bool keep_origin) const
{
    if (keep_origin)
        return {origin.x, origin.y, v, size.dy};
    // The last cell is held by moving the origin by the change in size: cells 2..5 cut to size 1
    // start at 5.
    return make(i64(origin.x) + size.dx - v, origin.y, v, size.dy);
}

areai areai::set_dy(std::int32_t v, bool keep_origin) const
{
    if (keep_origin)
        return {origin.x, origin.y, size.dx, v};
    return make(origin.x, i64(origin.y) + size.dy - v, size.dx, v);
}

areai areai::set_origin(const point2i& p, bool move) const
{
    if (move)
        return {p, size};
    return make(p.x, p.y, i64(origin.x) + size.dx - p.x, i64(origin.y) + size.dy - p.y);
}

areai areai::set_x_center(std::int32_t c) const
{
    // The half is truncated, so for an even size the centre is the upper of the two middle cells:
    // size 4 at c = 10 covers 8..11, size 5 covers 8..12.
    return make(i64(c) - size.dx / 2, origin.y, size.dx, size.dy);
}

areai areai::set_y_center(std::int32_t c) const
{
    return make(origin.x, i64(c) - size.dy / 2, size.dx, size.dy);
}

areai areai::set_center(const point2i& p) const
{
    return set_x_center(p.x).set_y_center(p.y);
}

// An empty o is judged by the same comparisons: against cells 0..3, a size of 0 at origin 4 has
// last cell 3 and still passes on that axis.
bool areai::contains(const areai& o) const
{
    return o.origin.x >= origin.x && lastCell(o.origin.x, o.size.dx) <= lastCell(origin.x, size.dx)
        && o.origin.y >= origin.y && lastCell(o.origin.y, o.size.dy) <= lastCell(origin.y, size.dy);
}

bool areai::overlap(const areai& o) const
{
    // Last cells are inclusive, so 0..3 and 4..7 do not overlap: 4 <= 3 fails.
    return origin.x <= lastCell(o.origin.x, o.size.dx) && o.origin.x <= lastCell(origin.x, size.dx)
        && origin.y <= lastCell(o.origin.y, o.size.dy) && o.origin.y <= lastCell(origin.y, size.dy);
}

areai areai::inset(std::int32_t ix, std::int32_t iy) const
{
    // Held in 64 bits so that doubling the amount below cannot overflow. Size 5 with ix = 3 is
    // limited to 2 and ends as size 1.
    const i64 lx = inset(origin.x, size.dx, ix);
    const i64 ly = inset(origin.y, size.dy, iy);
    return make(origin.x + lx, origin.y + ly, size.dx - 2 * lx, size.dy - 2 * ly);
}

areai areai::normalize() const
{
    i64 x, y, dx, dy;
    normalizeAxis(origin.x, size.dx, x, dx);
    normalizeAxis(origin.y, size.dy, y, dy);
    return make(x, y, dx, dy);
}

// An empty operand still counts through its origin and last cell: cells 0..3 joined with size 0 at
// origin 10 give 0..9.
areai areai::union_no_empty(const areai& o) const
{
    const i64 x = std::min(origin.x, o.origin.x);
    const i64 y = std::min(origin.y, o.origin.y);
    const i64 last_x = std::max(lastCell(origin.x, size.dx), lastCell(o.origin.x, o.size.dx));
    const i64 last_y = std::max(lastCell(origin.y, size.dy), lastCell(o.origin.y, o.size.dy));
    return make(x, y, last_x - x + 1, last_y - y + 1);
}

areai areai::union_with_empty(const areai& o) const
{
    return detail::union_with_empty(*this, o);
}

// In a frame at y 0 with height 10, a block on rows 2..4 moves to 10 - 3 - 2 = 5 and covers rows
// 5..7. Flipping twice in the same frame restores the block.
areai areai::flip_relative_to(const areai& frame) const
{
    // The mirror image of both horizontal edges, as point2i::flip_relative_to gives it.
    return make(origin.x, 2 * i64(frame.origin.y) + frame.size.dy - size.dy - origin.y, size.dx, size.dy);
}

areai areai::align_to(const areai& target, int flags) const
{
    // The centre uses the same truncated half that set_x_center and set_y_center subtract, so a
    // block of the target's size centred here gets the target's origin.
    const std::int32_t cx = wrap_int32(i64(target.origin.x) + target.size.dx / 2);
    const std::int32_t cy = wrap_int32(i64(target.origin.y) + target.size.dy / 2);
    return detail::align_on_axes<areai, std::int32_t>(*this, flags, target.origin.x, cx, target.x_max(),
                                                      target.origin.y, cy, target.y_max());
}

areai areai::align_to(const point2i& p, int flags) const
{
    // The point serves as first cell, centre and last cell at once, so the flags only choose which
    // part of this block lands on it.
    return detail::align_on_axes<areai, std::int32_t>(*this, flags, p.x, p.x, p.x, p.y, p.y, p.y);
}

std::string areai::to_string() const
{
    outputstringstream out;
    out << "[origin:" << origin.to_string() << " size:" << size.to_string() << ']';
    return out.str();
}

} // namespace kelmora
