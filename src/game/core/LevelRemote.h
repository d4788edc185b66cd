#pragma once
// Remote level settings ("level_remote"). Exchanged as one JSON object whose member names are
// the field names below.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LevelRemote {
    int MergeLevelMax = 0;
    int MinCoinShowDouble = 1000;

    std::string ToJson() const;
    // Missing members keep their defaults; nullopt (and *error) for a non-object or a wrong type.
    static std::optional<LevelRemote> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
