// Color: an RGBA colour in linear 0..1 floats, used by UI graphics, tints and fades.
// A plain value type; multiply tints component-wise, blend with Lerp.
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Gray(float v, float alpha = 1.0f) { return {v, v, v, alpha}; }
    // 8-bit channels, as colours are written in art tools.
    static constexpr Color Rgba8(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // "#RRGGBB", "#RRGGBBAA", "RRGGBB" or "RRGGBBAA"; nothing on anything else.
    static std::optional<Color> FromHex(std::string_view hex);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static constexpr Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        // Limiting t to 0..1 keeps the result between the two colours, so a caller's overshooting
        // timer ends on `to` instead of running past it.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour channels; use WithAlpha to change opacity alone.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    // Compares the floats exactly, so colours reached by different arithmetic may differ by a
    // rounding error.
    constexpr bool operator==(const Color& o) const = default;
};

inline std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // Only full pairs of digits get past this check, which is what makes reading hex[i + 1] in the
    // loop valid.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 255 so that six-digit input comes out opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]);
        const int lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one byte: "#FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128,
        // then 0.
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace engine
