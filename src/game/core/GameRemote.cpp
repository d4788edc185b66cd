#include "game/core/GameRemote.h"

#include <nlohmann/json.hpp>

#include "game/core/RemoteRecordReader.h"

namespace game {

std::string GameRemote::ToJson() const {
    using R = RemoteRecordReader;
    nlohmann::ordered_json j{
        {"RescueSkinList", RescueSkinList},
        {"MagnetTime", R::ShortestDouble(MagnetTime)},
        {"LevelShowInter", R::ShortestDouble(LevelShowInter)},
        {"RandomCost", R::ShortestDouble(RandomCost)},
        {"RequestCoinCount", R::ShortestDouble(RequestCoinCount)},
        {"ArenaUpgradePrice", R::ShortestDouble(ArenaUpgradePrice)},
        {"UseFreeSpin", UseFreeSpin},
        {"UseAdsInGameMessage", UseAdsInGameMessage},
    };
    return j.dump();
}

std::optional<GameRemote> GameRemote::FromJson(std::string_view text, std::string* error) {
    GameRemote r;
    RemoteRecordReader in(text);
    in.Read("RescueSkinList", r.RescueSkinList);
    in.Read("MagnetTime", r.MagnetTime);
    in.Read("LevelShowInter", r.LevelShowInter);
    in.Read("RandomCost", r.RandomCost);
    in.Read("RequestCoinCount", r.RequestCoinCount);
    in.Read("ArenaUpgradePrice", r.ArenaUpgradePrice);
    in.Read("UseFreeSpin", r.UseFreeSpin);
    in.Read("UseAdsInGameMessage", r.UseAdsInGameMessage);
    if (!in.ok()) {
        if (error) *error = in.error();
        return std::nullopt;
    }
    return r;
}

}  // namespace game
