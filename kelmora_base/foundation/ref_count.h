#pragma once

#include <cstdint>

namespace kelmora {

// An intrusive reference count for an object that several owners share. It starts at 1; the
// release that brings it to 0 deletes the object. Not atomic: the object belongs to one thread
// at a time.
class ref_count {
public:
    ref_count() = default;
    // A copy is a new object with its own count of 1.
    ref_count(const ref_count&) {}
    ref_count& operator=(const ref_count&) { return *this; }
    virtual ~ref_count();

    virtual void retain() const;
    virtual void release() const;
    std::int32_t retain_count() const { return count_; }

private:
    mutable std::int32_t count_ = 1;
};

} // namespace kelmora
