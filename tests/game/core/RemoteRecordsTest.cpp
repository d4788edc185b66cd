// The remote configuration records as JSON: member names are the field names, missing members
// keep their defaults, anything unreadable refuses the whole record.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/ApiInfor.h"
#include "game/core/BannerConfig.h"
#include "game/core/GameRemote.h"
#include "game/core/LevelRemote.h"
#include "game/core/SkinShopRemote.h"

namespace game {
namespace {

// Comparing the two JSON texts covers all the fields that are written, but a field missing from
// both directions would go unnoticed. The member count and the list of names close that gap for
// ApiInfor.
TEST(RemoteRecordsTest, EveryRecordWritesEveryFieldUnderItsNameAndReadsItBack) {
    ApiInfor app;
    app.IsEnableDebug = true;
    app.versionCode = 42;
    app.whatNewVersion = "Ice levels";
    app.BundleId = "com.example.frostfire";
    app.AdSdkKey = "key-123";
    app.InterstitialInterval = 45;
    app.TimeLoading = 1.5f;
    // Shorter than the default list of ten, so reading must replace the default entries and not
    // append to them.
    app.listTypeSpin = {4, 3};
    app.TestDevices = {"dev-a"};
    app.MaxAdContentRating = 3;
    auto appBack = ApiInfor::FromJson(app.ToJson());
    ASSERT_TRUE(appBack);
    EXPECT_EQ(appBack->ToJson(), app.ToJson());
    EXPECT_EQ(appBack->AdSdkKey, "key-123");
    EXPECT_FLOAT_EQ(appBack->TimeLoading, 1.5f);
    const auto appJson = nlohmann::json::parse(app.ToJson());
    // A field added to or removed from ApiInfor needs this count, the names below and the count in
    // the log test changed together.
    EXPECT_EQ(appJson.size(), 24u);
    for (const char* name : {"IsEnableDebug",     "versionCode",
                             "whatNewVersion",    "BundleId",
                             "StoreLink",         "IsUseBanner",
                             "IsUseInterstitial", "IsUseReward",
                             "AppName",           "AppId",
                             "AdSdkKey",          "isMuted",
                             "BannerId",          "InterstitialId",
                             "RewardId",          "InterstitialInterval",
                             "TimeLoading",       "listPercentageSpin",
                             "listValueSpin",     "listTypeSpin",
                             "NumTryLoad",        "TestDevices",
                             "KeyWords",          "MaxAdContentRating"})
        EXPECT_TRUE(appJson.contains(name)) << name;
    // 1.5 is exact in binary, so the float can be compared with a double without rounding trouble.
    EXPECT_EQ(appJson["TimeLoading"], 1.5);

    GameRemote game;
    game.MagnetTime = 30.5f;
    game.UseFreeSpin = false;
    game.RescueSkinList = {9};
    auto gameBack = GameRemote::FromJson(game.ToJson());
    ASSERT_TRUE(gameBack);
    EXPECT_EQ(gameBack->ToJson(), game.ToJson());
    EXPECT_EQ(nlohmann::json::parse(game.ToJson()).size(), 8u);

    LevelRemote level;
    level.MergeLevelMax = 7;
    auto levelBack = LevelRemote::FromJson(level.ToJson());
    ASSERT_TRUE(levelBack);
    EXPECT_EQ(levelBack->MergeLevelMax, 7);
    // Left untouched above, so it shows that a default travels through the text unchanged.
    EXPECT_EQ(levelBack->MinCoinShowDouble, 1000);

    SkinShopRemote shop;
    shop.isUseLevelShop = false;
    shop.skinIndex = {1, 2};
    auto shopBack = SkinShopRemote::FromJson(shop.ToJson());
    ASSERT_TRUE(shopBack);
    EXPECT_EQ(shopBack->ToJson(), shop.ToJson());

    BannerConfig banner;
    // The exact text pins the compact form and the member order; the two flags left false must
    // still be written out.
    banner.inArenaBanner = banner.useBanner = true;
    EXPECT_EQ(banner.ToJson(),
              R"({"inGameBanner":false,"inUIBanner":false,"inArenaBanner":true,"useBanner":true})");
    auto bannerBack = BannerConfig::FromJson(banner.ToJson());
    ASSERT_TRUE(bannerBack);
    EXPECT_TRUE(bannerBack->inArenaBanner && bannerBack->useBanner && !bannerBack->inGameBanner);
}

TEST(RemoteRecordsTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // The unknown member holds a list, yet it neither refuses the record nor disturbs the members
    // that are known.
    auto app = ApiInfor::FromJson(R"({"versionCode": 7, "TimeLoading": 3, "extra": [1]})");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->versionCode, 7);
    EXPECT_FLOAT_EQ(app->TimeLoading, 3.0f);  // a whole number is a fine float
    EXPECT_EQ(app->InterstitialInterval, 60);
    EXPECT_EQ(app->listPercentageSpin, (std::vector<int>{1, 20, 20, 100, 12, 18, 9, 6, 12, 1}));
    EXPECT_EQ(app->listValueSpin,
              (std::vector<int>{5000, 1, 2000, 10000, 3, 2, 5000, 4, 4000, 10000}));
    EXPECT_EQ(app->listTypeSpin, (std::vector<int>{0, 1, 0, 4, 1, 1, 0, 1, 0, 3}));

