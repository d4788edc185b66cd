/*
 * Checks how reward-video, skin, button and attribution reports turn into analytics records,
 * mostly by binding an in-memory recorder and comparing its whole list of records, so an extra,
 * missing or reordered record fails too. The state to watch is the static rewardIDIP: a Request
 * writes it, a later RewardVideoImpression reads it, and it outlives each test, so it is put back
 * to X2Bonus. The bound analytics service is global as well and has to be unbound before the sink
 * behind it goes away. The last parts check enumerator names, the attribution token settings and
 * the JSON lines written to a real file.
 */
#include "game/core/AnalyticsService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/time/DateClock.h"
#include "game/core/AnalyticsEvent.h"
#include "game/core/AttributionToken.h"
#include "support/TempDir.h"

namespace {

using engine::AnalyticsRecord;
using engine::LogCapture;
using engine::LogLevel;
using game::AnalyticsService;
using game::AttributionToken;
using game::ButtonID;
using game::ChannelID;
using game::RewardID;
using game::RewardType;
using game::SkinType;
using Kind = AnalyticsRecord::Kind;

// A bare event has nullopt as its parameter, which is not the same as an empty string.
AnalyticsRecord Event(std::string name) {
    return {Kind::Analytics, std::move(name), std::nullopt, ""};
}
AnalyticsRecord Param(std::string name, std::string param, std::string value) {
    return {Kind::Analytics, std::move(name), std::move(param), std::move(value)};
}
// The token takes the place of the event name; only the kind sets such a record apart from a bare
// analytics event.
AnalyticsRecord Attribution(std::string token) {
    return {Kind::Attribution, std::move(token), std::nullopt, ""};
}

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsService::rewardIDIP = RewardID::X2Bonus;
        engine::Analytics::Use(&rec);
    }
    // Unbinds while rec still exists: the fixture's members are destroyed only after TearDown has
    // run.
    void TearDown() override {
        engine::Analytics::Use(nullptr);
        AnalyticsService::rewardIDIP = RewardID::X2Bonus;
    }
    LogCapture log;
    engine::RecordingAnalytics rec;
};

// A Request sends nothing and only stores Revive in rewardIDIP. The impression takes no placement,
// so it reads the stored one and sends two records: one with the placement as the value, one with
// it glued to the event name.
TEST_F(AnalyticsServiceTest, RequestOnlyRemembersThePlacementThatTheImpressionNames) {
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::Revive);
    EXPECT_TRUE(rec.records().empty());
    EXPECT_EQ(AnalyticsService::rewardIDIP, RewardID::Revive);

    AnalyticsService::RewardVideoImpression();
    EXPECT_EQ(rec.records(), (std::vector<AnalyticsRecord>{
                                 Param("RewardVideoAd", "Impression", "Revive"),
                                 Event("RV_ImpressionRevive"),
                             }));

    // Other steps report their own placement and leave the remembered one alone.
    rec.Clear();
    // StartSpin is reported from the argument, and the next impression still says Revive, so a
    // Completed step must not write rewardIDIP.
    AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::StartSpin);
    AnalyticsService::RewardVideoImpression();
    EXPECT_EQ(rec.records(), (std::vector<AnalyticsRecord>{
                                 Param("RewardVideoAd", "Completed", "StartSpin"),
                                 Param("RewardVideoAd", "Impression", "Revive"),
                                 Event("RV_ImpressionRevive"),
                             }));
}

TEST_F(AnalyticsServiceTest, RewardVideoStepsAreNamedByKindAndPlacement) {
    struct Case {
        RewardType type;
        RewardID id;
        const char* param;
        const char* value;
    };
    const Case cases[] = {
        {RewardType::Completed, RewardID::SkipInGame, "Completed", "SkipInGame"},
        {RewardType::Cancel, RewardID::X2Bonus, "Cancel", "X2Bonus"},
        {RewardType::Impression, RewardID::AdsMessageRequest, "Impression", "AdsMessageRequest"},
        {RewardType::Completed, RewardID::X2CoinStickClashLose, "Completed",
         "X2CoinStickClashLose"},
    };
    for (const Case& c : cases) {
        // Each case must yield exactly one record. That includes Impression sent through
        // RewardVideoAd, which adds no RV_Impression event, unlike RewardVideoImpression.
        rec.Clear();
        AnalyticsService::RewardVideoAd(c.type, c.id);
        EXPECT_EQ(rec.records(),
                  (std::vector<AnalyticsRecord>{Param("RewardVideoAd", c.param, c.value)}))
            << c.param << " " << c.value;
    }
}

