// libFuzzer target for the level-map loader: any bytes are read as a Tiled map, checked against
// a small set of prefabs, and built into a World when they pass. Nothing may crash, hang or
// leak, whatever the input.
//
//   tiled_fuzz -dict=build-fuzz/tiled_fuzz.dict tests/fuzz/corpus/tiled
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/content/MapReport.h"
#include "engine/content/PrefabContext.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/TiledMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// Filled by the Door builder below, so that the object reference and the numbers of a fuzzed map
// end up in a live component and are not just parsed.
struct Marker : engine::Component {
    engine::Ref<engine::GameObject> target;
    float speed = 0;
};

// The registry is built on the first call and shared by later inputs, so registration runs once
// per process.
engine::PrefabRegistry& Prefabs() {
    static engine::PrefabRegistry registry = [] {
        using engine::PropertyType;
        engine::PrefabRegistry r;
        // One field of each plain kind and a class with a nested float and reference, so a mutated
        // map can reach each conversion.
        r.Register("Door")
            .NeedsArea()
            .Field("speed", PropertyType::Float, 1.0)
            .Field("count", PropertyType::Int, 1)
            .Field("open", PropertyType::Bool)
            .Field("label", PropertyType::String)
            .Field("tint", PropertyType::Color)
            .Field("sound", PropertyType::File)
            .Field("target", PropertyType::Object)
            .ClassField("motion", {{"distance", PropertyType::Float, 0.0, false, {}},
                                   {"marker", PropertyType::Object, engine::ObjectId{}, false, {}}})
            .Build([](engine::PrefabContext& p) {
                auto& m = p.object().AddComponent<Marker>();
                m.target = p.GetObject("target");
                // A map with speed 2.5 and count 3 gives 7.5; the defaults give 1.
                m.speed = p.GetFloat("speed") * static_cast<float>(p.GetInt("count"));
                // The nested reference is read as an id and resolved in a second step, unlike
                // target, which is fetched by field name.
                p.Resolve(*p.GetClass("motion").Get<engine::ObjectId>("marker"));
                (void)p.LocalPoints();
            });
        // Point-only and with a mandatory door, so inputs can also fail on the wrong shape or a
        // missing property.
        r.Register("Switch")
            .Shapes({engine::TiledShape::Point})
            .Required("door", PropertyType::Object);
        r.Register("Ground").Build([](engine::PrefabContext& p) { (void)p.LocalPoints(); });
        return r;
    }();
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::Log::SetStderr(false), true);
    (void)quiet;
    // The world outlives the input, so whatever a map builds has to be destroyed below or it would
    // pile up over the run.
    static engine::World world;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::MapReport report;
    auto map = engine::TiledMap::Parse(text, "fuzz.tmj", report);
    if (!map) return 0;
    for (const engine::TiledObject& o : map->objects) {
        (void)o.WorldPoints();
        (void)o.Anchor();
        (void)o.Area();
    }
    if (auto level = Prefabs().Build(world, *map, report)) {
        // An entry may be empty, hence the test before the dereference.
        for (auto& object : level->objects)
            if (object) world.Destroy(*object);
    }
    world.Frame(1.0 / 60);  // ends what the load made
    return 0;
}
