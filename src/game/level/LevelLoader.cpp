/*
 * Builds the map's objects through one shared prefab registry, picks out the two characters by
 * tag, then adds the managers and the camera around them. The map has to come first, because the
 * checkpoints and the camera take their positions from the characters it built. A failed load
 * returns before those additions, leaving the result's object references empty.
 */
#include "game/level/LevelLoader.h"

#include "engine/base/Log.h"
#include "engine/content/MapReport.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/characters/LevelManager.h"
#include "game/level/GamePrefabs.h"
#include "game/level/PoolingManager.h"
#include "game/skins/MixSkinManager.h"

namespace game {
namespace {

// Filled on the first call and reused by later loads, so the prefabs are registered once.
const engine::PrefabRegistry& GamePrefabs() {
    static const engine::PrefabRegistry registry = [] {
        engine::PrefabRegistry r;
        RegisterGamePrefabs(r);
        return r;
    }();
    return registry;
}

// A marker where the character stands now: its first checkpoint.
engine::GameObject* StartMarker(engine::World& world, engine::GameObject* character,
                                const char* name) {
    // A map may lack this character; its checkpoint then stays empty. The marker has no parent, so
    // it keeps the start position when the character moves away.
    if (!character) return nullptr;
    engine::GameObject& marker = world.CreateObject(name);
    marker.transform().SetPosition(character->transform().position());
    return &marker;
}

}  // namespace

LevelLoadResult LoadLevel(engine::World& world, const std::filesystem::path& mapPath,
                          std::string source) {
    LevelLoadResult result;
    engine::MapReport report;
    std::optional<engine::BuiltLevel> built =
        GamePrefabs().LoadFile(world, mapPath, report, nullptr, std::move(source));
    // Copied before the error check, so a failed load hands back its warnings too.
    result.warnings = report.warnings();
    if (!built || !report.ok()) {
        result.errors = report.ErrorLines();
        // ok() only tests whether errors is empty, so a failure without error lines must add one
        // or it would pass for a loaded level.
        if (result.errors.empty()) result.errors.push_back(mapPath.string() + ": not loaded");
        report.Log();
        return result;
    }
    result.level = std::move(*built);
    // The first object with each tag wins; later ones with the same tag are ignored.
    for (const auto& o : result.level.objects) {
        if (!o) continue;
        if (!result.fire && o->tag() == "Player") result.fire = o;
        if (!result.ice && o->tag() == "PlayerIce") result.ice = o;
    }

    engine::GameObject& levels = world.CreateObject("LevelManager");
    auto& store = levels.AddComponent<game::LevelManager>();
    store.checkPointFire = StartMarker(world, result.fire.get(), "FireStart");
    store.checkPointWater = StartMarker(world, result.ice.get(), "IceStart");
    result.levelManager = &levels;

    engine::GameObject& pooling = world.CreateObject("PoolingManager");
    pooling.AddComponent<game::PoolingManager>().UseDefaultEffects();
    result.pooling = &pooling;

    // The characters' animation drivers dress them through the skin manager.
    world.CreateObject("MixSkinManager").AddComponent<game::MixSkinManager>();

    engine::GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.size = kCameraSize;
    camera.backgroundColor = engine::Color::Hex("#2b2f3a");
    auto& follow = cam.AddComponent<engine::FollowCamera>();
    follow.offset = {0.0f, 1.0f};
    if (result.fire) {
        // Starts the camera where following would put it: a character at (2, -5) gives (2, -4).
        cam.transform().SetPosition(result.fire->transform().position() + follow.offset);
        follow.AddTarget(*result.fire);
    } else {
        // Logged only and not added to errors, so the level still counts as loaded.
        engine::Log::Errorf("{}: the level has no FireCharacter; the camera follows nothing",
                            mapPath.string());
    }
    result.camera = &cam;
    return result;
}

}  // namespace game
