/*
 * Holds the shared zero and unit axes of space, and works out the length and text of an offset.
 */
#include "kelmora_base/foundation/delta3.h"

#include "kelmora_base/foundation/outputstringstream.h"

#include <cmath>

namespace kelmora {

// Each constant is built on its first call and not deleted, so the reference stays valid even
// while other static objects are destroyed.
const delta3& delta3::zero()
{
    static const delta3* const value = new delta3(0.0, 0.0, 0.0);
    return *value;
}

const delta3& delta3::x_axis()
{
    static const delta3* const value = new delta3(1.0, 0.0, 0.0);
    return *value;
}

const delta3& delta3::y_axis()
{
    static const delta3* const value = new delta3(0.0, 1.0, 0.0);
    return *value;
}

const delta3& delta3::z_axis()
{
    static const delta3* const value = new delta3(0.0, 0.0, 1.0);
    return *value;
}

double delta3::length() const
{
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::string delta3::to_string() const
{
    outputstringstream out;
    out << "[dx:" << dx << " dy:" << dy << " dz:" << dz << ']';
    return out.str();
}

} // namespace kelmora
