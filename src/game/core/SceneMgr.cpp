#include "game/core/SceneMgr.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/EventDispatcher.h"
#include "game/core/TransitionFX.h"

namespace game {
namespace {

std::function<void()>& BannerHider() {
    static std::function<void()> hider;
    return hider;
}

}  // namespace

void SceneMgr::SetBannerHider(std::function<void()> hider) {
    BannerHider() = std::move(hider);
}

void SceneMgr::LoadScene(int sceneIndex, std::string page) {
    (void)page;  // the home screen chooses its page itself
    if (!engine::World::Current().scenes().Find(sceneIndex)) {
        engine::Log::Errorf(
            "SceneMgr.LoadScene: there is no scene with build index {} in the scene table; "
            "nothing is loaded",
            sceneIndex);
        return;
    }
    Route(sceneIndex, {});
}

void SceneMgr::LoadSceneWithName(std::string name) {
    if (!engine::World::Current().scenes().Find(name)) {
        engine::Log::Errorf(
            "SceneMgr.LoadSceneWithName: there is no scene named '{}' in the scene table; "
            "nothing is loaded",
            name);
        return;
    }
    Route(-1, name);
}

void SceneMgr::Route(int sceneIndex, const std::string& name) {
    isLoading = true;
    TransitionFX::Instance().StartFade([sceneIndex, name] {
        EventDispatcher::ClearAllListener();
        if (BannerHider()) BannerHider()();
        engine::World& world = engine::World::Current();
        bool requested = sceneIndex >= 0 ? world.LoadScene(sceneIndex) : world.LoadScene(name);
        isLoading = false;
        // The table lost the scene meanwhile (the engine wrote the error line): do not leave
        // the screen covered over a scene that stays.
        if (!requested) TransitionFX::Instance().EndFade();
    });
}

}  // namespace game
