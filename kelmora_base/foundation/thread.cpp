#include "kelmora_base/foundation/thread.h"

#include <boost/chrono/duration.hpp>
#include <boost/chrono/system_clocks.hpp>
#include <cmath>

namespace kelmora {

void thread::sleep(double seconds)
{
    if (!(seconds > 0.0))
        return;
    // About 146 years: longer sleeps are cut there, so the count of nanoseconds cannot overflow.
    constexpr double kLongestNanoseconds = 4.6e18;
    const double nanoseconds = std::min(std::trunc(seconds * 1e9), kLongestNanoseconds);
    const auto deadline =
        boost::chrono::steady_clock::now() + boost::chrono::nanoseconds(static_cast<boost::int_least64_t>(nanoseconds));
    boost::this_thread::sleep_until(deadline);
}

} // namespace kelmora
