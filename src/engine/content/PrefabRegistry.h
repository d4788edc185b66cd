#pragma once
// The prefabs that level maps are built from, by object type, and the loading of a map into a
// World.
//
// Loading checks the whole map first and builds only a map without errors, so a level is
// never half loaded. The checks, each failure one message naming the file, the object (id and
// name, and its type) and the property:
//   - everything TiledMap::Parse refuses (bad JSON, duplicate ids, broken polygons, ...);
//   - an object type no prefab has (an object without a type is a plain marker object);
//   - a shape the prefab does not take, or no area where the prefab needs one;
//   - a property that is not a field of the prefab, or of the wrong type;
//   - a required field that is not set (a required object field set to none);
//   - an object field naming an id that is not an object of the level;
//   - a value outside the field's limits (Validate with the sprite names: a sprite field naming
//     no sprite).
// All errors of a map are collected (up to the report's cap), not only the first.
//
// Building happens in one batch (World::BeginBuild/EndBuild): first one game object per map
// object, in map order (see PrefabContext.h for where it stands), then each prefab's builder
// in map order; Awake runs once everything exists. Objects are placed in the map's world
// coordinates, relative to `parent` when one is given. Should a builder throw, every object
// the load made is destroyed (at the end of the frame, as World::Destroy does; none of them is
// awoken) and the load fails with an error naming the object.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/PrefabDefinition.h"
#include "engine/content/TiledMap.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class MapReport;
class Transform;
class World;

// The objects a map load made.
struct BuiltLevel {
    std::vector<Ref<GameObject>> objects;  // one per map object, in map order
    std::map<int, Ref<GameObject>> byId;   // by map object id

    GameObject* Find(int id) const;
};

class PrefabRegistry {
public:
    PrefabRegistry();
    ~PrefabRegistry();
    PrefabRegistry(PrefabRegistry&&) noexcept;
    PrefabRegistry& operator=(PrefabRegistry&&) noexcept;

    // Defines the prefab of this object type (replacing an earlier definition of that name).
    PrefabDefinition& Register(std::string type);
    const PrefabDefinition* Find(std::string_view type) const;
    // The registered type names, sorted.
    std::vector<std::string> Types() const;
    bool empty() const { return prefabs_.empty(); }

    // The prefabs as a Markdown table, in registration order: one row per type with its shapes,
    // its fields (type, default or required, limits) and its description. docs/levels.md
    // holds the game's. With `picture`, a last column "Picture" holds what it gives for each
    // type (e.g. a Markdown image).
    using PictureCell = std::function<std::string(const std::string& type)>;
    std::string MarkdownTable(const PictureCell& picture = {}) const;

    // Whether a sprite of that name exists.
    using SpriteCheck = std::function<bool(std::string_view name)>;

    // Checks the map against the prefabs; false when it reported any error. With
    // `spriteExists`, a field that names a sprite (PrefabDefinition::Sprite) must name one it
    // knows.
    bool Validate(const TiledMap& map, MapReport& report,
                  const SpriteCheck& spriteExists = {}) const;
    // Validates, then builds the level. nullopt (nothing built) when the report holds any
    // error, including errors reported before the call (from parsing).
    std::optional<BuiltLevel> Build(World& world, const TiledMap& map, MapReport& report,
                                    Transform* parent = nullptr) const;
    // Reads, validates and builds one map file (`source` names it in messages, default: the
    // path).
    std::optional<BuiltLevel> LoadFile(World& world, const std::filesystem::path& file,
                                       MapReport& report, Transform* parent = nullptr,
                                       std::string source = {}) const;
    // The map of a content name ("levels/level_001"), with its problems written to the log.
    std::optional<BuiltLevel> Load(World& world, std::string_view contentName,
                                   Transform* parent = nullptr) const;

private:
    bool Check(const TiledMap& map, MapReport& report, std::vector<PropertySet>* values,
               const SpriteCheck& spriteExists) const;

    std::map<std::string, std::unique_ptr<PrefabDefinition>, std::less<>> prefabs_;
    std::vector<std::string> order_;  // the types in registration order
};

}  // namespace engine
