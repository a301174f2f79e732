#pragma once

#include <QVariant>

namespace kelmora {

// Whether the value is a number (an integer or floating type, or a boolean), as the platform's
// number objects are.
bool isNumberValue(const QVariant& value);

} // namespace kelmora
