#pragma once

#include <cstdint>
#include <string>

namespace kelmora {

struct delta2;

namespace detail {
// The low 32 bits of v as a signed value (two's complement wrap-around).
constexpr std::int32_t wrap_int32(std::int64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}
} // namespace detail

// An integer offset or size. Arithmetic that leaves the 32-bit range wraps around.
struct delta2i {
    std::int32_t dx = 0;
    std::int32_t dy = 0;

    constexpr delta2i() = default;
    constexpr delta2i(std::int32_t dx, std::int32_t dy) : dx(dx), dy(dy) {}
    // Each component truncated toward zero; NaN gives 0 and values beyond the 32-bit range
    // give the nearest limit.
    explicit delta2i(const delta2& d);

    // The process-wide (0, 0).
    static const delta2i& zero();

    // "[dx:1 dy:2]"
    std::string to_string() const;

    constexpr bool operator==(const delta2i&) const = default;

    constexpr delta2i& operator+=(const delta2i& o)
    {
        dx = detail::wrap_int32(std::int64_t(dx) + o.dx);
        dy = detail::wrap_int32(std::int64_t(dy) + o.dy);
        return *this;
    }
    constexpr delta2i& operator-=(const delta2i& o)
    {
        dx = detail::wrap_int32(std::int64_t(dx) - o.dx);
        dy = detail::wrap_int32(std::int64_t(dy) - o.dy);
        return *this;
    }
};

constexpr delta2i operator-(const delta2i& d)
{
    return {detail::wrap_int32(-std::int64_t(d.dx)), detail::wrap_int32(-std::int64_t(d.dy))};
}
constexpr delta2i operator+(delta2i a, const delta2i& b)
{
    return a += b;
}
constexpr delta2i operator-(delta2i a, const delta2i& b)
{
    return a -= b;
}

} // namespace kelmora
