#pragma once

namespace kelmora {

// Whether two optional values are the same: both null, or both set to equal values.
template <typename T> bool is_equal(const T* a, const T* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return *a == *b;
}

} // namespace kelmora
