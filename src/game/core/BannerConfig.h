#pragma once
// Where the banner may show ("Using_Banner_Android"). Exchanged as one JSON object whose member
// names are the field names below.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct BannerConfig {
    bool inGameBanner = false;
    bool inUIBanner = false;
    bool inArenaBanner = false;
    bool useBanner = false;

    std::string ToJson() const;
    // Missing members keep their defaults; nullopt (and *error) for a non-object or a wrong type.
    static std::optional<BannerConfig> FromJson(std::string_view text,
                                                std::string* error = nullptr);
};

}  // namespace game