TEST_F(AnalyticsServiceTest, SkinAdOfferAndButtonReportsWithTheirLogLines) {
    AnalyticsService::SkinTracking(SkinType::GetProgress, 17);
    AnalyticsService::SkinTracking(SkinType::Try, 0);
    // AdsDisplay takes the placement first and the channel second, but the record has the channel
    // as its parameter and the placement as its value. ButtonClick takes them in the order in
    // which they are sent.
    AnalyticsService::AdsDisplay(RewardID::TrySkinInGame, ChannelID::Game);
    AnalyticsService::ButtonClick(ChannelID::SkinShop, ButtonID::GetSkinInShop);
    AnalyticsService::ButtonClick(ChannelID::AdsMessage, ButtonID::GetSkinProgres);

    EXPECT_EQ(rec.records(), (std::vector<AnalyticsRecord>{
                                 Param("SkinTracking", "GetProgress", "17"),
                                 Param("SkinTracking", "Try", "0"),
                                 Param("ADS_REWARD_DISPLAY", "Game", "TrySkinInGame"),
                                 Param("ChannelFollow", "SkinShop", "GetSkinInShop"),
                                 Param("ChannelFollow", "AdsMessage", "GetSkinProgres"),
                             }));
    EXPECT_TRUE(log.Has(LogLevel::Info, "SkinTracking:   SkinType:GetProgress   idSkin:17"));
    EXPECT_TRUE(log.Has("ADS_REWARD_DISPLAY - ChannelID: Game - ButtonID: TrySkinInGame"));
    // The log prefix and the sent event name are separate strings, ChanelFollow and ChannelFollow,
    // and each is checked as it stands.
    EXPECT_TRUE(log.Has("ChanelFollow - ChannelID: SkinShop - ButtonID: GetSkinInShop"));
}

// LevelStart(12) puts the bare number behind its prefix, giving Lv_Start12. The attribution call
// sends the token's current text as the record's name and also logs it.
TEST_F(AnalyticsServiceTest, PlainParamAndAttributionEventsPassThroughUnchanged) {
    AnalyticsService::LogEvent(game::AnalyticsEvent::LevelStart(12));
    AnalyticsService::LogParamEvent(game::AnalyticsEvent::UpgradeArena,
                                    game::AnalyticsEvent::UpgradeArenaLevelParam, "3");
    AnalyticsService::TrackAttributionEvent(AttributionToken::lv5_completed);

    EXPECT_EQ(rec.records(), (std::vector<AnalyticsRecord>{
                                 Event("Lv_Start12"),
                                 Param("upgrade_arena", "level_name", "3"),
                                 Attribution("lv05c7"),
                             }));
    EXPECT_TRUE(log.Has("TrackAttributionEvent: lv05c7"));
}

// With nothing bound, a Request must still store its placement, so that the memory does not depend
// on a service being there.
TEST_F(AnalyticsServiceTest, ReportsWithoutAServiceAreLostQuietly) {
    engine::Analytics::Use(nullptr);
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::MagnetGame);
    AnalyticsService::RewardVideoImpression();
    AnalyticsService::TrackAttributionEvent("abc123");
    EXPECT_EQ(AnalyticsService::rewardIDIP, RewardID::MagnetGame);
    // Lines at Info are allowed; a warning or an error would mean that a missing service is
    // treated as a problem.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    EXPECT_TRUE(rec.records().empty());
}

