/*
 * Locates and reads map files by name, and supplies prefabs whose builders copy what the prefab
 * context hands them into a MapProbe. The builders share that one component type, so a test can
 * inspect an object built from any of these prefabs in the same way. The probe also records what
 * was in place when Awake ran, which makes the order of building observable.
 */
#pragma once
// The hand-written level maps of tests/fixtures/maps and a small prefab registry that the map
// tests build them with.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

// Goes up from the content folder to its sibling "tests": /src/content gives
// /src/tests/fixtures/maps/<name>. The macro must not end in a slash, or parent_path() would only
// strip that slash.
inline std::filesystem::path MapFixture(const std::string& name) {
    return std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR).parent_path() / "tests" /
           "fixtures" / "maps" / name;
}

// A file that cannot be opened gives "", not an error. Binary mode keeps the line endings as
// stored.
inline std::string ReadMapFixture(const std::string& name) {
    std::ifstream in(MapFixture(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records the fields a prefab set, and what Awake saw.
struct MapProbe : engine::Component {
    float speed = 0;
    float delay = 0;
    int count = 0;
    bool locked = false;
    std::string label;
    std::string sound;
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
    float motionDistance = 0;
    engine::Ref<engine::GameObject> motionMarker;
    engine::Color motionTint;
    int awakeCalls = 0;
    bool targetHadProbeInAwake = false;

    void Awake() override {
        ++awakeCalls;
        // True only if the target was assigned before Awake and already carried its own probe; a
        // null target gives false.
        targetHadProbeInAwake = target && target->GetComponent<MapProbe>() != nullptr;
    }
};

// "Door": an area with a field of every type; "Switch": a point that must name its door;
// "Ground": any shape, no fields.
inline engine::PrefabRegistry MakeTestPrefabs() {
    using engine::PropertyType;
    engine::PrefabRegistry registry;
    registry.Register("Door")
        .NeedsArea()
        .Field("speed", PropertyType::Float, 1.0)
        .Field("delay", PropertyType::Float, 0.25)
        .Field("count", PropertyType::Int, 1)
        .Field("locked", PropertyType::Bool)
        .Field("label", PropertyType::String, "door")
        .Field("sound", PropertyType::File)
        .Field("tint", PropertyType::Color, engine::Color::White())
        .Field("target", PropertyType::Object)
        .ClassField("motion", {{"distance", PropertyType::Float, 0.0, false, {}},
                               {"marker", PropertyType::Object, engine::ObjectId{}, false, {}},
                               {"tint", PropertyType::Color, engine::Color::Clear(), false, {}}})
        .Build([](engine::PrefabContext& p) {
            // The probe is added before its fields are filled, so Awake can see them only if it
            // runs after these assignments.
            auto& probe = p.object().AddComponent<MapProbe>();
            probe.speed = p.GetFloat("speed");
            probe.delay = p.GetFloat("delay");
            probe.count = p.GetInt("count");
            probe.locked = p.GetBool("locked");
            probe.label = p.GetString("label");
            probe.sound = p.GetFile("sound");
            probe.tint = p.GetColor("tint");
            probe.target = p.GetObject("target");
            const engine::PropertySet& motion = p.GetClass("motion");
            // Class members are dereferenced unchecked, so names and types here must match the
            // ClassField declaration; a Float is read as double.
            probe.motionDistance = static_cast<float>(*motion.Get<double>("distance"));
            probe.motionMarker = p.Resolve(*motion.Get<engine::ObjectId>("marker"));
            probe.motionTint = *motion.Get<engine::Color>("tint");
        });
    registry.Register("Switch")
        .Shapes({engine::TiledShape::Point})
        .Required("door", PropertyType::Object)
        .Build([](engine::PrefabContext& p) {
            // The door goes into the probe's target, so Awake's check covers switches too.
            p.object().AddComponent<MapProbe>().target = p.GetObject("door");
        });
    registry.Register("Ground").Build(
        [](engine::PrefabContext& p) { p.object().AddComponent<MapProbe>(); });
    return registry;
}

}  // namespace testing_support
