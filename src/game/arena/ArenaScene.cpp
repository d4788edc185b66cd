/*
 * Builds a placeholder screen with a title, a line of text and one way out. The button and the
 * back key both call LeaveArenaForHome, so they cannot drift apart. That function refuses to start
 * while a scene load is running, and otherwise marks the home as current and asks SceneMgr for the
 * home scene.
 */
#include "game/arena/ArenaScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneMgr.h"
#include "game/home/BackKeyController.h"
#include "game/home/MainMenuManager.h"
#include "game/ui/Theme.h"
#include "game/ui/Widgets.h"

namespace game {

void LeaveArenaForHome() {
    if (SceneMgr::isLoading) return;  // a second press while the fade runs starts nothing
    MainMenuManager::isHome = true;
    SceneMgr::LoadScene(kHomeScene, std::string(MainMenuManager::kHomePage));
}

void BuildArenaScene(engine::World& world) {
    using ui::kCentre;
    using ui::kTheme;
    world.BeginBuild();
    engine::GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().backgroundColor = kTheme.sky;

    engine::Canvas& canvas = engine::UiFactory::CreateCanvas(world, "ArenaCanvas");
    engine::Transform& root = canvas.transform();
    // Runs twice, shadow first: the shadow label sits at (6, 193) and the title at (0, 200),
    // otherwise with the same text and size. Creating the title second makes it the later child of
    // the canvas root.
    for (int shadow = 1; shadow >= 0; shadow--)
        ui::Label(root, shadow ? "ArenaTitleShadow" : "ArenaTitle", kCentre,
                  {shadow ? 6.0f : 0.0f, 200.0f - (shadow ? 7.0f : 0.0f)}, {1400.0f, 150.0f},
                  ui::Tr("Stick Clash"), kTheme.headlineSize, shadow ? kTheme.shadow : kTheme.fire);
    ui::Label(root, "ArenaText", kCentre, {0.0f, 20.0f}, {1400.0f, 120.0f},
              ui::Tr("The arena is on its way. Come back soon!"), kTheme.bodySize, kTheme.inkDim);
    engine::Button& home = ui::MakeButton(root, "ArenaHomeButton", kCentre, {0.0f, -180.0f},
                                          {360.0f, 130.0f}, ui::Tr("Home"), kTheme.steel);
    home.onClick.AddListener([] { LeaveArenaForHome(); });
    root.gameObject().AddComponent<BackKeyController>().onDefault = [] { LeaveArenaForHome(); };
    world.EndBuild();
}

}  // namespace game
