#pragma once
// A headless world for the beam and ice tests: solid shapes, markers, receivers, pools and
// snow made as the prefabs make them, beams of each kind, and small level maps built through
// the game's prefabs from a list of objects (in map units, y down).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/elements/ReflectRays.h"
#include "game/elements/RopeMove.h"
#include "game/elements/dongBang.h"
#include "game/elements/tanBang.h"
#include "game/elements/tia.h"
#include "game/elements/tia2.h"
#include "game/elements/tialv3.h"
#include "game/level/GamePrefabs.h"
#include "support/CharacterTestRun.h"

namespace testing_support {

class BeamWorld : public CharacterTestRun {
public:
    BeamWorld() { engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR); }

    engine::GameObject& Marker(const std::string& name, glm::vec2 at) {
        engine::GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        return o;
    }
    // A static box collider with a tag, turned by `degrees`.
    engine::GameObject& Solid(const std::string& name, const std::string& tag, glm::vec2 at,
                              glm::vec2 size, float degrees = 0.0f) {
        engine::GameObject& o = Marker(name, at);
        o.SetTag(tag);
        o.transform().SetRotation(degrees);
        o.AddComponent<engine::BoxCollider2D>(size);
        return o;
    }
    engine::GameObject& Body(const std::string& name, const std::string& tag, glm::vec2 at,
                             glm::vec2 size) {
        return Solid(name, tag, at, size);
    }
    game::RopeMove& Receiver(const std::string& name, glm::vec2 at,
                             engine::GameObject* gate = nullptr, engine::GameObject* rest = nullptr,
                             engine::GameObject* open = nullptr) {
        engine::GameObject& o = Solid(name, "pos", at, {0.6f, 0.6f});
        auto& lamp = o.AddComponent<engine::ShapeRenderer>();
        lamp.SetCircle(0.2f, engine::Color::White());
        auto& r = o.AddComponent<game::RopeMove>();
        r.Rope = gate;
        r.pos1 = rest;
        r.pos2 = open;
        return r;
    }
    game::tia& Beam(glm::vec2 at, glm::vec2 direction, bool blue = true) {
        engine::GameObject& o = Marker("beam", at);
        auto& b = o.AddComponent<game::tia>();
        b.lr = &o.AddComponent<engine::LineRenderer>();
        b.direction = direction;
        b.tiaxanh = blue;
        return b;
    }
    game::ReflectRays& Plain(glm::vec2 at, glm::vec2 direction, bool blue = true) {
        engine::GameObject& o = Marker("plain beam", at);
        auto& b = o.AddComponent<game::ReflectRays>();
        b.lr = &o.AddComponent<engine::LineRenderer>();
        b.direction = direction;
        b.tiaxanh = blue;
        return b;
    }
    // An aimed beam from `at` towards at + `aim`, its second line on a child.
    game::tia2& Aimed(glm::vec2 at, glm::vec2 aim) {
        engine::GameObject& o = Marker("aimed beam", at);
        auto& b = o.AddComponent<game::tia2>();
        b.lr = &o.AddComponent<engine::LineRenderer>();
        b.lr2 = &Marker("second line", at).AddComponent<engine::LineRenderer>();
        b.pos2 = &o;
        b.pos1 = &Marker("aim", at + aim);
        return b;
    }
    game::tialv3& Single(glm::vec2 at, glm::vec2 aim, bool blue) {
        engine::GameObject& o = Marker("single beam", at);
        auto& b = o.AddComponent<game::tialv3>();
        b.lr = &o.AddComponent<engine::LineRenderer>();
        b.pos2 = &o;
        b.pos1 = &Marker("aim", at + aim);
        b.tiado = !blue;
        return b;
    }
    // A 2 x 1 water trigger with its freezer and a hidden slab beside it.
    game::dongBang& FreezingPool(glm::vec2 at) {
        engine::GameObject& pool = Solid("pool", "watter", at, {2.0f, 1.0f});
        pool.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        engine::GameObject& slab = Solid("slab", "freeze", at, {2.0f, 1.0f});
        slab.SetActive(false);
        slab.transform().SetLocalScale({0.0f, 1.0f});
        auto& f = pool.AddComponent<game::dongBang>();
        f.snow = &slab;
        return f;
    }
    // A 2 x 1 snow block with its melter and the hidden water beside it.
    game::tanBang& MeltingSnow(glm::vec2 at) {
        engine::GameObject& block = Solid("snow", "snow", at, {2.0f, 1.0f});
        engine::GameObject& water = Marker("water", at);
        water.SetTag("watter");
        water.AddComponent<engine::SpriteRenderer>().SetSize({2.0f, 1.0f});
        water.SetActive(false);
        auto& m = block.AddComponent<game::tanBang>();
        m.water = &water;
        return m;
    }

