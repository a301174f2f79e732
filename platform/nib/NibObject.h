#pragma once

#include "platform/nib/NibOutlet.h"

namespace platform {

// Implemented by the classes of a nib's widgets, and by owners, that take part in loading it.
class NibObject {
public:
    virtual ~NibObject();

    // The outlets of a widget of the nib, looked up among the nib's objects when it loads. (An
    // owner's outlets are given to the load itself.)
    virtual NibOutlets nibOutlets();

    // Sent once every outlet and action of the nib is connected: first to the nib's widgets in
    // the order they were made, then to the owner.
    virtual void awakeFromNib();
};

} // namespace platform
