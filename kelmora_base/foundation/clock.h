#pragma once

#include <cstdint>

namespace kelmora {

// A time value of whole seconds and nanoseconds (0 to 999,999,999 when normalised), laid out
// as the thread library's time value {sec, nsec}.
struct clock {
    std::int64_t sec = 0;
    std::int32_t nsec = 0;

    constexpr clock() = default;
    constexpr clock(std::int64_t sec, std::int32_t nsec) : sec(sec), nsec(nsec) {}

    // The current time of day (UTC).
    static clock now();

    // The difference, borrowing a second when the nanoseconds would be negative.
    constexpr clock operator-(const clock& other) const
    {
        clock d(sec - other.sec, nsec - other.nsec);
        if (d.nsec < 0) {
            d.nsec += kNanosecondsPerSecond;
            --d.sec;
        }
        return d;
    }

    // As seconds and a fraction.
    constexpr double seconds() const { return static_cast<double>(sec) + nsec / 1e9; }

    constexpr bool operator==(const clock&) const = default;

    static constexpr std::int32_t kNanosecondsPerSecond = 1'000'000'000;
};

} // namespace kelmora
