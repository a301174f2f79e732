#pragma once

#include "platform/graphics/Color.h"

// Intensity is 0.299 r + 0.587 g + 0.114 b of the colour's components, alpha ignored.

// Red, green and blue from three successive kelmora::random_flat() draws, in that order; opaque.
platform::Color randomColor();
float intensity(const platform::Color& color);
// The colour itself when its intensity is at least minimum, else the colour scaled to that
// intensity (kelmora::color::set_intensity).
platform::Color colorWithMinimumIntensity(const platform::Color& color, float minimum);
