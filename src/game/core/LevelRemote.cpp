#include "game/core/LevelRemote.h"

#include "game/core/RemoteRecordReader.h"

namespace game {
namespace {

// JSON member name and field, for reading and writing.
constexpr std::tuple kFields{
    RemoteField{"MergeLevelMax", &LevelRemote::MergeLevelMax},
    RemoteField{"MinCoinShowDouble", &LevelRemote::MinCoinShowDouble},
};

}  // namespace

std::string LevelRemote::ToJson() const {
    return WriteRemoteRecord(*this, kFields);
}

std::optional<LevelRemote> LevelRemote::FromJson(std::string_view text, std::string* error) {
    return ReadRemoteRecord<LevelRemote>(text, error, kFields);
}

}  // namespace game
