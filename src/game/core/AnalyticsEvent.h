#pragma once
// The names of the analytics events the game sends, in one place so that every screen spells
// them alike. Level numbers are written in decimal straight after the prefix ("Lv_Start12").
#include <string>
#include <string_view>

namespace game {

struct AnalyticsEvent {
    AnalyticsEvent() = delete;

    // Levels: started for the first time, won (or skipped by ad), a character died.
    static std::string LevelStart(int level) { return "Lv_Start" + std::to_string(level); }
    static std::string LevelComplete(int level) { return "Lv_Com" + std::to_string(level); }
    static std::string LevelFailed(int level) { return "Lv_Failed" + std::to_string(level); }
    // A level skipped with coins; its parameter is named after the profile's CurrentScene and
    // has the value "1".
    static constexpr std::string_view SkipLevel = "SkipLevel";

    // Rewarded videos and interstitials (AnalyticsService and the ad manager's callbacks).
    static constexpr std::string_view RewardVideoAd = "RewardVideoAd";
    static constexpr std::string_view RewardVideoImpressionPrefix = "RV_Impression";
    static constexpr std::string_view InterImpression = "Inter_Impression";
    static constexpr std::string_view InterClick = "Inter_Click";
    static constexpr std::string_view RewardImpression = "Reward_Impression";
    static constexpr std::string_view RewardClick = "Reward_Click";
    static constexpr std::string_view RewardCompleted = "Reward_Completed";

    // Skins, ad offers shown, tracked buttons (AnalyticsService).
    static constexpr std::string_view SkinTracking = "SkinTracking";
    static constexpr std::string_view AdsRewardDisplay = "ADS_REWARD_DISPLAY";
    static constexpr std::string_view ChannelFollow = "ChannelFollow";

    // Arena: an upgrade is reported twice, with each of these parameters.
    static constexpr std::string_view UpgradeArena = "upgrade_arena";
    static constexpr std::string_view UpgradeArenaLevelParam = "level_name";
    static constexpr std::string_view UpgradeArenaDamageParam = "current_damage";
    static std::string ArenaWin(int level) { return "arena_win_lv_" + std::to_string(level); }
    static std::string ArenaFailed(int level) { return "arena_failed_lv_" + std::to_string(level); }

    // Start-up loading.
    static constexpr std::string_view StartSPL = "StartSPL";
    static constexpr std::string_view StartSPLOnly = "StartSPL_Only";
    static constexpr std::string_view EndSPL = "EndSPL";
    static constexpr std::string_view EndSPLOnly = "EndSPL_Only";

    // Cross-promotion: a promoted game was pressed; the parameter holds its name.
    static constexpr std::string_view MorgameAPI = "MorgameAPI";
    static constexpr std::string_view MorgameAPIParam = "Click";
};

}  // namespace game
