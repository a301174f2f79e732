#pragma once

#include <string>

namespace kelmora {

struct color;

// A colour of hue (a fraction of a full turn in [0, 1): 0 red, 1/3 green, 2/3 blue),
// saturation, brightness and alpha.
struct color_hsb {
    double h = 0.0;
    double s = 0.0;
    double b = 0.0;
    double a = 0.0;

    constexpr color_hsb() = default;
    constexpr color_hsb(double h, double s, double b, double a) : h(h), s(s), b(b), a(a) {}
    explicit color_hsb(const color& rgb);

    // Saturation, brightness and alpha linear in t; the hue the short way round, and a grey
    // (saturation 0) takes the other colour's hue so no hues are swept through.
    [[nodiscard]] color_hsb interpolate(const color_hsb& other, double t) const;

    // "[h:0 s:1 b:1 a:1]"
    std::string to_string() const;

    constexpr bool operator==(const color_hsb&) const = default;
};

// Interpolates between two hues in [0, 1) by t, the short way round the circle.
double circularInterpolate(double t, double h1, double h2);

} // namespace kelmora
