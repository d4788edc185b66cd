#pragma once
// One session of the game run headless through its scene table, as `frostfire --headless` runs
// it: the desktop services (every ad plays to its end), the UI at 1920 x 1080, the keyboard with
// the player's bindings from the profile, links recorded instead of opened. The profile and the
// analytics sink are the caller's, so that several sessions (the game quit and started again)
// can share them; the session binds them with the rest of a run (GameRunBindings) for as long as
// it lives.
//
// A player's input goes in as a player's would: keys as SDL key events through the keyboard
// source, pointers through the UI (Tap, or PointerDown ... PointerUp on a control).
#include <SDL_events.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DesktopServices.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyboardSource.h"
#include "engine/platform/EventPump.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/services/CurlPictureDownloader.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/PictureDownloader.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/MapController.h"
#include "support/GameRunBindings.h"
#include "support/SceneQueries.h"

namespace testing_support {

class HeadlessSession {
public:
    // `seed` seeds the game's own random numbers.
    HeadlessSession(engine::PrefStore& profile, engine::AnalyticsSink& analytics,
                    const std::filesystem::path& dataDir, std::uint64_t seed = 1)
        : bindings_(profile, &analytics, seed) {
        // A session is a start of the game: the map's own statics start as a process has them.
        game::MapController::currentLevel = 1;
        game::MapController::topPassedLevel = 30;
        std::string error;
        services = app::DesktopServices::Create(world, app::Options{}, false, dataDir, &error);
        if (!services) ADD_FAILURE() << error;
        engine::LinkOpener::Use(&links);
        keyBindings.Load();
        world.input().AddSource(&keyboard);
        app::RegisterGameScenes(world.scenes());
        loadListener_ = world.AddSceneLoadedListener([this](int index) { loads.push_back(index); });
    }
    ~HeadlessSession() {
        world.RemoveSceneLoadedListener(loadListener_);
        world.input().RemoveSource(&keyboard);
    }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // One frame of 1/60 s, after the workers (AwaitWorkers).
    void Frame() {
        AwaitWorkers();
        world.Frame(1.0 / 60.0);
    }
    // Before a frame: the workers' results come in on the frame they are due, however fast the
    // threads.
    void AwaitWorkers() {
        if (services) services->WaitForRemoteConfig();
        if (auto* pictures =
                dynamic_cast<engine::CurlPictureDownloader*>(engine::PictureDownloader::Bound()))
            pictures->WaitForWorker(2.0);
    }

    // A key going down or up, as the window's event pump hands it on.
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        keyboard.HandleEvent(e);
    }

    // Whether a pointer at the object's centre reaches it (or a part of it), uncovered.
    bool Reachable(const engine::GameObject& o) const {
        return testing_support::ReachableByPointer(ui, o);
    }
    // Every widget a pointer can press now (buttons, toggles, sliders, the on-screen controls),
    // in the world's order.
    std::vector<engine::GameObject*> Pressable() const {
        std::vector<engine::GameObject*> out;
        for (const auto& o : world.objects()) {
            const auto* s = o->GetComponent<engine::Selectable>();
            if (s && s->IsInteractable() && Reachable(*o)) out.push_back(o.get());
        }
        return out;
    }
    static glm::vec2 Centre(const engine::GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->screenRect().center();
    }

    // The program was asked to end (the home's quit question answered Yes).
    static bool QuitRequested() { return engine::EventPump::Main().quitRequested(); }

private:
    GameRunBindings bindings_;

public:
    engine::RecordingLinkOpener links;
    engine::World world;
    std::unique_ptr<app::DesktopServices> services;
    engine::NullBackend backend;
    engine::RenderSystem renderer{world, backend};
    engine::UiSystem ui{world};
    engine::InputBindings keyBindings;
    engine::KeyboardSource keyboard{keyBindings};
    std::vector<int> loads;  // every scene loaded, in order

private:
    int loadListener_ = 0;
};

}  // namespace testing_support
