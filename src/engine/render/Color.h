#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.
//
//   Color c = Color::Hex("#ff8800");        // also "ff8800", "#ff880080" (with alpha)
//   Color d = Color::Bytes(255, 136, 0);     // 0..255 channels
//   Color tinted = c * Color{1, 1, 1, 0.5f}; // channel-wise product: tint and fade
//
// Conversion to 8-bit channels rounds to the nearest value and clamps, so Bytes(r,g,b) comes
// back exactly from r8()/g8()/b8().
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Parses "#rrggbb", "#rrggbbaa" (the '#' is optional). Empty on anything else.
    static std::optional<Color> ParseHex(std::string_view text) {
        if (!text.empty() && text.front() == '#') text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        int v[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < text.size(); i += 2) {
            int byte = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                char ch = text[k];
                int d = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
                if (d < 0) return std::nullopt;
                byte = byte * 16 + d;
            }
            v[i / 2] = byte;
        }
        return Bytes(v[0], v[1], v[2], v[3]);
    }
    // Like ParseHex, with magenta for text that does not parse (a visible "missing" colour).
    static Color Hex(std::string_view text) { return ParseHex(text).value_or(Color{1, 0, 1, 1}); }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }

    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    std::uint8_t r8() const { return ToByte(r); }
    std::uint8_t g8() const { return ToByte(g); }
    std::uint8_t b8() const { return ToByte(b); }
    std::uint8_t a8() const { return ToByte(a); }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
