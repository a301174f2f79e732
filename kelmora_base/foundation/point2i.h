#pragma once

#include "kelmora_base/foundation/delta2i.h"

#include <cstdint>
#include <string>

namespace kelmora {

struct areai;

// An integer position. Arithmetic that leaves the 32-bit range wraps around.
struct point2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr point2i() = default;
    constexpr point2i(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    // The process-wide (0, 0).
    static const point2i& zero();

    // Mirrored across the horizontal centre line of a frame: y' = 2·f.y + f.dy − y.
    [[nodiscard]] point2i flip_relative_to(const areai& frame) const;

    // "[x:1 y:2]"
    std::string to_string() const;

    constexpr bool operator==(const point2i&) const = default;

    constexpr point2i& operator+=(const delta2i& d)
    {
        x = detail::wrap_int32(std::int64_t(x) + d.dx);
        y = detail::wrap_int32(std::int64_t(y) + d.dy);
        return *this;
    }
    constexpr point2i& operator-=(const delta2i& d)
    {
        x = detail::wrap_int32(std::int64_t(x) - d.dx);
        y = detail::wrap_int32(std::int64_t(y) - d.dy);
        return *this;
    }
};

constexpr point2i operator+(point2i p, const delta2i& d)
{
    return p += d;
}
constexpr point2i operator-(point2i p, const delta2i& d)
{
    return p -= d;
}
constexpr delta2i operator-(const point2i& a, const point2i& b)
{
    return {detail::wrap_int32(std::int64_t(a.x) - b.x), detail::wrap_int32(std::int64_t(a.y) - b.y)};
}

} // namespace kelmora
