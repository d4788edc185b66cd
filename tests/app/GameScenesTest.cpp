// The game's scene table routed through SceneMgr: indices, names and what survives a load.
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameScenes.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"
#include "game/core/API.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneMgr.h"
#include "game/core/ServiceFacade.h"
#include "game/core/TransitionFX.h"
#include "support/TempDir.h"

namespace {

// The transition object is held through one reference across four loads, so a load that destroyed
// it would show at the end as an empty reference.
TEST(GameScenesTest, ScenesLoadByIndexAndNameAndTheTransitionSurvives) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);  // the level scenes read their maps
    engine::LogCapture logs;
    engine::World world;
    engine::HeadlessRunner run(world);
    app::RegisterGameScenes(world.scenes());
    ASSERT_TRUE(world.LoadSceneNow(game::kStartUpScene));
    engine::Ref<game::TransitionFX> fx(world.FindObjectOfType<game::TransitionFX>());
    ASSERT_TRUE(fx);

    struct Case {
        int index;
        const char* name;
    };
    for (Case c : {Case{game::kHomeScene, "Home"}, Case{game::LevelBuildIndex(1), "Level1"},
                   Case{game::LevelBuildIndex(3), "Level3"},
                   Case{game::kArenaScene, "StickClashModeScene"}}) {
        // The arena is asked for by name and the others by build index, so both routes through
        // SceneMgr are taken.
        if (c.index == game::kArenaScene)
            game::SceneMgr::LoadSceneWithName(c.name);
        else
            game::SceneMgr::LoadScene(c.index, "");
        // The flag must be up as soon as the load is asked for, before a frame has run; the scene
        // itself changes during the steps that follow.
        EXPECT_TRUE(game::SceneMgr::isLoading);
        ASSERT_TRUE(run.StepUntil([&] { return world.activeSceneIndex() == c.index; }, 120))
            << c.name;
        EXPECT_EQ(world.activeSceneName(), c.name);
        EXPECT_FALSE(game::SceneMgr::isLoading);
        // The scene becomes active while the transition may still cover it, so the idle state is
        // only expected after these further frames.
        run.Step(60);  // the mask lifts again
        EXPECT_EQ(fx->state(), game::TransitionFX::kIdle);
    }
    EXPECT_TRUE(fx) << "the transition lives across every load";
    EXPECT_FALSE(logs.AnyContaining("is nothing"));
    // Levels are offset by one in the scene table: level 1 sits at build index 2.
    EXPECT_EQ(game::LevelBuildIndex(1), 2);
}

// A content folder of its own holding remote_defaults.json; the source tree's folder again after.
class StartUpContent {
public:
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the content root points at its folder.
    explicit StartUpContent(const std::string& defaults) {
        std::ofstream(dir / "remote_defaults.json") << defaults;
        engine::Content::SetRoot(dir.path());
    }
    // The content root is shared by the whole process. It is put back here, before the member
    // folder is destroyed, so later tests do not read from this one.
    ~StartUpContent() { engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR); }
    std::string file() const { return (dir / "remote_defaults.json").string(); }
    testing_support::TempDir dir;
};

TEST(GameScenesTest, TheStartUpSceneMakesTheFacadeWithTheBundledDefaultRecords) {
    // A record may be a JSON object or a string holding JSON: "game_remote" is the string form and
    // must still give MagnetTime 45.
    StartUpContent content(R"({
        "frostfire_apiInfor_android": {"versionCode": 77, "TimeLoading": 1.5},
        "game_remote": "{\"MagnetTime\": 45}",
        "level_remote": {"MergeLevelMax": 3},
        "new_shop_remote": {"isUseLevelShop": false},
        "Using_Banner_Android": {"useBanner": true, "inUIBanner": true}
    })");
    engine::LogCapture logs;
    engine::World world;
    engine::HeadlessRunner run(world);
    app::RegisterGameScenes(world.scenes());
    ASSERT_TRUE(world.LoadSceneNow(game::kStartUpScene));
    // Asserted before Instance() is first called, so the facade is shown to come from the scene
    // load.
    ASSERT_TRUE(game::API::HasLiveInstance());
    engine::Ref<game::API> api(&game::API::Instance());
    EXPECT_EQ(api->Prefix, "frostfire_");
    EXPECT_EQ(api->AppRecordKey(), "frostfire_apiInfor_android");
    EXPECT_EQ(api->AndroidApiInfor.versionCode, 77);
    EXPECT_FLOAT_EQ(api->AndroidApiInfor.TimeLoading, 1.5f);
    EXPECT_FLOAT_EQ(api->gameRemoteDF.MagnetTime, 45);
    EXPECT_EQ(api->levelRemoteDF.MergeLevelMax, 3);
    EXPECT_FALSE(api->skinShopRemoteDF.isUseLevelShop);
    EXPECT_TRUE(api->bannerConfigDF.useBanner && api->bannerConfigDF.inUIBanner);
    // The live records start as the scene's.
    EXPECT_EQ(api->ApiInfor_.versionCode, 77);
    EXPECT_EQ(api->levelRemote.MergeLevelMax, 3);
    // All five records are present and readable, so nothing may be logged about the file.
    EXPECT_FALSE(logs.AnyContaining("remote_defaults"));
    game::SceneMgr::LoadScene(game::kHomeScene, "");
    ASSERT_TRUE(run.StepUntil([&] { return world.activeSceneIndex() == game::kHomeScene; }, 120));
    EXPECT_TRUE(api) << "the facade survives scene loads";
    // Loading home must not add a second facade beside the surviving one.
    EXPECT_EQ(world.FindObjectsOfType<game::API>().size(), 1u);
}

