/*
 * Converts the banner switches to and from JSON, with kFields as the single member list for both
 * directions, so a new switch needs a row there to be written or read.
 */
#include "game/core/BannerConfig.h"

#include "game/core/RemoteRecordReader.h"

namespace game {
namespace {

// JSON member name and field, for reading and writing.
constexpr std::tuple kFields{
    RemoteField{"inGameBanner", &BannerConfig::inGameBanner},
    RemoteField{"inUIBanner", &BannerConfig::inUIBanner},
    RemoteField{"inArenaBanner", &BannerConfig::inArenaBanner},
    RemoteField{"useBanner", &BannerConfig::useBanner},
};

}  // namespace

std::string BannerConfig::ToJson() const {
    return WriteRemoteRecord(*this, kFields);
}

std::optional<BannerConfig> BannerConfig::FromJson(std::string_view text, std::string* error) {
    return ReadRemoteRecord<BannerConfig>(text, error, kFields);
}

}  // namespace game
