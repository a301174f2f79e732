#pragma once

#include <string>

namespace kelmora {

struct color_hsb;

// A colour of red, green, blue and alpha, each nominally in 0..1; nothing clamps them except
// where a function says so.
struct color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;

    // The compositing operators; both colours are taken as premultiplied.
    enum composite_op : int {
        composite_clear = 0,
        composite_copy = 1,
        composite_source_over = 2,
        composite_destination_over = 3,
        composite_source_in = 4,
        composite_destination_in = 5,
        composite_source_out = 6,
        composite_destination_out = 7,
        composite_source_atop = 8,
        composite_destination_atop = 9,
        composite_xor = 10,
        composite_plus = 11,
        // The darkening counterpart of plus: where both are opaque each component is
        // max(0, Sc + Dc - 1); a transparent source leaves the destination.
        composite_plus_darker = 12,
    };

    constexpr color() = default;
    constexpr color(double r, double g, double b, double a) : r(r), g(g), b(b), a(a) {}
    // From hue, saturation and brightness; a hue outside [0, 1) is taken modulo 1.
    explicit color(const color_hsb& hsb);

    // The process-wide named colours.
    static const color& black();
    static const color& white();
    static const color& gray();
    static const color& dark_gray();
    static const color& light_gray();
    static const color& red();
    static const color& green();
    static const color& blue();
    static const color& cyan();
    static const color& magenta();
    static const color& yellow();
    static const color& orange();
    static const color& violet();
    static const color& clear();

    // Each component moved from this colour towards the other by t (0 this, 1 the other).
    [[nodiscard]] color interpolate(const color& other, double t) const;
    // Fades in from transparent: alpha t * a.
    [[nodiscard]] color interpolate_from_transparent(double t) const;
    // Fades out to transparent: alpha (1 - t) * a.
    [[nodiscard]] color interpolate_to_transparent(double t) const;
    // Fades out during the first half of t and back in during the second.
    [[nodiscard]] color interpolate_to_and_from_transparent(double t) const;
    // Between optional colours (null = none): a missing one fades from or to transparent, two
    // missing give black.
    [[nodiscard]] static color interpolate(const color* c1, const color* c2, double t);

    // v^(1/gamma) and v^gamma.
    static double gamma_correct(double v, double gamma);
    static double inverse_gamma_correct(double v, double gamma);
    // The same for red, green and blue; alpha is kept.
    [[nodiscard]] color gamma_correct(double gamma) const;
    [[nodiscard]] color inverse_gamma_correct(double gamma) const;

    // Scaled so that its luma becomes the intensity, components clamped to [0, 1]; a colour of
    // almost no luma is taken as gray() first, alpha included.
    [[nodiscard]] color set_intensity(double intensity) const;

    // This colour, the source, combined with the destination by the operator; all premultiplied.
    // An operator outside the enumeration leaves the destination.
    [[nodiscard]] color composite(const color& destination, composite_op op) const;
    // The same with the source's four components first multiplied by the fraction.
    [[nodiscard]] color composite(const color& destination, composite_op op, double fraction) const;
    // The same with a source that is not premultiplied: its colour is multiplied by its alpha
    // first. The destination is used as given.
    [[nodiscard]] color composite_no_premul(const color& destination, composite_op op) const;
    [[nodiscard]] color composite_no_premul(const color& destination, composite_op op, double fraction) const;

    // "[r:1 g:0.5 b:0 a:1]"
    std::string to_string() const;

    constexpr bool operator==(const color&) const = default;
};

} // namespace kelmora
