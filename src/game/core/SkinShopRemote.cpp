#include "game/core/SkinShopRemote.h"

#include <nlohmann/json.hpp>

#include "game/core/RemoteRecordReader.h"

namespace game {

std::string SkinShopRemote::ToJson() const {
    nlohmann::ordered_json j{
        {"isUsePersonalShop", isUsePersonalShop},
        {"isUseLevelShop", isUseLevelShop},
        {"skinIndex", skinIndex},
        {"skinPercent", skinPercent},
    };
    return j.dump();
}

std::optional<SkinShopRemote> SkinShopRemote::FromJson(std::string_view text, std::string* error) {
    SkinShopRemote r;
    RemoteRecordReader in(text);
    in.Read("isUsePersonalShop", r.isUsePersonalShop);
    in.Read("isUseLevelShop", r.isUseLevelShop);
    in.Read("skinIndex", r.skinIndex);
    in.Read("skinPercent", r.skinPercent);
    if (!in.ok()) {
        if (error) *error = in.error();
        return std::nullopt;
    }
    return r;
}

}  // namespace game