// The sent text is the enumerator's own spelling, so renaming an enumerator changes what is
// reported. Values without an enumerator, such as 29, 8 or -1, come out as plain numbers.
TEST(AnalyticsNames, EnumerationsAreSentByTheirNames) {
    using game::ToString;
    struct Case {
        std::string got;
        const char* want;
    };
    const Case cases[] = {
        {ToString(RewardID::X2Bonus), "X2Bonus"},
        {ToString(RewardID::GetSkinInNewSkin), "GetSkinInNewSkin"},
        {ToString(RewardID::AdsMessageRequest), "AdsMessageRequest"},
        {ToString(static_cast<RewardID>(29)), "29"},
        {ToString(RewardType::Request), "Request"},
        {ToString(RewardType::Cancel), "Cancel"},
        {ToString(ChannelID::RevivePopup), "RevivePopup"},
        {ToString(ChannelID::AdsMessage), "AdsMessage"},
        {ToString(static_cast<ChannelID>(-1)), "-1"},
        {ToString(ButtonID::GetSkinInNewSkin), "GetSkinInNewSkin"},
        {ToString(ButtonID::X2Bonus), "X2Bonus"},
        {ToString(ButtonID::ShopButton), "ShopButton"},
        {ToString(ButtonID::ClaimDaily), "ClaimDaily"},
        {ToString(ButtonID::OpenPopup), "OpenPopup"},
        {ToString(static_cast<ButtonID>(8)), "8"},
        {ToString(static_cast<ButtonID>(25)), "25"},
        {ToString(SkinType::Try), "Try"},
        {ToString(SkinType::GetProgress), "GetProgress"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    // Pins the numbers where the enumeration has gaps: 8 and 25 have no name, yet X2Bonus is 9 and
    // ClaimDaily is 30. Adding an enumerator without an explicit value could shift those after it.
    EXPECT_EQ(static_cast<int>(ButtonID::X2Bonus), 9);
    EXPECT_EQ(static_cast<int>(ButtonID::ClaimDaily), 30);
    EXPECT_EQ(static_cast<int>(ButtonID::OpenPopup), 56);
}

// Only exact milestone levels have a token: 5 gives one, while 2, 31, 0 and -5 give nullopt rather
// than the nearest milestone.
TEST(AttributionTokens, MilestonesAndCheckedSettings) {
    const std::pair<int, std::optional<std::string>> milestones[] = {
        {1, AttributionToken::lv1_completed},
        {5, AttributionToken::lv5_completed},
        {10, AttributionToken::lv10_completed},
        {30, AttributionToken::lv30_completed},
        {0, std::nullopt},
        {2, std::nullopt},
        {31, std::nullopt},
        {-5, std::nullopt},
    };
    for (const auto& [level, token] : milestones)
        EXPECT_EQ(AttributionToken::LevelCompleted(level), token) << level;

    // The tokens are static and can be changed, so the old value is kept here and put back at the
    // end for the tests that follow.
    const std::string before = AttributionToken::reward_click;
    LogCapture log;
    // Three refusals: capital letters, five characters instead of six, and an unknown setting
    // name. Each must leave the stored token as it was and return false, and the log must name
    // what was refused.
    EXPECT_FALSE(AttributionToken::Set("reward_click", "ABC123"));
    EXPECT_FALSE(AttributionToken::Set("reward_click", "abc12"));
    EXPECT_FALSE(AttributionToken::Set("reward_clicks", "abc123"));
    EXPECT_EQ(AttributionToken::reward_click, before);
    EXPECT_TRUE(log.AnyContaining("'reward_clicks'"));
    EXPECT_TRUE(log.AnyContaining("'ABC123' for 'reward_click'"));

    EXPECT_TRUE(AttributionToken::Set("reward_click", "x9y8z7"));
    EXPECT_EQ(AttributionToken::reward_click, "x9y8z7");
    AttributionToken::reward_click = before;
}

// Runs the same calls through the real file sink. Four calls give four lines, but not one each:
// the Request writes none and the impression writes two.
TEST(AnalyticsServiceFile, ReportsLandInTheJsonLinesFile) {
    LogCapture log;
    testing_support::TempDir dir;
    const auto file = dir / "analytics.jsonl";
    // The time is fixed so that the time field of each line can be compared exactly.
    engine::DateClock::Fix(*engine::DateClock::ParseIso("2026-12-23T10:00:00Z"));
    {
        // The inner scope destroys the sink before the file is read, so its output is complete by
        // then. It is unbound first, because the service pointer must not outlive it.
        engine::JsonLinesAnalytics sink(file);
        engine::Analytics::Use(&sink);
        AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::Revive);
        AnalyticsService::RewardVideoImpression();
        AnalyticsService::ButtonClick(ChannelID::Home, ButtonID::PlayGame);
        AnalyticsService::TrackAttributionEvent(AttributionToken::reward_impression);
        engine::Analytics::Use(nullptr);
    }
    engine::DateClock::Release();
    // This test has no fixture to reset the remembered placement, which the Request above set to
    // Revive.
    AnalyticsService::rewardIDIP = RewardID::X2Bonus;

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    // A bare event has no param or value key at all, rather than null or empty ones, and the order
    // of the lines is the order of the calls.
    const std::vector<nlohmann::json> expected = {
        {{"time", "2026-12-23T10:00:00Z"},
         {"kind", "analytics"},
         {"event", "RewardVideoAd"},
         {"param", "Impression"},
         {"value", "Revive"}},
        {{"time", "2026-12-23T10:00:00Z"}, {"kind", "analytics"}, {"event", "RV_ImpressionRevive"}},
        {{"time", "2026-12-23T10:00:00Z"},
         {"kind", "analytics"},
         {"event", "ChannelFollow"},
         {"param", "Home"},
         {"value", "PlayGame"}},
        {{"time", "2026-12-23T10:00:00Z"}, {"kind", "attribution"}, {"event", "r7imp1"}},
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
