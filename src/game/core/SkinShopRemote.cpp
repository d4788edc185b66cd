/*
 * Converts the shop settings to and from JSON through one table that pairs member names with
 * fields. ToJson and FromJson share that table, so a new field needs an entry there to be both
 * written and read.
 */
#include "game/core/SkinShopRemote.h"

#include "game/core/RemoteRecordReader.h"

namespace game {
namespace {

// JSON member name and field, for reading and writing.
constexpr std::tuple kFields{
    RemoteField{"isUsePersonalShop", &SkinShopRemote::isUsePersonalShop},
    RemoteField{"isUseLevelShop", &SkinShopRemote::isUseLevelShop},
    RemoteField{"skinIndex", &SkinShopRemote::skinIndex},
    RemoteField{"skinPercent", &SkinShopRemote::skinPercent},
};

}  // namespace

std::string SkinShopRemote::ToJson() const {
    return WriteRemoteRecord(*this, kFields);
}

std::optional<SkinShopRemote> SkinShopRemote::FromJson(std::string_view text, std::string* error) {
    return ReadRemoteRecord<SkinShopRemote>(text, error, kFields);
}

}  // namespace game
