#include "game/level/LevelScene.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/content/PropertySet.h"
#include "engine/content/TiledMap.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterController.h"
#include "game/core/SceneMgr.h"
#include "game/elements/CameraController.h"
#include "game/elements/DoorController.h"
#include "game/elements/LevelTheme.h"
#include "game/home/MainMenuManager.h"
#include "game/home/ToastMgr.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/LevelHud.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelMarkers.h"
#include "game/level/LevelOverview.h"
#include "game/level/WorldBackdrop.h"

namespace game {
namespace {

// Reads the map properties the level scene knows; other map properties are the map's own
// business and are left alone. A known property of the wrong type or out of range is a
// warning and keeps its default.
LevelMapSettings ReadSettings(const engine::TiledMap& map, const std::string& source) {
    LevelMapSettings s;
    const engine::PropertySet& props = map.properties;
    if (props.Find("levelTheme")) {
        const int* theme = props.Get<int>("levelTheme");
        if (theme && *theme >= 0 && *theme < game::kLevelThemeCount)
            s.levelTheme = *theme;
        else
            engine::Log::Warningf(
                "{}: map property levelTheme must be an int from 0 to {}; "
                "the level uses theme 0",
                source, game::kLevelThemeCount - 1);
    }
    auto readBool = [&](const char* name, bool& out) {
        if (!props.Find(name)) return;
        if (const bool* v = props.Get<bool>(name))
            out = *v;
        else
            engine::Log::Warningf("{}: map property {} must be a bool; the level uses {}", source,
                                  name, out ? "true" : "false");
    };
    readBool("fire", s.fire);
    readBool("tutorial", s.tutorial);
    return s;
}

// Once the home scene is up, its toast manager shows the text.
void ToastAtHome(engine::World& world, std::string text) {
    auto id = std::make_shared<int>(0);
    *id = world.AddSceneLoadedListener([&world, id, text = std::move(text)](int buildIndex) {
        if (buildIndex != 1) return;
        world.RemoveSceneLoadedListener(*id);
        if (game::ToastMgr::HasLiveInstance() || world.FindObjectOfType<game::ToastMgr>())
            game::ToastMgr::Instance().Show(text);
        else
            engine::Log::Warningf("the home scene has no toast manager to show \"{}\"", text);
    });
}

// No level was played: home is a plain arrival, with nothing won, lost or paid (the level
// before, if any, had its result shown already).
void GoHome(engine::World& world) {
    game::MainMenuManager::ClearRunOutcome();
    game::SceneMgr::LoadScene(1, "HomePage");
    ToastAtHome(world, kComingSoonToast);
}

// A point behind and above the character that its pet follows.
void AddPetAnchor(engine::World& world, engine::GameObject* character) {
    if (!character) return;
    game::CharacterController* c = game::CharacterController::Of(*character);
    if (!c || c->posPet) return;
    engine::GameObject& anchor = world.CreateObject("PetAnchor", &character->transform());
    anchor.transform().SetLocalPosition({-0.7f, 1.1f});
    c->posPet = &anchor;
}

// The map's canvas in world units (its top-left corner is the world origin, the level lies
// below the x axis), reaching kControlsMargin below the map so that the camera can keep a
// character on the floor above the on-screen controls; nothing when the map gives it no size.
std::optional<LevelExtent> CanvasOf(const engine::TiledMap& map) {
    const float ppu = map.pixelsPerUnit > 0.0f ? map.pixelsPerUnit : 1.0f;
    const float width = static_cast<float>(map.width) * static_cast<float>(map.tileWidth) / ppu;
    const float height = static_cast<float>(map.height) * static_cast<float>(map.tileHeight) / ppu;
    if (!(width > 0.0f && height > 0.0f)) return std::nullopt;
    return LevelExtent{0.0f, width, -height - kControlsMargin, 0.0f};
}

// The level camera's overview (game::CameraController on the "Main Camera"): bounded by the
// map's canvas, zoomed out to as much of the level as the view shows without passing its
// edges, panned with the HUD's camera joystick.
void AddOverviewCamera(const LevelLoadResult& loaded, const std::optional<LevelExtent>& extent,
                       const std::string& source, LevelOverview* overview) {
    engine::GameObject* cameraObject = loaded.camera.get();
    auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (!camera) return;  // the loader said why
    auto* follow = cameraObject->GetComponent<engine::FollowCamera>();
    auto& controller = cameraObject->AddComponent<game::CameraController>();
    controller.camera = camera;
    controller.follow = follow;
    controller.isIncrease = false;  // the level starts in the normal view
    if (extent) {
        if (follow) follow->SetBoundaries(extent->left, extent->right, extent->bottom, extent->top);
        controller.amountOfChangeCameraSize =
            OverviewCameraSize(*extent, camera->size, camera->aspect());
    } else {
        engine::Log::Warningf(
            "{}: the map has no size (width x height tiles): the level camera has no "
            "boundaries",
            source);
        controller.amountOfChangeCameraSize = camera->size * kOverviewMaxZoom;
    }
    if (overview) {
        controller.singleJoystick = overview->joystick;
        overview->camera = &controller;
    }
}

engine::GameObject* ObjectOf(const engine::Ref<engine::RectTransform>& rect) {
    engine::RectTransform* r = rect.get();
    return r ? &r->gameObject() : nullptr;
}

}  // namespace

float OverviewCameraSize(const LevelExtent& extent, float normalSize, float aspect) {
    const float halfHeight = (extent.top - extent.bottom) * 0.5f;
    const float halfWidth = (extent.right - extent.left) * 0.5f;
    const float fits = std::min(halfHeight, aspect > 0.0f ? halfWidth / aspect : halfHeight);
    return std::clamp(fits, normalSize, normalSize * kOverviewMaxZoom);
}

std::string LevelMapName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level_%03d", level);
    return name;
}

