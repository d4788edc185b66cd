#pragma once
// The fields of sprite and animation files that are not plain JSON types, read through the
// engine's JsonReader (faults become its error lines): points and colours.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/base/JsonReader.h"
#include "engine/render/Color.h"

namespace engine::json_fields {

// [x, y], two finite numbers.
inline std::optional<glm::vec2> Vec2Value(JsonReader& read, const JsonReader::Json& v,
                                          std::string_view what, std::string_view place) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        read.Error(place,
                   std::string(what) + " must be [x, y] numbers, not " + JsonReader::Describe(v));
        return std::nullopt;
    }
    auto x = read.FloatValue(v[0], what, place), y = read.FloatValue(v[1], what, place);
    if (!x || !y) return std::nullopt;
    return glm::vec2{*x, *y};
}

inline std::optional<glm::vec2> Vec2(JsonReader& read, const JsonReader::Json& owner,
                                     std::string_view key, std::string_view place) {
    auto it = owner.is_object() ? owner.find(key) : owner.end();
    if (!owner.is_object() || it == owner.end()) return std::nullopt;
    return Vec2Value(read, *it, "'" + std::string(key) + "'", place);
}

// "#rrggbb" or "#rrggbbaa"; `name` is how messages call the field ("outline.color").
inline std::optional<Color> ColorOf(JsonReader& read, const JsonReader::Json& owner,
                                    std::string_view key, std::string_view place,
                                    std::string_view name = {}) {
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

}  // namespace engine::json_fields
