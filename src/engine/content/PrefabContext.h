#pragma once
// What a prefab's builder sees while one map object is built: the game object made for it,
// the map object, and the values of the prefab's fields.
//
// The game object already stands at the map object's anchor (the centre of a rectangle or
// ellipse, else the object's position) with its rotation, is named after the map object (its
// name, else its type) and is inactive when the map object or one of its layers is hidden.
// The builder adds components and children and sets their fields.
//
// Field getters return the object's property, else the field's default. Asking for a name the
// prefab did not declare, or with the wrong type, is a programming error: it throws
// std::logic_error, and the whole level load is undone.
//
// Every object of the map exists (as a game object) before the first builder runs, so object
// fields resolve to the game object made for that id, wherever it stands in the map. Its
// components may not exist yet: keep a Ref<GameObject> and look components up in Awake,
// which runs once the whole level is built.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/PropertySet.h"
#include "engine/content/TiledMap.h"

namespace engine {

class GameObject;
class World;
class PrefabDefinition;

class PrefabContext {
public:
    PrefabContext(World& world, GameObject& object, const TiledMap& map, const TiledObject& source,
                  const PrefabDefinition& definition, const PropertySet& values,
                  const std::map<int, GameObject*>& objectsById);

    World& world() const { return *world_; }
    GameObject& object() const { return *object_; }
    const TiledMap& map() const { return *map_; }
    const TiledObject& source() const { return *source_; }
    // The layer the object sits in (nullptr only for hand-made maps without layers).
    const TiledLayer* layer() const;

    // The object's size in world units (rectangles, ellipses).
    glm::vec2 size() const { return source_->size; }
    // The outline (TiledObject::points) relative to the game object, before its rotation:
    // ready for a polygon or edge collider on object().
    std::vector<glm::vec2> LocalPoints() const;

    // Whether the map object sets this field itself (rather than taking the default).
    bool IsSet(std::string_view field) const;
    const std::string& GetString(std::string_view field) const;
    int GetInt(std::string_view field) const;
    float GetFloat(std::string_view field) const;
    bool GetBool(std::string_view field) const;
    Color GetColor(std::string_view field) const;
    const std::string& GetFile(std::string_view field) const;
    // The game object of the referenced map object; nullptr when the field is none (0).
    GameObject* GetObject(std::string_view field) const;
    // A class field's members, each member field with its value or default.
    const PropertySet& GetClass(std::string_view field) const;
    // The game object made for a map object id (e.g. an ObjectId member of a class field);
    // nullptr for 0 or an id that is not part of the level.
    GameObject* Resolve(ObjectId id) const;

private:
    const PropertyValue& Value(std::string_view field, PropertyType type) const;

    World* world_;
    GameObject* object_;
    const TiledMap* map_;
    const TiledObject* source_;
    const PrefabDefinition* definition_;
    const PropertySet* values_;
    const std::map<int, GameObject*>* objectsById_;
};

}  // namespace engine
