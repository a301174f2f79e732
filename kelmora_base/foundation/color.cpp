/*
 * Converts hue-based colours to RGB, blends and fades colours, applies gamma and luma scaling, and
 * combines a source with a destination. The composite overloads all end in
 * composite_premultiplied; the no_premul forms first multiply the source colour by its alpha, and
 * a fraction then scales all four source components. The destination reaches the operator
 * unchanged. Only some paths clamp, so out-of-range components can pass through the others.
 */
#include "kelmora_base/foundation/color.h"

#include "kelmora_base/foundation/color_hsb.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <algorithm>
#include <cmath>

namespace kelmora {

namespace {

constexpr int kSectors = 6;

// The hue as a fraction in [0, 1): taken modulo 1, and a hue that is not finite counts as 0.
double wrapped_hue(double h)
{
    // An infinite hue would turn into NaN in the subtraction below, and the later conversion of
    // NaN to an int sector is undefined.
    if (!std::isfinite(h))
        return 0.0;
    // Rounding down handles both directions: -0.25 gives 0.75 and 1.25 gives 0.25.
    const double wrapped = h - std::floor(h);
    // A tiny negative hue rounds up to exactly 1.
    return wrapped < 1.0 ? wrapped : 0.0;
}

// Source-over for a separable blend of the two colours' unpremultiplied components, written
// premultiplied: the blended part is Sa * Da * B(Sc / Sa, Dc / Da), here given as its numerator.
double blended(double sc, double sa, double dc, double da, double blend)
{
    // The first two terms are the parts of each colour outside the other's coverage; with both
    // alphas 1 they vanish and only blend remains.
    return sc * (1.0 - da) + dc * (1.0 - sa) + blend;
}

color composite_premultiplied(const color& s, const color& d, color::composite_op op)
{
    // Applies one formula to all four components. For alpha, the alphas are also passed as the
    // component values, so the same formula yields the result's coverage.
    auto each = [&](auto f) {
        return color(f(s.r, d.r, s.a, d.a), f(s.g, d.g, s.a, d.a), f(s.b, d.b, s.a, d.a), f(s.a, d.a, s.a, d.a));
    };
    switch (op) {
    case color::composite_clear:
        return color::clear();
    case color::composite_copy:
        return s;
    case color::composite_source_over:
        return each([](double sc, double dc, double sa, double) { return sc + (1.0 - sa) * dc; });
    case color::composite_destination_over:
        return each([](double sc, double dc, double, double da) { return dc + (1.0 - da) * sc; });
    case color::composite_source_in:
        return each([](double sc, double, double, double da) { return sc * da; });
    case color::composite_destination_in:
        return each([](double, double dc, double sa, double) { return dc * sa; });
    case color::composite_source_out:
        return each([](double sc, double, double, double da) { return sc * (1.0 - da); });
    case color::composite_destination_out:
        return each([](double, double dc, double sa, double) { return dc * (1.0 - sa); });
    case color::composite_source_atop:
        return each([](double sc, double dc, double sa, double da) { return sc * da + dc * (1.0 - sa); });
    case color::composite_destination_atop:
        return each([](double sc, double dc, double sa, double da) { return dc * sa + sc * (1.0 - da); });
    case color::composite_xor:
        return each([](double sc, double dc, double sa, double da) { return sc * (1.0 - da) + dc * (1.0 - sa); });
    case color::composite_plus:
        // The cap applies to alpha as well, so two half-opaque colours add up to exactly opaque.
        return each([](double sc, double dc, double, double) { return std::min(sc + dc, 1.0); });
    // For a source red of 0.3 at alpha 0.5 over an opaque red of 0.8, the overlap is 0.3 + 0.4 -
    // 0.5 = 0.2 and the result is 0 + 0.4 + 0.2 = 0.6. Alpha is the ordinary source-over coverage,
    // here 1.
    case color::composite_plus_darker:
        return {blended(s.r, s.a, d.r, d.a, std::max(0.0, s.r * d.a + d.r * s.a - s.a * d.a)),
                blended(s.g, s.a, d.g, d.a, std::max(0.0, s.g * d.a + d.g * s.a - s.a * d.a)),
                blended(s.b, s.a, d.b, d.a, std::max(0.0, s.b * d.a + d.b * s.a - s.a * d.a)), s.a + d.a - s.a * d.a};
    }
    return d;
}

color scaled(const color& c, double fraction)
{
    return {c.r * fraction, c.g * fraction, c.b * fraction, c.a * fraction};
}

color premultiplied(const color& c)
{
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

} // namespace

color::color(const color_hsb& hsb) : a(hsb.a)
{
    const double v = hsb.b;
    // A grey leaves before the hue is looked at, so its hue has no effect.
    if (hsb.s == 0.0) {
        r = g = b = v;
        return;
    }
    // Hue 0.25 at full saturation and brightness gives x = 1.5, so sector 1 and f = 0.5; then p =
    // 0 and q = 0.5, and the colour is (0.5, 1, 0).
    const double x = wrapped_hue(hsb.h) * kSectors;
    const int sector = std::clamp(static_cast<int>(std::floor(x)), 0, kSectors - 1);
    const double f = x - sector;
    // Within a sector one component stays at v and one at the floor p, while the third falls along
    // q or rises along t. Neighbouring sectors therefore meet without a jump.
    const double p = v * (1.0 - hsb.s);
    const double q = v * (1.0 - hsb.s * f);
    const double t = v * (1.0 - hsb.s * (1.0 - f));
    switch (sector) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
}

// Function-local statics, so each is made once even when first asked for from two threads.
#define KELMORA_NAMED_COLOR(name, r, g, b, a)                                                                          \
    const color& color::name()                                                                                         \
    {                                                                                                                  \
        static const color* const value = new color(r, g, b, a);                                                       \
        return *value;                                                                                                 \
    }
// Each value is allocated on first use and not deleted, so the returned references stay valid even
// while other statics are destroyed at exit.
KELMORA_NAMED_COLOR(black, 0, 0, 0, 1)
KELMORA_NAMED_COLOR(white, 1, 1, 1, 1)
KELMORA_NAMED_COLOR(gray, 0.5, 0.5, 0.5, 1)
KELMORA_NAMED_COLOR(dark_gray, 0.25, 0.25, 0.25, 1)
KELMORA_NAMED_COLOR(light_gray, 0.75, 0.75, 0.75, 1)
KELMORA_NAMED_COLOR(red, 1, 0, 0, 1)
KELMORA_NAMED_COLOR(green, 0, 1, 0, 1)
KELMORA_NAMED_COLOR(blue, 0, 0, 1, 1)
KELMORA_NAMED_COLOR(cyan, 0, 1, 1, 1)
KELMORA_NAMED_COLOR(magenta, 1, 0, 1, 1)
KELMORA_NAMED_COLOR(yellow, 1, 1, 0, 1)
KELMORA_NAMED_COLOR(orange, 1, 0.65, 0, 1)
KELMORA_NAMED_COLOR(violet, 0.55, 0, 1, 1)
KELMORA_NAMED_COLOR(clear, 0, 0, 0, 0)
#undef KELMORA_NAMED_COLOR

color color::interpolate(const color& other, double t) const
{
    // t is not clamped, so values outside 0 to 1 extrapolate past either colour.
    return {r + t * (other.r - r), g + t * (other.g - g), b + t * (other.b - b), a + t * (other.a - a)};
}

color color::interpolate_from_transparent(double t) const
{
    // Only alpha is scaled, so a premultiplied colour would no longer be premultiplied after a
    // partial fade.
    return {r, g, b, t * a};
}

color color::interpolate_to_transparent(double t) const
{
    return {r, g, b, (1.0 - t) * a};
}

color color::interpolate_to_and_from_transparent(double t) const
{
    // Both halves reach alpha 0 at t = 0.5, so the join is smooth; t = 0.25 and t = 0.75 each give
    // half the alpha.
    if (t < 0.5)
        return interpolate_to_transparent(2.0 * t);
    return interpolate_from_transparent(2.0 * (t - 0.5));
}

color color::interpolate(const color* c1, const color* c2, double t)
{
    // This test must come first, since the next branch dereferences c2 without checking it.
    if (c1 == nullptr && c2 == nullptr)
        return black();
    if (c1 == nullptr)
        return c2->interpolate_from_transparent(t);
    if (c2 == nullptr)
        return c1->interpolate_to_transparent(t);
    return c1->interpolate(*c2, t);
}

double color::gamma_correct(double v, double gamma)
{
    // Gamma 2 turns 0.25 into 0.5. A negative component with a fractional exponent gives NaN.
    return std::pow(v, 1.0 / gamma);
}

double color::inverse_gamma_correct(double v, double gamma)
{
    return std::pow(v, gamma);
}

color color::gamma_correct(double gamma) const
{
    return {gamma_correct(r, gamma), gamma_correct(g, gamma), gamma_correct(b, gamma), a};
}

color color::inverse_gamma_correct(double gamma) const
{
    return {inverse_gamma_correct(r, gamma), inverse_gamma_correct(g, gamma), inverse_gamma_correct(b, gamma), a};
}

color color::set_intensity(double intensity) const
{
    constexpr double kLeastLuma = 0.0001;
    auto luma = [](const color& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; };
    // Replacing a near-black colour avoids dividing by a luma close to zero. Black at intensity
    // 0.25 starts from gray's luma 0.5, so k is 0.5 and each component becomes 0.25.
    const color base = luma(*this) < kLeastLuma ? gray() : *this;
    const double k = intensity / luma(base);
    // Clamping can leave the luma short of the intensity: pure red at 0.5 needs k of about 1.67,
    // is cut to 1 and keeps luma 0.299.
    auto scale = [k](double c) { return std::clamp(k * c, 0.0, 1.0); };
    return {scale(base.r), scale(base.g), scale(base.b), base.a};
}

color color::composite(const color& destination, composite_op op) const
{
    return composite_premultiplied(*this, destination, op);
}

color color::composite(const color& destination, composite_op op, double fraction) const
{
    // Scaling alpha together with the colour keeps the source premultiplied.
    return composite_premultiplied(scaled(*this, fraction), destination, op);
}

color color::composite_no_premul(const color& destination, composite_op op) const
{
    return premultiplied(*this).composite(destination, op);
}

color color::composite_no_premul(const color& destination, composite_op op, double fraction) const
{
    // Premultiplying comes before the fraction, which would otherwise count twice in the colour:
    // red 0.8 at alpha 0.5 and fraction 0.5 becomes 0.4, then 0.2 at alpha 0.25.
    return premultiplied(*this).composite(destination, op, fraction);
}

std::string color::to_string() const
{
    outputstringstream out;
    out << "[r:" << r << " g:" << g << " b:" << b << " a:" << a << ']';
    return out.str();
}

} // namespace kelmora
