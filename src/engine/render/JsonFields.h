/*
 * Each function turns one JSON value into an engine type and reports faults through the JsonReader
 * it is given, with `place` or `at` saying where. Vec2 and ColorOf return nullopt for an absent
 * key without an error, and also for a bad value, so a caller can put its default in with
 * value_or. PatternOf uses ColorOf that way, and PolygonPoints collects its points through
 * Vec2Value.
 */
#pragma once
// The fields of sprite and animation files that are not plain JSON types, read through the
// engine's JsonReader (faults become its error lines): points, colours, polygon outlines and
// procedural textures.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include <map>
#include <vector>
#include "engine/base/JsonReader.h"

#include "engine/render/Color.h"
#include "engine/render/Shape.h"

namespace engine::json_fields {

// [x, y], two finite numbers.
inline std::optional<glm::vec2> Vec2Value(JsonReader& read, const JsonReader::Json& v,
                                          std::string_view what, std::string_view place) {
    // The array and size tests come first, so v[0] and v[1] are read only when they exist.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        read.Error(place,
                   std::string(what) + " must be [x, y] numbers, not " + JsonReader::Describe(v));
        return std::nullopt;
    }
    // Both numbers are converted before either is tested, so a fault in x does not hide one in y.
    auto x = read.FloatValue(v[0], what, place), y = read.FloatValue(v[1], what, place);
    if (!x || !y) return std::nullopt;
    return glm::vec2{*x, *y};
}

inline std::optional<glm::vec2> Vec2(JsonReader& read, const JsonReader::Json& owner,
                                     std::string_view key, std::string_view place) {
    // An owner that is not an object counts as one without the key; end() is only a placeholder
    // there, and the next line tests the type again.
    auto it = owner.is_object() ? owner.find(key) : owner.end();
    if (!owner.is_object() || it == owner.end()) return std::nullopt;
    return Vec2Value(read, *it, "'" + std::string(key) + "'", place);
}

// "#rrggbb" or "#rrggbbaa"; `name` is how messages call the field ("outline.color").
inline std::optional<Color> ColorOf(JsonReader& read, const JsonReader::Json& owner,
                                    std::string_view key, std::string_view place,
                                    std::string_view name = {}) {
    // Key "a" with name "texture.a" is reported as 'texture.a', which tells it from an "a"
    // elsewhere.
    const std::string what = "'" + std::string(name.empty() ? key : name) + "'";
    auto it = owner.is_object() ? owner.find(key) : owner.end();
    if (!owner.is_object() || it == owner.end()) return std::nullopt;
    auto text = read.StringValue(*it, what, place);
    if (!text) return std::nullopt;
    auto c = Color::ParseHex(*text);
    if (!c)
        read.Error(place, what + " is not a colour: '" + *text + "' (use #rrggbb or #rrggbbaa)");
    return c;
}

// A polygon's "points": at least three [x, y].
inline std::vector<glm::vec2> PolygonPoints(JsonReader& read, const JsonReader::Json& shape,
                                            const std::string& at) {
    // Empty when "points" is missing or too short. A point that cannot be read is left out, so
    // [[0, 0], [1, "x"], [2, 0]] gives two points: the array's length does not guarantee the
    // result's.
    std::vector<glm::vec2> out;
    const auto it = shape.find("points");
    if (it == shape.end() || !it->is_array() || it->size() < 3) {
        read.Error(at, "a polygon needs 'points' with at least three [x, y]");
        return out;
    }
    for (const JsonReader::Json& p : *it)
        if (auto v = Vec2Value(read, p, "'points'", at)) out.push_back(*v);
    return out;
}

// A shape's "texture" {type, a (default: the fill), b, scale, angle, seed}.
inline Pattern PatternOf(JsonReader& read, const JsonReader::Json& t, const std::string& at,
                         Color fill) {
    // The keys are the spellings accepted in files. The error text below lists them by hand, so a
    // new kind has to be added in both places.
    static const std::map<std::string, PatternKind, std::less<>> kinds = {
        {"stripes", PatternKind::Stripes},
        {"noise", PatternKind::Noise},
        {"gradient", PatternKind::Gradient},
        {"checker", PatternKind::Checker},
        {"bricks", PatternKind::Bricks}};
    Pattern pattern;
    // A missing type becomes "", which is no key, so it ends in the error branch and pattern.kind
    // keeps its default.
    const std::string type = read.String(t, "type", at).value_or("");
    if (auto it = kinds.find(type); it != kinds.end())
        pattern.kind = it->second;
    else
        read.Error(at, "'texture.type' is '" + type +
                           "', not one of stripes, noise, gradient, checker, bricks");
    pattern.a = ColorOf(read, t, "a", at, "texture.a").value_or(fill);
    pattern.b = ColorOf(read, t, "b", at, "texture.b").value_or(Color::Black());
    // Null for an absent key, which leaves the Pattern default in place. The pointer refers into
    // `t` and is good only while `t` is unchanged.
    auto field = [&](const char* key) -> const JsonReader::Json* {
        auto it = t.find(key);
        return it == t.end() ? nullptr : &*it;
    };
    // A value that cannot be read falls back to the current one, so here too the default survives.
    if (const auto* v = field("scale"))
        pattern.scale = read.FloatValue(*v, "'texture.scale'", at).value_or(pattern.scale);
    if (const auto* v = field("angle"))
        pattern.angle = read.FloatValue(*v, "'texture.angle'", at).value_or(pattern.angle);
    if (const auto* v = field("seed"))
        pattern.seed =
            static_cast<int>(read.IntValue(*v, "'texture.seed'", at).value_or(pattern.seed));
    return pattern;
}

}  // namespace engine::json_fields
