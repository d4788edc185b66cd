#include "game/core/LevelRemote.h"

#include <nlohmann/json.hpp>

#include "game/core/RemoteRecordReader.h"

namespace game {

std::string LevelRemote::ToJson() const {
    nlohmann::ordered_json j{
        {"MergeLevelMax", MergeLevelMax},
        {"MinCoinShowDouble", MinCoinShowDouble},
    };
    return j.dump();
}

std::optional<LevelRemote> LevelRemote::FromJson(std::string_view text, std::string* error) {
    LevelRemote r;
    RemoteRecordReader in(text);
    in.Read("MergeLevelMax", r.MergeLevelMax);
    in.Read("MinCoinShowDouble", r.MinCoinShowDouble);
    if (!in.ok()) {
        if (error) *error = in.error();
        return std::nullopt;
    }
    return r;
}

}  // namespace game