    // Builds a 40 x 15 map of these objects through the game's prefabs.
    std::optional<engine::BuiltLevel> LoadMap(const std::vector<nlohmann::json>& objects,
                                              engine::MapReport& report) {
        nlohmann::json map = {
            {"type", "map"},
            {"version", "1.10"},
            {"orientation", "orthogonal"},
            {"renderorder", "right-down"},
            {"width", 40},
            {"height", 15},
            {"tilewidth", 32},
            {"tileheight", 32},
            {"infinite", false},
            {"nextlayerid", 2},
            {"nextobjectid", 200},
            {"tilesets", nlohmann::json::array()},
            {"properties", {{{"name", "pixelsPerUnit"}, {"type", "int"}, {"value", 32}}}}};
        map["layers"] = {{{"id", 1},
                          {"name", "Level"},
                          {"type", "objectgroup"},
                          {"visible", true},
                          {"opacity", 1},
                          {"x", 0},
                          {"y", 0},
                          {"draworder", "topdown"},
                          {"objects", objects}}};
        std::optional<engine::TiledMap> parsed =
            engine::TiledMap::Parse(map.dump(), "beams.tmj", report);
        if (!parsed) return std::nullopt;
        engine::PrefabRegistry registry;
        game::RegisterGamePrefabs(registry);
        return registry.Build(world, *parsed, report);
    }
};

// A map object at (x, y) map units with Tiled's property list; a size makes it a rectangle
// (x, y its top-left corner), none a point.
inline nlohmann::json MapObject(int id, const std::string& type, float x, float y,
                                const nlohmann::json& properties = nlohmann::json::object(),
                                float w = 0.0f, float h = 0.0f) {
    nlohmann::json o = {{"id", id},
                        {"name", type + std::to_string(id)},
                        {"type", type},
                        {"x", x * 32.0f},
                        {"y", y * 32.0f},
                        {"width", w * 32.0f},
                        {"height", h * 32.0f},
                        {"rotation", 0},
                        {"visible", true}};
    if (w == 0.0f) o["point"] = true;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, value] : properties.items()) {
        const char* type = value.is_string()           ? "string"
                           : value.is_boolean()        ? "bool"
                           : value.is_number_integer() ? "int"
                                                       : "float";
        list.push_back({{"name", name}, {"type", type}, {"value", value}});
    }
    if (!list.empty()) o["properties"] = list;
    return o;
}

// Marks properties naming objects as Tiled object references.
inline nlohmann::json ObjectRefs(nlohmann::json o, const std::vector<std::string>& fields) {
    for (auto& p : o["properties"])
        for (const std::string& f : fields)
            if (p["name"] == f) p["type"] = "object";
    return o;
}

// One of every beam and ice prefab, with the markers and gates they refer to, in a room with
// a floor at y 13.
inline std::vector<nlohmann::json> EveryBeamPrefab() {
    std::vector<nlohmann::json> o;
    o.push_back(MapObject(1, "Ground", 0, 13, {}, 40, 2));
    o.push_back(MapObject(100, "", 30, 5));  // a marker, for refusals
    o.push_back(MapObject(2, "Mirror", 12, 6, {}, 0.2f, 2));
    o.push_back(MapObject(3, "BeamEmitter", 2, 7, {{"color", "blue"}}));
    o.push_back(MapObject(4, "ReflectBeam", 2, 3, {{"color", "red"}, {"angle", -45.0}}));
    o.push_back(MapObject(5, "", 6, 11));  // gate
    o.push_back(MapObject(6, "", 6, 11));  // rest
    o.push_back(MapObject(7, "", 6, 9));   // open
    o.push_back(
        ObjectRefs(MapObject(8, "BeamReceiver", 20, 7, {{"Rope", 5}, {"pos1", 6}, {"pos2", 7}}),
                   {"Rope", "pos1", "pos2"}));
    o.push_back(MapObject(9, "", 12, 1));  // aim
    o.push_back(MapObject(10, "", 30, 1));
    o.push_back(ObjectRefs(MapObject(11, "AimedBeam", 4, 1, {{"pos1", 9}, {"pos3", 10}}),
                           {"pos1", "pos3"}));
    o.push_back(ObjectRefs(MapObject(12, "SingleBeam", 25, 2, {{"pos1", 10}}), {"pos1"}));
    o.push_back(ObjectRefs(MapObject(13, "MirrorHandle", 14, 13, {{"mirror", 2}}), {"mirror"}));
    o.push_back(MapObject(14, "FreezingPool", 30, 12, {}, 3, 1));
    o.push_back(MapObject(15, "MeltingSnow", 34, 11, {}, 2, 2));
    o.push_back(MapObject(16, "SnowThrower", 36, 13, {{"speed", -4.0}}));
    o.push_back(MapObject(17, "VanishingIce", 8, 10, {}, 2, 0.5f));
    return o;
}

}  // namespace testing_support
