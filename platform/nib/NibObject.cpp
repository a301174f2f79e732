/*
 * Supplies the do-nothing defaults a NibObject keeps unless it overrides them.
 */
#include "platform/nib/NibObject.h"

namespace platform {

NibObject::~NibObject() = default;

NibOutlets NibObject::nibOutlets()
{
    return {};
}

void NibObject::awakeFromNib()
{
}

} // namespace platform
