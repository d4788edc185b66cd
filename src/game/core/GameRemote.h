#pragma once
// Remote tuning of the game ("game_remote"): magnet time, interstitial start level, prices.
// Exchanged as one JSON object whose member names are the field names below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GameRemote {
    std::vector<int> RescueSkinList{3, 1, 4, 6, 8};
    float MagnetTime = 90.0f;
    float LevelShowInter = 2.0f;
    float RandomCost = 10000.0f;
    float RequestCoinCount = 1500.0f;
    float ArenaUpgradePrice = 3000.0f;
    bool UseFreeSpin = true;
    bool UseAdsInGameMessage = true;

    std::string ToJson() const;
    // Missing members keep their defaults; nullopt (and *error) for a non-object or a wrong type.
    static std::optional<GameRemote> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
