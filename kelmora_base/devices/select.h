#pragma once

#include "kelmora_base/devices/iodesc.h"

#include <map>

namespace kelmora {

// Waits with select(2) until some registered descriptors are ready. Holds pointers only: a
// registered descriptor must outlive its registration, and be open with a number below
// FD_SETSIZE (1024) while a wait runs, else the wait throws.
class select_t {
public:
    enum interest_t : unsigned { interest_read = 1, interest_write = 2, interest_exception = 4 };
    using ready_map = std::map<const iodesc_t*, unsigned>;

    class select_exception : public iodesc_t::exception {
    public:
        using iodesc_t::exception::exception;
    };

    // Mask 0 removes d.
    void set(const iodesc_t& d, unsigned mask);
    // An unregistered d is registered with interest 0, which takes part in no wait.
    unsigned get(const iodesc_t& d);
    void clear(const iodesc_t& d);
    void clear();

    // Fills ready with the ready descriptors and their ready interests; empty after the timeout
    // (seconds; 0 or less returns at once, the largest double or one beyond time_t waits without
    // limit). A signal that interrupts the wait throws with the code EINTR; nothing is retried.
    ready_map& wait(double timeout, ready_map& ready) const;
    // Without a time limit.
    ready_map& wait(ready_map& ready) const;
    // Returns at once.
    ready_map& poll(ready_map& ready) const;

    static bool ready_to_read(const iodesc_t& d, const ready_map& ready);
    static bool ready_to_write(const iodesc_t& d, const ready_map& ready);
    static bool has_exception(const iodesc_t& d, const ready_map& ready);

private:
    std::map<const iodesc_t*, unsigned> interests_;
};

} // namespace kelmora
