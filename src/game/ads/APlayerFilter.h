#pragma once
// The start-up player filter (start-up scene): decides, from the device's language and region,
// whether the game goes on to the home scene. When it starts, as a timed step:
//   1. a device language in RestrictLanguages stops here: home is never loaded;
//   2. a device region (the locale's territory, lower case) containing one of RestrictRegions
//      stops the same way (no region: nothing to match);
//   3. when RestrictRegionsByIP is not empty, IPSite is set and the network is reachable,
//      IPSite is requested and the step waits until the request is over (its answer, or its
//      error, decides nothing);
//   4. home (build index 1) is loaded through SceneMgr.
// The device locale is the desktop's: the first of LC_ALL, LC_MESSAGES, LANG that is set and
// not empty ("zh_CN.UTF-8": language "zh", region "cn").
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/core/SceneIndex.h"

namespace game {

class APlayerFilter : public engine::Component {
public:
    // Chinese, Chinese simplified, Chinese traditional: a bare language matches every region.
    std::vector<std::string> RestrictLanguages{"zh", "zh_CN", "zh_TW"};
    std::vector<std::string> RestrictRegions{"cn", "zh"};
    std::string RestrictRegionsByIP = "cn";
    // The IP-to-country lookup (a setting): empty skips the lookup.
    std::string IPSite;

    struct Locale {
        std::string language;  // "zh"
        std::string region;    // "CN", as written
    };
    // The desktop's locale (see above); empty fields when none is set.
    static Locale DeviceLocale();
    // "zh_CN.UTF-8@euro" -> {"zh", "CN"}.
    static Locale ParseLocale(std::string_view text);

    bool IsRestricted(const Locale& locale) const;

    // True once the filter stopped the start-up; false while running and after home was asked.
    bool stopped() const { return stopped_; }
    bool finished() const { return finished_; }

    ~APlayerFilter() override;

protected:
    void Start() override;

private:
    struct Lookup {
        std::atomic<bool> done{false};
        std::atomic<bool> cancel{false};
    };
    engine::Routine Run();

    bool stopped_ = false;
    bool finished_ = false;
    std::shared_ptr<Lookup> lookup_;
};

}  // namespace game
