#pragma once
// Reading typed fields of the animation files: each reader throws FieldError with a message
// naming the field, which the loaders turn into one error line naming the file and the item.
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::json_fields {

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline float Number(const nlohmann::json& j, const std::string& field) {
    if (!j.is_number()) throw FieldError("'" + field + "' must be a number");
    const float v = j.get<float>();
    if (!std::isfinite(v)) throw FieldError("'" + field + "' must be a finite number");
    return v;
}

inline std::string Text(const nlohmann::json& j, const std::string& field) {
    if (!j.is_string()) throw FieldError("'" + field + "' must be a string");
    return j.get<std::string>();
}

}  // namespace engine::json_fields
