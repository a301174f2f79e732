/*
 * Deletes the object within its last release, so a caller must not use it after giving up its own
 * count.
 */
#include "kelmora_base/foundation/ref_count.h"

namespace kelmora {

ref_count::~ref_count()
{
    count_ = 0;
}

void ref_count::retain() const
{
    ++count_;
}

void ref_count::release() const
{
    if (--count_ == 0)
        delete this;
}

} // namespace kelmora