std::optional<std::filesystem::path> FindLevelMap(int level) {
    if (level < 1) return std::nullopt;
    if (engine::Content::root().empty()) return std::nullopt;
    std::optional<std::filesystem::path> path = engine::Content::Path(LevelMapName(level) + ".tmj");
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    return path;
}

void BuildLevelScene(engine::World& world, int level) {
    std::optional<std::filesystem::path> map = FindLevelMap(level);
    if (!map) {
        engine::Log::Infof("level {} has no map ({}.tmj): back to the home screen", level,
                           LevelMapName(level));
        GoHome(world);
        return;
    }
    BuildLevelSceneFromFile(world, level, *map);
}

bool BuildLevelSceneFromFile(engine::World& world, int level, const std::filesystem::path& map) {
    const std::string source = map.string();
    engine::MapReport parseReport;
    std::optional<engine::TiledMap> parsed = engine::TiledMap::Load(map, parseReport, source);
    LevelMapSettings settings;
    if (parsed) settings = ReadSettings(*parsed, source);

    // One batch: every object of the level exists before the first Awake, and the level run
    // (created right after the map's objects) is set up before any Start uses it.
    world.BeginBuild();
    LevelLoadResult loaded = LoadLevel(world, map, source);
    if (!loaded.ok()) {
        world.EndBuild();
        engine::Log::Errorf("level {}: the map {} has {} error(s); back to the home screen", level,
                            source, loaded.errors.size());
        GoHome(world);
        return false;
    }

    engine::GameObject& managerObject = world.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<game::GameManager>();
    gm.fire = settings.fire;
    gm.levelTheme = settings.levelTheme;

    for (game::DoorController* door : world.FindObjectsOfType<game::DoorController>())
        door->SetSpriteForPartDoor(settings.levelTheme);
    DressWorld(world, settings.levelTheme);

    AddPetAnchor(world, loaded.fire.get());
    AddPetAnchor(world, loaded.ice.get());
    AddCharacterMarkers(loaded.fire.get(), true);
    AddCharacterMarkers(loaded.ice.get(), false);

    engine::GameObject& hudRoot =
        BuildLevelHud(world, {.level = level, .firstLevelTutorial = settings.tutorial});
    AddOverviewCamera(loaded, parsed ? CanvasOf(*parsed) : std::nullopt, source,
                      hudRoot.GetComponent<LevelOverview>());
    if (game::GamePlayCanvasController* hud =
            world.FindObjectOfType<game::GamePlayCanvasController>()) {
        gm.keyFire = ObjectOf(hud->keyFireRect);
        gm.keyIce = ObjectOf(hud->keyIceRect);
    }
    for (const char* name : {"LeftButton", "RightButton"})
        if (engine::GameObject* button = world.Find(name))
            if (auto* picture = button->GetComponent<engine::Graphic>())
                gm.moveButtons.push_back(picture);
    world.EndBuild();
    return true;
}

}  // namespace game