TEST(GameScenesTest, ABrokenDefaultsFileKeepsTheBuiltInRecordsWithAnErrorNamingIt) {
    // The outer object is never closed, so the whole text fails to parse and its MagnetTime of 45
    // must not be picked up: the built-in 90 stays.
    StartUpContent content("{\"game_remote\": {\"MagnetTime\": 45},");
    engine::LogCapture logs;
    engine::World world;
    app::RegisterGameScenes(world.scenes());
    ASSERT_TRUE(world.LoadSceneNow(game::kStartUpScene));
    game::API& api = game::API::Instance();
    EXPECT_FLOAT_EQ(api.gameRemoteDF.MagnetTime, 90);
    // Comparing the JSON of both records checks every member ToJson writes at once.
    EXPECT_EQ(api.AndroidApiInfor.ToJson(), game::ApiInfor().ToJson());
    // Only the error level and the file's full path are required; the rest of the wording is left
    // open.
    bool named = false;
    for (const auto& line : logs.lines())
        named |= line.level == engine::LogLevel::Error &&
                 line.text.find(content.file()) != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(GameScenesTest, ABrokenDefaultRecordKeepsTheBuiltInOneAndNamesFileAndKey) {
    engine::LogCapture logs;
    engine::World world;
    // The facade is built by hand, without the start-up scene, so the records can be handed
    // straight to ApplyDefaultRecords.
    world.BeginBuild();
    auto& api = world.CreateObject("API").AddComponent<game::API>();
    api.Prefix = "frostfire_";
    world.EndBuild();
    // Two records are good, one has a member of the wrong type, one is cut short, and
    // "Using_Banner_Android" is left out.
    const engine::RemoteConfig::Values values{
        {"frostfire_apiInfor_android", "{\"versionCode\": 4}"},
        {"game_remote", "{\"MagnetTime\": \"90\"}"},
        {"level_remote", "{\"MergeLevelMax\""},
        {"new_shop_remote", "{\"isUseLevelShop\": false}"},
    };
    // The result counts the records applied: the app record and the shop record make 2, while the
    // unreadable and absent ones add nothing.
    EXPECT_EQ(game::ApplyDefaultRecords(api, values, "content/remote_defaults.json"), 2);
    EXPECT_EQ(api.AndroidApiInfor.versionCode, 4);
    EXPECT_FALSE(api.skinShopRemoteDF.isUseLevelShop);
    // The refused string also reads 90, the same as the built-in number, so the count above and
    // the error below are what show the refusal.
    EXPECT_FLOAT_EQ(api.gameRemoteDF.MagnetTime, 90);
    EXPECT_EQ(api.levelRemoteDF.MergeLevelMax, 0);
    EXPECT_TRUE(logs.Has(engine::LogLevel::Error,
                         "content/remote_defaults.json: default record \"game_remote\" is "
                         "unreadable (member \"MagnetTime\" is not a number); the built-in one "
                         "is kept"));
    // The match stops after "valid JSON", leaving any parser detail that follows open.
    EXPECT_TRUE(logs.AnyContaining(
        "content/remote_defaults.json: default record \"level_remote\" is unreadable (not "
        "valid JSON"));
    EXPECT_TRUE(logs.Has(engine::LogLevel::Error,
                         "content/remote_defaults.json: no default record "
                         "\"Using_Banner_Android\"; the built-in one is kept"));
}

}  // namespace
