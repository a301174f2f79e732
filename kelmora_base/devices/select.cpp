/*
 * Turns the registered interests into the three fd_sets of select(2), waits, and turns the sets
 * back into a map from descriptor object to ready interests. poll() and the untimed wait() only
 * choose a timeout for the timed wait(). The static queries read the resulting map and need no
 * select_t. Registrations are keyed by object address and survive a wait, so one setup serves
 * repeated calls.
 */
#include "kelmora_base/devices/select.h"

#include "kelmora_base/devices/posix_error_message.h"

#include <sys/select.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

namespace kelmora {
namespace {

constexpr int kFailed = -1;
constexpr double kMicrosecondsPerSecond = 1e6;

struct wait_sets {
    fd_set read;
    fd_set write;
    fd_set exception;
};

// A descriptor that cannot be entered in an fd_set is refused before anything is written there.
void check_number(const iodesc_t& d)
{
    if (!d.is_open())
        throw select_t::select_exception(posix_error_message(EBADF), EBADF);
    if (d.descriptor() >= FD_SETSIZE)
        throw select_t::select_exception("Descriptor number is too high for select.", posix_exception::usage_error);
}

// A descriptor missing from the map counts as not ready, so the empty map after a timeout answers
// false for each query.
bool has_interest(const iodesc_t& d, const select_t::ready_map& ready, unsigned bit)
{
    const auto found = ready.find(&d);
    return found != ready.end() && (found->second & bit) != 0;
}

} // namespace

void select_t::set(const iodesc_t& d, unsigned mask)
{
    if (mask == 0)
        interests_.erase(&d);
    else
        interests_[&d] = mask;
}

unsigned select_t::get(const iodesc_t& d)
{
    // operator[] does the registering: a missing key is inserted with the value 0, so asking
    // changes the map.
    return interests_[&d];
}

void select_t::clear(const iodesc_t& d)
{
    interests_.erase(&d);
}

void select_t::clear()
{
    interests_.clear();
}

select_t::ready_map& select_t::wait(double timeout, ready_map& ready) const
{
    // Cleared before anything can throw, so a failed wait leaves no results of an earlier one.
    ready.clear();
    wait_sets sets;
    FD_ZERO(&sets.read);
    FD_ZERO(&sets.write);
    FD_ZERO(&sets.exception);
    bool asked_read = false, asked_write = false, asked_exception = false;
    int highest = -1;
    for (const auto& [d, mask] : interests_) {
        // Tested before check_number(), so a closed descriptor with interest 0 does not make the
        // wait throw.
        if ((mask & (interest_read | interest_write | interest_exception)) == 0)
            continue;
        check_number(*d);
        const int fd = d->descriptor();
        highest = std::max(highest, fd);
        if (mask & interest_read) {
            FD_SET(fd, &sets.read);
            asked_read = true;
        }
        if (mask & interest_write) {
            FD_SET(fd, &sets.write);
            asked_write = true;
        }
        if (mask & interest_exception) {
            FD_SET(fd, &sets.exception);
            asked_exception = true;
        }
    }

    // 0 or less, and NaN, return at once. Every double from 2^63 up (the first one beyond time_t,
    // the largest double, infinity) waits without limit.
    timeval limit{};
    timeval* limit_pointer = &limit;
    if (timeout >= static_cast<double>(std::numeric_limits<time_t>::max())) {
        limit_pointer = nullptr;
    } else if (timeout > 0) {
        // The fraction is cut to whole microseconds: 2.25 gives 2 seconds and 250000 microseconds.
        limit.tv_sec = static_cast<time_t>(timeout);
        limit.tv_usec =
            static_cast<suseconds_t>((timeout - static_cast<double>(limit.tv_sec)) * kMicrosecondsPerSecond);
    }

    // select takes the highest number plus one and overwrites the sets with the ready descriptors,
    // so they are built afresh on each call. With no interests it gets 0 and three null sets, and
    // merely sleeps until the timeout or a signal.
    const int count = ::select(highest + 1, asked_read ? &sets.read : nullptr, asked_write ? &sets.write : nullptr,
                               asked_exception ? &sets.exception : nullptr, limit_pointer);
    // After a failure the contents of the sets are unspecified, so the throw comes before they are
    // read.
    if (count == kFailed) {
        const int error = errno;
        throw select_exception(posix_error_message(error), error);
    }
    if (count == 0)
        return ready;
    for (const auto& [d, mask] : interests_) {
        if ((mask & (interest_read | interest_write | interest_exception)) == 0)
            continue;
        const int fd = d->descriptor();
        unsigned found = 0;
        if (asked_read && FD_ISSET(fd, &sets.read))
            found |= interest_read;
        if (asked_write && FD_ISSET(fd, &sets.write))
            found |= interest_write;
        if (asked_exception && FD_ISSET(fd, &sets.exception))
            found |= interest_exception;
        if (found != 0)
            ready[d] = found;
    }
    return ready;
}

select_t::ready_map& select_t::wait(ready_map& ready) const
{
    return wait(std::numeric_limits<double>::max(), ready);
}

select_t::ready_map& select_t::poll(ready_map& ready) const
{
    return wait(0, ready);
}

bool select_t::ready_to_read(const iodesc_t& d, const ready_map& ready)
{
    return has_interest(d, ready, interest_read);
}

bool select_t::ready_to_write(const iodesc_t& d, const ready_map& ready)
{
    return has_interest(d, ready, interest_write);
}

bool select_t::has_exception(const iodesc_t& d, const ready_map& ready)
{
    return has_interest(d, ready, interest_exception);
}

} // namespace kelmora
