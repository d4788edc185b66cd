/*
 * Gives a prefab's builder checked access to one map object. The typed getters go through Value,
 * which confirms that the field is declared, that the type asked for is the declared one and that
 * a value of that type is present, so their std::get cannot hit the wrong alternative. Object
 * fields then pass through Resolve, which turns a map id into a game object. Only pointers to the
 * constructor's arguments are kept, so these must outlive the context.
 */
#include "engine/content/PrefabContext.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/content/PrefabDefinition.h"

namespace engine {

PrefabContext::PrefabContext(World& world, GameObject& object, const TiledMap& map,
                             const TiledObject& source, const PrefabDefinition& definition,
                             const PropertySet& values,
                             const std::map<int, GameObject*>& objectsById)
    : world_(&world),
      object_(&object),
      map_(&map),
      source_(&source),
      definition_(&definition),
      values_(&values),
      objectsById_(&objectsById) {}

// The layer index is checked at both ends before use, so a negative or too large one gives
// nullptr.
const TiledLayer* PrefabContext::layer() const {
    if (source_->layer < 0 || source_->layer >= static_cast<int>(map_->layers.size()))
        return nullptr;
    return &map_->layers[source_->layer];
}

std::vector<glm::vec2> PrefabContext::LocalPoints() const {
    std::vector<glm::vec2> out;
    // Taking the anchor off each point moves the origin to the game object: with an anchor of (2,
    // 1), the point (4, 1) becomes (2, 0).
    const glm::vec2 anchor = source_->LocalAnchor();
    for (glm::vec2 p : source_->points)
        out.push_back(p - anchor);
    return out;
}

bool PrefabContext::IsSet(std::string_view field) const {
    if (!definition_->FindField(field))
        throw std::logic_error(
            fmt::format("prefab {} asks about field '{}', which it does not "
                        "declare",
                        definition_->type(), field));
    // Looks in the map object's own properties, not in values_, where a default would look the
    // same as a value that was set.
    return source_->properties.Find(field) != nullptr;
}

const PropertyValue& PrefabContext::Value(std::string_view field, PropertyType type) const {
    const FieldSpec* spec = definition_->FindField(field);
    if (!spec)
        throw std::logic_error(fmt::format("prefab {} reads field '{}', which it does not declare",
                                           definition_->type(), field));
    // Nothing is converted here, so GetFloat on an Int field throws.
    if (spec->type != type)
        throw std::logic_error(fmt::format("prefab {} reads its {} field '{}' as a {}",
                                           definition_->type(), PropertyTypeName(spec->type), field,
                                           PropertyTypeName(type)));
    const Property* p = values_->Find(field);
    // values_ must already hold a value of the declared type, defaults included. An int left in a
    // Float field is refused here.
    if (!p || TypeOf(p->value) != type)
        throw std::logic_error(
            fmt::format("prefab {}: field '{}' has no checked value", definition_->type(), field));
    return p->value;
}

const std::string& PrefabContext::GetString(std::string_view field) const {
    return std::get<std::string>(Value(field, PropertyType::String));
}

int PrefabContext::GetInt(std::string_view field) const {
    return std::get<int>(Value(field, PropertyType::Int));
}

float PrefabContext::GetFloat(std::string_view field) const {
    return static_cast<float>(std::get<double>(Value(field, PropertyType::Float)));
}

bool PrefabContext::GetBool(std::string_view field) const {
    return std::get<bool>(Value(field, PropertyType::Bool));
}

Color PrefabContext::GetColor(std::string_view field) const {
    return std::get<Color>(Value(field, PropertyType::Color));
}

const std::string& PrefabContext::GetFile(std::string_view field) const {
    return std::get<FilePath>(Value(field, PropertyType::File)).path;
}

GameObject* PrefabContext::GetObject(std::string_view field) const {
    return Resolve(std::get<ObjectId>(Value(field, PropertyType::Object)));
}

const PropertySet& PrefabContext::GetClass(std::string_view field) const {
    return std::get<ClassValue>(Value(field, PropertyType::Class)).members;
}

GameObject* PrefabContext::Resolve(ObjectId id) const {
    if (id.id == 0) return nullptr;
    // An unknown id is an ordinary result, so builders must be ready for nullptr.
    auto it = objectsById_->find(id.id);
    return it == objectsById_->end() ? nullptr : it->second;
}

}  // namespace engine
