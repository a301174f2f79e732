#pragma once

#include "kelmora_base/foundation/shape_t.h"

#include <memory>
#include <stdexcept>

namespace kelmora::detail {

// The shape as the kind an animation step needs, or std::runtime_error for a shape of another kind.
template <typename Kind> const Kind& shape_of_kind(const shape_t& s)
{
    const Kind* k = dynamic_cast<const Kind*>(&s);
    if (k == nullptr)
        throw std::runtime_error("Cannot make a transition between shapes of different kinds.");
    return *k;
}

template <typename Kind> Kind& shape_of_kind(shape_t& s)
{
    return const_cast<Kind&>(shape_of_kind<Kind>(static_cast<const shape_t&>(s)));
}

// A shape made by the base step, owned until it is handed to the caller.
using shape_ptr = std::unique_ptr<shape_t>;

} // namespace kelmora::detail
