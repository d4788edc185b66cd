#include "app/GameScenes.h"

#include <optional>

#include "app/AdPreviewScene.h"
#include "app/GalleryScene.h"
#include "app/HomeScene.h"
#include "app/LevelScene.h"
#include "app/RenderTestScene.h"
#include "app/SplashScene.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/RemoteConfigDocument.h"
#include "game/ads/MoregameManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSoundBank.h"
#include "game/core/API.h"
#include "game/core/SceneMgr.h"
#include "game/core/TransitionFX.h"
#include "game/home/UIManager.h"
#include "game/localisation/Languagemanager.h"
#include "game/localisation/MobileNotificationManager.h"

namespace app {
namespace {

template <class Record>
bool TakeDefault(const engine::RemoteConfig::Values& values, const std::string& key,
                 const std::string& source, Record& record) {
    auto it = values.find(key);
    if (it == values.end()) {
        engine::Log::Errorf("{}: no default record \"{}\"; the built-in one is kept", source, key);
        return false;
    }
    std::string error;
    auto parsed = Record::FromJson(game::API::CorrectString(it->second), &error);
    if (!parsed) {
        engine::Log::Errorf(
            "{}: default record \"{}\" is unreadable ({}); the built-in one is kept", source, key,
            error);
        return false;
    }
    record = std::move(*parsed);
    return true;
}

}  // namespace

std::string LevelSceneName(int level) {
    return "Level" + std::to_string(level);
}

int ApplyDefaultRecords(game::API& api, const engine::RemoteConfig::Values& values,
                        const std::string& source) {
    int taken = 0;
    taken += TakeDefault(values, api.AppRecordKey(), source, api.AndroidApiInfor);
    taken += TakeDefault(values, "game_remote", source, api.gameRemoteDF);
    taken += TakeDefault(values, "level_remote", source, api.levelRemoteDF);
    taken += TakeDefault(values, "new_shop_remote", source, api.skinShopRemoteDF);
    taken += TakeDefault(values, "Using_Banner_Android", source, api.bannerConfigDF);
    return taken;
}

game::API& BuildServiceFacade(engine::World& world) {
    if (game::API* kept = world.FindObjectOfType<game::API>()) return *kept;
    // Built in one batch so that the facade's records are the scene's before it wakes.
    world.BeginBuild();
    engine::GameObject& object = world.CreateObject("API");
    world.DontDestroyOnLoad(object);
    game::API& api = object.AddComponent<game::API>();
    api.Prefix = kRemotePrefix;
    const auto file = engine::Content::Find("remote_defaults", ".json");
    // A missing or broken file has its error line from the loader; the built-in records stay.
    if (auto values = engine::RemoteConfigDocument::LoadBundledDefaults())
        ApplyDefaultRecords(api, *values, file ? file->string() : "remote_defaults.json");
    world.EndBuild();
    return api;
}

void BuildPersistentObjects(engine::World& world) {
    // Built once by the start-up scene; they survive every later load.
    if (!world.FindObjectOfType<game::TransitionFX>())
        world.CreateObject("TransitionFX").AddComponent<game::TransitionFX>();
    game::GameSoundBank::Spawn(world);
    if (!world.FindObjectOfType<game::Languagemanager>()) {
        engine::GameObject& language = world.CreateObject("Languagemanager");
        world.DontDestroyOnLoad(language);
        language.AddComponent<game::Languagemanager>();
    }
    engine::Translator::Use([](std::string_view text) { return game::Languagemanager::Get(text); });
    BuildServiceFacade(world);
    // The more-games manager adds its default list before the facade gathers the defaults.
    if (!game::MoregameManager::instance())
        world.CreateObject("MoregameManager").AddComponent<game::MoregameManager>();
    if (!world.FindObjectOfType<game::MobileNotificationManager>()) {
        engine::GameObject& reminders = world.CreateObject("MobileNotificationManager");
        world.DontDestroyOnLoad(reminders);
        reminders.AddComponent<game::MobileNotificationManager>();
    }
    game::UIManager::playSound = [](std::string_view sound) {
        game::AudioManager::Instance().Shot(sound);
    };
    game::UIManager::openUrl = [](const std::string& url) {
        return engine::LinkOpener::OpenLink(url);
    };
    game::SceneMgr::SetBannerHider([] {
        if (game::API::HasLiveInstance()) game::API::Instance().HideBanner();
    });
}

void RegisterGameScenes(engine::SceneTable& table) {
    table.Add(kStartUpScene, "StartUp", [](engine::World& world) {
        BuildPersistentObjects(world);
        BuildSplashScene(world);
    });
    table.Add(kHomeScene, "Home", BuildHomeScene);
    for (int level = 1; level <= kMaxLevel; level++)
        table.Add(LevelBuildIndex(level), LevelSceneName(level),
                  [level](engine::World& world) { BuildLevelScene(world, level); });
    table.Add(kArenaScene, kArenaSceneName, [](engine::World&) {});
    table.Add(kGalleryScene, kGallerySceneName, BuildGalleryScene);
    table.Add(kRenderTestScene, kRenderTestSceneName, BuildRenderTestScene);
    AdPreviewScene::Register(table);
}

}  // namespace app
