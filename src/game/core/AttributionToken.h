#pragma once
// The tokens of the attribution events the game sends (AnalyticsService::TrackAttributionEvent).
// Each event is known to the attribution service by a 6-character token of lowercase letters
// and digits that the service issues for the app; the tokens are settings. The values below
// are the desktop build's own; a build for the real service replaces them with Set().
//
// Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AttributionToken {
public:
    AttributionToken() = delete;

    // Ad manager callbacks.
    static inline std::string inter_click = "i7clk1";
    static inline std::string inter_impression = "i7imp1";
    static inline std::string reward_click = "r7clk1";
    static inline std::string reward_completed = "r7cmp1";
    static inline std::string reward_impression = "r7imp1";
    // Level milestones.
    static inline std::string lv1_completed = "lv01c7";
    static inline std::string lv5_completed = "lv05c7";
    static inline std::string lv10_completed = "lv10c7";
    static inline std::string lv15_completed = "lv15c7";
    static inline std::string lv20_completed = "lv20c7";
    static inline std::string lv25_completed = "lv25c7";
    static inline std::string lv30_completed = "lv30c7";

    // True for 6 characters, each a lowercase letter or a digit.
    static bool IsWellFormed(std::string_view token);

    // Sets the token of the event named `name` (e.g. "lv5_completed"). An unknown name or a
    // token that is not well formed changes nothing and logs a warning naming both; returns
    // whether the token was set.
    static bool Set(std::string_view name, std::string_view token);

    // The token of the milestone "lv<level>_completed" (levels 1, 5, 10, 15, 20, 25, 30);
    // nothing for any other level.
    static std::optional<std::string> LevelCompleted(int level);
};

}  // namespace game
