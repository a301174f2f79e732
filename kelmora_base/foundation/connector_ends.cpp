/*
 * Keeps each end of a connector as a shape pointer plus that shape's uid, the pointer setters
 * refreshing both while the uid setters touch the uid alone.
 */
#include "kelmora_base/foundation/connector_ends.h"

#include "kelmora_base/foundation/rect_shape.h"

#include <utility>

namespace kelmora {

connector_ends::connector_ends() = default;

// The pointers stay out of the list, so their null default initializers apply and the copy knows
// its shapes by uid only.
connector_ends::connector_ends(const connector_ends& other)
    : end_shape_uid_1_(other.end_shape_uid_1_), end_shape_uid_2_(other.end_shape_uid_2_), arrow_(other.arrow_)
{
}

connector_ends::~connector_ends() = default;

void connector_ends::set_arrow(bool arrow)
{
    arrow_ = arrow;
}

void connector_ends::set_end_shape_1(const rect_shape* s)
{
    end_shape_1_ = s;
    end_shape_uid_1_ = s != nullptr ? s->uid() : 0;
}

void connector_ends::set_end_shape_2(const rect_shape* s)
{
    end_shape_2_ = s;
    end_shape_uid_2_ = s != nullptr ? s->uid() : 0;
}

void connector_ends::set_end_shape_uid_1(std::uint32_t uid)
{
    end_shape_uid_1_ = uid;
}

void connector_ends::set_end_shape_uid_2(std::uint32_t uid)
{
    end_shape_uid_2_ = uid;
}

void connector_ends::swap_ends()
{
    std::swap(end_shape_1_, end_shape_2_);
    std::swap(end_shape_uid_1_, end_shape_uid_2_);
}

} // namespace kelmora
