#pragma once
// The fields of sprite and animation files that are not plain JSON types, read through the
// engine's JsonReader (faults become its error lines): points and colours.
#include <optional>
#include <stdexcept>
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

// For loaders that leave out a whole item at its first fault (a bone, an attachment, an
// animation): the reader's message for that fault, thrown and caught by the loader's item loop.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
T OrThrow(const JsonReader& read, std::optional<T> v) {
    if (!v) throw FieldError(read.errors().front());
    return *std::move(v);
}

inline float Number(const JsonReader::Json& j, const std::string& field) {
    JsonReader read("");
    return OrThrow(read, read.FloatValue(j, "'" + field + "'", ""));
}

inline int Whole(const JsonReader::Json& j, const std::string& field) {
    JsonReader read("");
    return static_cast<int>(OrThrow(read, read.IntValue(j, "'" + field + "'", "")));
}

inline std::string Text(const JsonReader::Json& j, const std::string& field) {
    JsonReader read("");
    return OrThrow(read, read.StringValue(j, "'" + field + "'", ""));
}

inline glm::vec2 Point(const JsonReader::Json& j, const std::string& field) {
    JsonReader read("");
    return OrThrow(read, Vec2Value(read, j, "'" + field + "'", ""));
}

inline Color ColorValue(const JsonReader::Json& j, const std::string& field) {
    JsonReader read("");
    const JsonReader::Json owner = {{field, j}};
    auto c = ColorOf(read, owner, field, "");
    if (!read.ok()) throw FieldError(read.errors().front());
    return *c;
}

}  // namespace engine::json_fields
