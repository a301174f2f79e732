#pragma once

#include "kelmora_base/foundation/color.h"
#include "platform/graphics/Color.h"

// Between the foundation's colour (four doubles) and the platform's float colour.

// The components narrowed to float.
platform::Color ToCocoa(const kelmora::color& c);
// ToCocoa(*c), or fallback itself when c is null.
platform::Color ToCocoa(const kelmora::color* c, const platform::Color& fallback);
// The components as doubles; no colour (nullptr) gives kelmora::color::black().
kelmora::color ToKelmora(const platform::Color* c);
kelmora::color ToKelmora(const platform::Color& c);
