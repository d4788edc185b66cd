/*
 * Converts one promoted game to a JSON object and back. Reading goes through a temporary that
 * replaces the whole object only after its members have passed their type checks, so a refused
 * entry changes nothing but the error text.
 */
#include "game/ads/MoregameInfor.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// An absent or null key counts as success and leaves `out` as the caller set it. Only a value of
// another type, such as the number 5 for a name, fails.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" should be text but is " + it->type_name();
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

nlohmann::json MoregameInfor::ToJson() const {
    return nlohmann::json{{"GameName", GameName}, {"IconLink", IconLink},
                          {"GameLink", GameLink}, {"FullLink", FullLink},
                          {"Feature", Feature},   {"Description", Description}};
}

bool MoregameInfor::FromJson(const nlohmann::json& object, std::string& error) {
    if (!object.is_object()) {
        error = std::string("a game should be an object but is ") + object.type_name();
        return false;
    }
    // Starts from a fresh value, so members absent from the JSON end at their defaults instead of
    // keeping what this object held before.
    MoregameInfor read;
    if (!ReadText(object, "GameName", read.GameName, error) ||
        !ReadText(object, "IconLink", read.IconLink, error) ||
        !ReadText(object, "GameLink", read.GameLink, error) ||
        !ReadText(object, "FullLink", read.FullLink, error) ||
        !ReadText(object, "Description", read.Description, error))
        return false;
    if (auto it = object.find("Feature"); it != object.end() && !it->is_null()) {
        if (!it->is_boolean()) {
            error = std::string("\"Feature\" should be true or false but is ") + it->type_name();
            return false;
        }
        read.Feature = it->get<bool>();
    }
    *this = std::move(read);
    return true;
}

}  // namespace game
