/*
 * Converts the tuning record to JSON text and back by walking one field table in both directions.
 * A field absent from kFields is neither written nor read, so after FromJson it would hold its
 * default. The table's order is also the order of members in the written text.
 */
#include "game/core/GameRemote.h"

#include "game/core/RemoteRecordReader.h"

namespace game {
namespace {

// JSON member name and field, for reading and writing.
constexpr std::tuple kFields{
    RemoteField{"RescueSkinList", &GameRemote::RescueSkinList},
    RemoteField{"MagnetTime", &GameRemote::MagnetTime},
    RemoteField{"LevelShowInter", &GameRemote::LevelShowInter},
    RemoteField{"RandomCost", &GameRemote::RandomCost},
    RemoteField{"RequestCoinCount", &GameRemote::RequestCoinCount},
    RemoteField{"ArenaUpgradePrice", &GameRemote::ArenaUpgradePrice},
    RemoteField{"UseFreeSpin", &GameRemote::UseFreeSpin},
    RemoteField{"UseAdsInGameMessage", &GameRemote::UseAdsInGameMessage},
};

}  // namespace

std::string GameRemote::ToJson() const {
    return WriteRemoteRecord(*this, kFields);
}

std::optional<GameRemote> GameRemote::FromJson(std::string_view text, std::string* error) {
    return ReadRemoteRecord<GameRemote>(text, error, kFields);
}

}  // namespace game
