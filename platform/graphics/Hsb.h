#pragma once

namespace platform {

// Hue (a fraction of a full turn, 0 red, 1/3 green, 2/3 blue), saturation and brightness.
struct Hsb {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
};

struct Rgb {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// Ties go to red, then green; greys and black have hue 0.
Hsb hsbFromRgb(const Rgb& rgb);
// A hue outside [0, 1) is wrapped into it (an infinite or NaN hue counts as 0).
Rgb rgbFromHsb(const Hsb& hsb);

} // namespace platform
