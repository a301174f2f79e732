#pragma once

#include <QVariant>

// Inequality that takes an invalid QVariant as nil: two nils are equal, one nil differs. Two
// numbers (booleans included) are equal by value, as the platform's numbers are; other values
// are equal only when they have the same type and QVariant's equality holds, so the text "1"
// differs from the number 1.
bool Different(const QVariant& a, const QVariant& b);
