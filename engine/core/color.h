/*
 * Holds a colour as four floats, with named constants, a channel-wise product and a linear blend.
 * Nothing here clamps, so results can leave the usual range.
 */
#pragma once
// A linear RGBA colour, 0..1 per channel.

namespace eng {

struct Color {
    // The default is opaque white, which leaves the other colour unchanged in operator*.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    friend bool operator==(const Color&, const Color&) = default;
    // t may lie outside 0..1 and then extrapolates: from 0.2 to 0.6, t = 0.5 gives 0.4 and t = 2
    // gives 1.0.
    static Color lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

} // namespace eng
