#include "game/core/BannerConfig.h"

#include <nlohmann/json.hpp>

#include "game/core/RemoteRecordReader.h"

namespace game {

std::string BannerConfig::ToJson() const {
    nlohmann::ordered_json j{
        {"inGameBanner", inGameBanner},
        {"inUIBanner", inUIBanner},
        {"inArenaBanner", inArenaBanner},
        {"useBanner", useBanner},
    };
    return j.dump();
}

std::optional<BannerConfig> BannerConfig::FromJson(std::string_view text, std::string* error) {
    BannerConfig r;
    RemoteRecordReader in(text);
    in.Read("inGameBanner", r.inGameBanner);
    in.Read("inUIBanner", r.inUIBanner);
    in.Read("inArenaBanner", r.inArenaBanner);
    in.Read("useBanner", r.useBanner);
    if (!in.ok()) {
        if (error) *error = in.error();
        return std::nullopt;
    }
    return r;
}

}  // namespace game
