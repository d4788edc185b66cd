/*
 * Creates the objects that outlive scene loads, binds the static hooks that lead to them, and then
 * builds the splash. BuildPersistentObjects can run again: the objects it creates directly are
 * looked up first, and the hooks are simply bound anew.
 */
#include "game/home/StartUpScene.h"

#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "engine/services/LinkOpener.h"
#include "game/ads/MoregameManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSoundBank.h"
#include "game/core/API.h"
#include "game/core/SceneMgr.h"
#include "game/core/ServiceFacade.h"
#include "game/core/TransitionFX.h"
#include "game/home/SplashScene.h"
#include "game/home/UIManager.h"
#include "game/localisation/Languagemanager.h"
#include "game/localisation/MobileNotificationManager.h"

namespace game {

void BuildPersistentObjects(engine::World& world) {
    // Built once by the start-up scene; they survive every later load.
    if (!world.FindObjectOfType<TransitionFX>())
        world.CreateObject("TransitionFX").AddComponent<TransitionFX>();
    GameSoundBank::Spawn(world);
    // The lookup keeps a second call from adding a second language object.
    if (!world.FindObjectOfType<Languagemanager>()) {
        engine::GameObject& language = world.CreateObject("Languagemanager");
        world.DontDestroyOnLoad(language);
        language.AddComponent<Languagemanager>();
    }
    // Goes through a static function, so the hook holds no pointer to the object made above.
    engine::Translator::Use([](std::string_view text) { return Languagemanager::Get(text); });
    BuildServiceFacade(world);
    // The more-games manager adds its default list before the facade gathers the defaults.
    if (!MoregameManager::instance())
        world.CreateObject("MoregameManager").AddComponent<MoregameManager>();
    if (!world.FindObjectOfType<MobileNotificationManager>()) {
        engine::GameObject& reminders = world.CreateObject("MobileNotificationManager");
        world.DontDestroyOnLoad(reminders);
        reminders.AddComponent<MobileNotificationManager>();
    }
    // These hooks are static, so the page manager of every scene shares them. The sound hook looks
    // up AudioManager at each call and keeps no reference.
    UIManager::playSound = [](std::string_view sound) { AudioManager::Instance().Shot(sound); };
    UIManager::openUrl = [](const std::string& url) { return engine::LinkOpener::OpenLink(url); };
    // Checks for a live API before asking for its instance, so the hider does nothing when there
    // is none.
    SceneMgr::SetBannerHider([] {
        if (API::HasLiveInstance()) API::Instance().HideBanner();
    });
}

void BuildStartUpScene(engine::World& world) {
    BuildPersistentObjects(world);
    BuildSplashScene(world);
}

}  // namespace game
