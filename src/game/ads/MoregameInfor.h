#pragma once
// One promoted game of the cross-promotion, exchanged as a JSON object:
//   "GameName" (text)  display name
//   "IconLink" (text)  address of the icon picture
//   "GameLink" (text)  store link (on Android the store's details link ending in the package)
//   "FullLink" (text)  address of the full-screen feature picture, may be empty
//   "Feature"  (bool)  the featured game
//   "Description" (text) a short line about the game (a key of the language table), may be
//                 empty
// A missing member keeps its default (empty text, false).
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game {

class MoregameInfor {
public:
    std::string GameName;
    std::string IconLink;
    std::string GameLink;
    std::string FullLink;
    bool Feature = false;
    std::string Description = {};

    bool operator==(const MoregameInfor&) const = default;

    nlohmann::json ToJson() const;
    // Reads the members of one JSON object. A member of the wrong type is refused: false, and
    // `error` names the member and what it held; *this is then unchanged.
    bool FromJson(const nlohmann::json& object, std::string& error);
};

}  // namespace game
