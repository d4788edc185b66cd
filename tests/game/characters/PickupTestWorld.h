#pragma once
// A world for the pickup tests: the facade on the scripted ad network, a readable toast, the
// sound bank, recorded analytics, and pickups built from a small map through the game's pickup
// prefabs. Characters are plain bodies tagged "Player" / "PlayerIce" that the tests move.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSoundBank.h"
#include "game/characters/CharacterController.h"
#include "game/characters/PickupPrefabs.h"
#include "game/core/ApiTestWorld.h"
#include "game/level/LevelState.h"

namespace pickup_test {

// One object of a test map: its type, its world point and its properties as Tiled JSON.
struct MapObject {
    MapObject(std::string t, glm::vec2 p, std::string props = {}, glm::vec2 s = {0.0f, 0.0f})
        : type(std::move(t)), at(p), properties(std::move(props)), size(s) {}
    std::string type;
    glm::vec2 at{0.0f, 0.0f};
    std::string properties;      // e.g. R"({"name":"isAds","type":"bool","value":true})"
    glm::vec2 size{0.0f, 0.0f};  // a rectangle when set, else a point
};

// Builds the objects as a level load does (one batch); fails the test on a map error.
inline std::vector<engine::GameObject*> BuildMap(engine::World& world,
                                                 const engine::PrefabRegistry& prefabs,
                                                 const std::vector<MapObject>& objects) {
    std::ostringstream json;
    json << R"({"type":"map","orientation":"orthogonal","width":40,"height":20,)"
         << R"("tilewidth":32,"tileheight":32,"infinite":false,"tilesets":[],)"
         << R"("layers":[{"id":1,"name":"Pickups","type":"objectgroup","visible":true,)"
         << R"("opacity":1,"x":0,"y":0,"objects":[)";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const MapObject& o = objects[i];
        const bool rect = o.size.x > 0.0f;
        const float w = o.size.x * 32.0f, h = o.size.y * 32.0f;
        // Tiled: pixels, y down; a rectangle's x, y is its top-left corner.
        const float x = o.at.x * 32.0f - (rect ? w * 0.5f : 0.0f);
        const float y = -o.at.y * 32.0f - (rect ? h * 0.5f : 0.0f);
        json << (i ? "," : "") << R"({"id":)" << i + 1 << R"(,"name":"",)"
             << R"("type":")" << o.type << R"(","x":)" << x << R"(,"y":)" << y << R"(,"width":)"
             << w << R"(,"height":)" << h << R"(,"rotation":0,"visible":true)"
             << (rect ? "" : R"(,"point":true)");
        if (!o.properties.empty()) json << R"(,"properties":[)" << o.properties << "]";
        json << "}";
    }
    json << "]}]}";
    engine::MapReport report;
    auto map = engine::TiledMap::Parse(json.str(), "test map", report);
    EXPECT_TRUE(map && report.ok()) << report.errors().size();
    std::vector<engine::GameObject*> built;
    if (!map) return built;
    auto level = prefabs.Build(world, *map, report);
    for (const auto& e : report.errors())
        ADD_FAILURE() << e;
    if (!level) return built;
    for (const auto& ref : level->objects)
        built.push_back(ref.get());
    return built;
}

class PickupTestWorld : public testing_support::ApiTestWorld {
protected:
    void SetUp() override {
        ApiTestWorld::SetUp();
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        engine::Analytics::Use(&analytics);
        game::LevelState::Reset();
        game::GameSoundBank::Spawn(world);
        game::RegisterPickupPrefabs(prefabs);
    }
    void TearDown() override {
        engine::Analytics::Use(nullptr);
        game::LevelState::Reset();
        ApiTestWorld::TearDown();
    }

    std::vector<engine::GameObject*> Build(const std::vector<MapObject>& objects) {
        return BuildMap(world, prefabs, objects);
    }
    engine::GameObject& One(const MapObject& o) { return *Build({o}).at(0); }

    // A character stand-in: a body without gravity and a box, far from everything.
    engine::GameObject& Character(const char* tag, glm::vec2 at = {-50.0f, -50.0f}) {
        engine::GameObject& o = world.CreateObject(tag);
        o.SetTag(tag);
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetFixedRotation(true);
        o.AddComponent<engine::BoxCollider2D>(glm::vec2{0.6f, 1.4f});
        o.transform().SetPosition(at);
        return o;
    }
    static void MoveTo(engine::GameObject& character, glm::vec2 p) {
        character.GetComponent<engine::Rigidbody2D>()->SetPosition(p);
    }

    // The analytics lines naming a placement ("RewardVideoAd Request=LiveInGame" ...).
    std::vector<std::string> AdLines() const {
        std::vector<std::string> lines;
        for (const std::string& d : analytics.Described())
            if (d.find("RewardVideoAd") != std::string::npos ||
                d.find("AdsDisplay") != std::string::npos)
                lines.push_back(d);
        return lines;
    }

    // A started facade whose rewarded video is ready and online.
    game::API& OnlineApi() {
        game::API& api = StartedApi([](game::API& a) { a.AndroidApiInfor = AdSettings(); });
        ads.SetRewardedReady(true);
        return api;
    }
    // Plays the requested video to the end (true) or closes it early (false).
    void AnswerVideo(bool watched) {
        run.Step(40);  // the loading overlay
        ads.Fire(engine::AdNotice::RewardedDisplayed, "reward-1");
        if (watched) ads.Fire(engine::AdNotice::RewardedReceivedReward, "reward-1");
        ads.Fire(engine::AdNotice::RewardedHidden, "reward-1");
        run.Step(1);
    }

    engine::RecordingAnalytics analytics;
    engine::PrefabRegistry prefabs;
};

}  // namespace pickup_test
