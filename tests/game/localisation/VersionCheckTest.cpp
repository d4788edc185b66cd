// The version check: the update prompt shows only when the build is older than the newest
// published version (a missing remote number shows nothing), and its button opens the game's
// store page (a web link built from the app record) through the link opener.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/LinkOpener.h"
#include "engine/services/RecordingLinkOpener.h"
#include "game/core/ApiInfor.h"
#include "game/core/ApiTestWorld.h"
#include "game/localisation/checkVersionGame.h"

namespace {

using game::ApiInfor;
using game::checkVersionGame;

class VersionCheckTest : public testing_support::ApiTestWorld {
protected:
    void SetUp() override {
        ApiTestWorld::SetUp();
        engine::LinkOpener::Use(&opener);
    }
    void TearDown() override {
        engine::LinkOpener::Use(nullptr);
        ApiTestWorld::TearDown();
    }
    // The facade with this app record live, then the prompt's owner created a frame later.
    checkVersionGame& Check(int buildVersion, const std::string& appRecordJson) {
        auto record = ApiInfor::FromJson(appRecordJson);
        EXPECT_TRUE(record) << appRecordJson;
        game::API& api = MakeApi();
        api.ApiInfor_ = record.value_or(ApiInfor{});
        made = {&api.gameObject()};
        run.Step(1);
        auto& prompt = world.CreateObject("UpdatePopup");
        prompt.SetActive(false);
        auto& check = world.CreateObject("checkVersion").AddComponent<checkVersionGame>();
        made.push_back(&prompt);
        made.push_back(&check.gameObject());
        check.version = buildVersion;
        check.popUpdate = &prompt;
        run.Step(1);
        return check;
    }
    bool PromptShown(checkVersionGame& check) { return check.popUpdate->activeSelf(); }
    // Removes what Check made, so the next case starts afresh.
    void Clear() {
        for (engine::GameObject* object : made)
            world.Destroy(*object);
        made.clear();
        run.Step(1);
    }

    std::vector<engine::GameObject*> made;

    engine::RecordingLinkOpener opener;
};

TEST_F(VersionCheckTest, ThePromptShowsOnlyWhenTheBuildIsOlderThanTheRemoteVersion) {
    const struct {
        int build;
        const char* record;
        bool shows;
    } cases[] = {
        {7, "{}", false},                    // remote number missing
        {0, "{}", false},                    // ... even for a build numbered 0
        {7, "{\"versionCode\": 7}", false},  // equal
        {8, "{\"versionCode\": 7}", false},  // newer build
        {6, "{\"versionCode\": 7}", true},   // older build
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record + std::string(" build ") + std::to_string(c.build));
        EXPECT_EQ(PromptShown(Check(c.build, c.record)), c.shows);
        Clear();
    }
}

TEST_F(VersionCheckTest, TheUpdateButtonOpensTheStorePageOfTheBundle) {
    checkVersionGame& check =
        Check(1, "{\"versionCode\": 2, \"BundleId\": \"com.frostfire.game\"}");
    ASSERT_TRUE(PromptShown(check));
    EXPECT_TRUE(check.updateVerSion());
    EXPECT_EQ(opener.opened,
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.frostfire.game"});

    // A store prefix that is not a web link is refused by the opener.
    check.storePagePrefix = "market://details?id=";
    EXPECT_FALSE(check.updateVerSion());
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST(StorePageTest, TheStorePageComesFromTheBundleIdElseAWebStoreLink) {
    const struct {
        const char* bundle;
        const char* storeLink;
        const char* page;
    } cases[] = {
        {"com.frostfire.game", "",
         "https://play.google.com/store/apps/details?id=com.frostfire.game"},
        {"com.x&referrer=evil #1", "",
         "https://play.google.com/store/apps/details?id=com.x%26referrer%3Devil%20%231"},
        {"", "https://store.example/frostfire", "https://store.example/frostfire"},
        {"", "HTTP://store.example/x", "HTTP://store.example/x"},
        {"", "market://details?id=com.frostfire.game", ""},
        {"", "javascript:alert(1)", ""},
        {"", "Frostfire Studio", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        ApiInfor info;
        info.BundleId = c.bundle;
        info.StoreLink = c.storeLink;
        EXPECT_EQ(checkVersionGame::StorePage(info), c.page) << c.bundle << " " << c.storeLink;
    }
}

}  // namespace