    // An empty object is a valid record made up of defaults, unlike an empty text, which is
    // refused.
    auto game = GameRemote::FromJson("{}");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->RescueSkinList, (std::vector<int>{3, 1, 4, 6, 8}));
    EXPECT_FLOAT_EQ(game->MagnetTime, 90);
    EXPECT_FLOAT_EQ(game->LevelShowInter, 2);
    EXPECT_FLOAT_EQ(game->RandomCost, 10000);
    EXPECT_FLOAT_EQ(game->RequestCoinCount, 1500);
    EXPECT_FLOAT_EQ(game->ArenaUpgradePrice, 3000);
    EXPECT_TRUE(game->UseFreeSpin && game->UseAdsInGameMessage);

    auto shop = SkinShopRemote::FromJson("{}");
    ASSERT_TRUE(shop);
    // The two lists have the same length by default, 17 entries each.
    EXPECT_EQ(shop->skinIndex.size(), 17u);
    EXPECT_EQ(shop->skinPercent.size(), 17u);
    EXPECT_EQ(shop->skinPercent.front(), 7);

    auto banner = BannerConfig::FromJson("{}");
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->useBanner || banner->inGameBanner || banner->inUIBanner ||
                 banner->inArenaBanner);
}

// A refusal is an empty result plus a reason. The reason is matched by a fragment, so the rest of
// the wording can change without breaking the test.
TEST(RemoteRecordsTest, UnreadableTextOrAWrongTypeRefusesTheRecordAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each case but the first two differs in what is wrong. A null is refused as a wrong type,
    // although leaving the member out would keep the default; 1 does not stand for true; and one
    // bad element refuses the whole list. The run of nested brackets is reported for its depth and
    // not as a value that is not an object.
    const Case cases[] = {
        {"", "empty value"},
        {"  \n", "empty value"},
        {"{\"MagnetTime\": ", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {R"({"MagnetTime": "fast"})", "\"MagnetTime\""},
        {R"({"UseFreeSpin": 1})", "\"UseFreeSpin\""},
        {R"({"RescueSkinList": [1, "2"]})", "\"RescueSkinList\""},
        {R"({"RescueSkinList": 3})", "\"RescueSkinList\""},
        {R"({"MagnetTime": null})", "\"MagnetTime\""},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", "nested deeper"},
    };
    for (const Case& c : cases) {
        // A fresh string each time, so a reason left from the previous case cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(GameRemote::FromJson(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
    // Whole numbers only for integer fields, within range.
    for (const char* text : {R"({"MergeLevelMax": 2.5})", R"({"MergeLevelMax": 3000000000})",
                             R"({"MergeLevelMax": true})"}) {
        // The three texts are a fraction, a number above the 32-bit int limit of 2147483647, and a
        // boolean. None is rounded, wrapped or converted; each refuses the record and names the
        // member.
        std::string error;
        EXPECT_FALSE(LevelRemote::FromJson(text, &error)) << text;
        EXPECT_NE(error.find("MergeLevelMax"), std::string::npos) << error;
    }
    // The error argument is optional, and these calls leave it out. They repeat the type check for
    // the other records: a number among strings, an object in place of a list, and a string in
    // place of a flag.
    EXPECT_FALSE(ApiInfor::FromJson(R"({"TestDevices": [1]})"));
    EXPECT_FALSE(SkinShopRemote::FromJson(R"({"skinIndex": {"a": 1}})"));
    EXPECT_FALSE(BannerConfig::FromJson(R"({"useBanner": "true"})"));
}

// Each member of a record's JSON, changed alone, reads into a field of its own and is written
// back under its name, and a member of the wrong type refuses the record naming that member:
// every listed field is read and written, and no two names share a field.
template <class Record>
void ExpectEachMemberReadsAndWritesItsOwnField(const char* record) {
    using Json = nlohmann::ordered_json;
    // The defaults written out as JSON serve as the list of members, so a new field is covered as
    // soon as ToJson writes it.
    const Json base = Json::parse(Record{}.ToJson());
    ASSERT_TRUE(base.is_object() && !base.empty()) << record;
    for (auto member = base.begin(); member != base.end(); ++member) {
        const std::string& name = member.key();
        const Json& value = member.value();
        // Each change differs from the default, so a member that is ignored on reading comes back
        // with its old value and fails the comparison. A null or object member gets no change at
        // all and fails the count further down.
        std::vector<Json> changes;
        if (value.is_boolean())
            changes = {!value.get<bool>()};
        else if (value.is_number_integer())
            changes = {value.get<int>() + 7};
        else if (value.is_number_float())
            changes = {value.get<double>() + 0.5};
        else if (value.is_string())
            changes = {value.get<std::string>() + "x"};
        else if (value.is_array())
            changes = {Json::array({7, 9}), Json::array({"a", "b"})};  // one of them reads
        // Counts the accepted changes. For a list, the element type cannot be told from JSON that
        // may be empty, so both integers and strings are offered and one of them is expected to be
        // refused.
        int read = 0;
        for (const Json& change : changes) {
            Json changed = base;
            changed[name] = change;
            auto back = Record::FromJson(changed.dump());
            if (!back) continue;
            ++read;
            // Compares the whole record and not just the changed member, so a name wired to
            // another member's field shows up as a difference.
            EXPECT_EQ(Json::parse(back->ToJson()), changed) << record << "." << name;
        }
        // Zero means that no change was accepted; two means that a list took both integers and
        // strings.
        EXPECT_EQ(read, 1) << record << "." << name;

        Json wrong = base;
        // An object is the wrong type for every kind of member handled above, so one value serves
        // for them all.
        wrong[name] = Json::object({{"x", 1}});
        std::string error;
        EXPECT_FALSE(Record::FromJson(wrong.dump(), &error)) << record << "." << name;
        // The quotes are part of the search, so a name cannot be matched by accident inside a
        // longer one.
        EXPECT_NE(error.find("\"" + name + "\""), std::string::npos) << record << ": " << error;
    }
}

TEST(RemoteRecordsTest, EachMemberReadsAndWritesItsOwnField) {
    ExpectEachMemberReadsAndWritesItsOwnField<ApiInfor>("ApiInfor");
    ExpectEachMemberReadsAndWritesItsOwnField<GameRemote>("GameRemote");
    ExpectEachMemberReadsAndWritesItsOwnField<LevelRemote>("LevelRemote");
    ExpectEachMemberReadsAndWritesItsOwnField<SkinShopRemote>("SkinShopRemote");
    ExpectEachMemberReadsAndWritesItsOwnField<BannerConfig>("BannerConfig");
}

// ToLogJson keeps all 24 members and replaces only the key's value, whereas ToJson writes the real
// key, as the round trip above relies on.
TEST(RemoteRecordsTest, TheLogFormOfTheAppRecordMasksTheSdkKeyAndNothingElse) {
    ApiInfor app;
    app.AdSdkKey = "sk-live-0123456789";
    app.AppName = "Frostfire";
    const std::string logged = app.ToLogJson();
    // Two separate fragments are searched for, so a mask that hid only the start or only the end
    // of the key would fail.
    EXPECT_EQ(logged.find("sk-live"), std::string::npos);
    EXPECT_EQ(logged.find("0123456789"), std::string::npos);
    const auto j = nlohmann::json::parse(logged);
    EXPECT_EQ(j["AdSdkKey"], "***");
    EXPECT_EQ(j["AppName"], "Frostfire");
    EXPECT_EQ(j.size(), 24u);
    // An empty key stays empty instead of becoming "***", so a log still shows that no key was
    // set.
    app.AdSdkKey.clear();
    EXPECT_EQ(nlohmann::json::parse(app.ToLogJson())["AdSdkKey"], "");
    // A refusal never quotes the text it read.
    for (const char* text : {R"({"AdSdkKey": "sk-live-0123456789", "AppId": 5})",
                             R"({"AdSdkKey": "sk-live-0123456789" "AppId"})",
                             R"({"AdSdkKey": ["sk-live-0123456789"]})"}) {
        // The three texts fail at different places: a later member of the wrong type, a missing
        // comma after the key, and the key's own member being a list. In each the reason must be
        // present yet contain no part of the value.
        std::string error;
        EXPECT_FALSE(ApiInfor::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("sk-live"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace game
