#include "engine/content/PrefabDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

PropertyValue ZeroValue(PropertyType type) {
    switch (type) {
        case PropertyType::String:
            return std::string();
        case PropertyType::Int:
            return 0;
        case PropertyType::Float:
            return 0.0;
        case PropertyType::Bool:
            return false;
        case PropertyType::Color:
            return Color::Clear();
        case PropertyType::File:
            return FilePath{};
        case PropertyType::Object:
            return ObjectId{};
        case PropertyType::Class:
            return ClassValue{};
    }
    return std::string();
}

namespace {

void CheckSpec(const std::string& prefab, const FieldSpec& spec) {
    if (spec.name.empty())
        throw std::invalid_argument(fmt::format("prefab {}: a field without a name", prefab));
    if (!spec.required && TypeOf(spec.defaultValue) != spec.type)
        throw std::invalid_argument(fmt::format(
            "prefab {}: field '{}' is a {} field with a default of type {}", prefab, spec.name,
            PropertyTypeName(spec.type), PropertyTypeName(TypeOf(spec.defaultValue))));
    if (spec.type != PropertyType::Class && !spec.members.empty())
        throw std::invalid_argument(fmt::format(
            "prefab {}: field '{}' lists members but is not a class field", prefab, spec.name));
    for (std::size_t i = 0; i < spec.members.size(); ++i) {
        CheckSpec(prefab, spec.members[i]);
        for (std::size_t k = 0; k < i; ++k)
            if (spec.members[k].name == spec.members[i].name)
                throw std::invalid_argument(fmt::format("prefab {}: member '{}.{}' declared twice",
                                                        prefab, spec.name, spec.members[i].name));
    }
}

}  // namespace

PrefabDefinition& PrefabDefinition::Add(FieldSpec spec) {
    CheckSpec(type_, spec);
    if (FindField(spec.name))
        throw std::invalid_argument(
            fmt::format("prefab {}: field '{}' declared twice", type_, spec.name));
    fields_.push_back(std::move(spec));
    return *this;
}

PrefabDefinition& PrefabDefinition::Field(std::string name, PropertyType type) {
    return Add({std::move(name), type, ZeroValue(type), false, {}});
}

PrefabDefinition& PrefabDefinition::Field(std::string name, PropertyType type,
                                          PropertyValue defaultValue) {
    // Field("mass", PropertyType::Float, 2) means 2.0.
    if (type == PropertyType::Float)
        if (const int* i = std::get_if<int>(&defaultValue)) defaultValue = static_cast<double>(*i);
    return Add({std::move(name), type, std::move(defaultValue), false, {}});
}

PrefabDefinition& PrefabDefinition::Required(std::string name, PropertyType type) {
    return Add({std::move(name), type, ZeroValue(type), true, {}});
}

PrefabDefinition& PrefabDefinition::ClassField(std::string name, std::vector<FieldSpec> members,
                                               bool required) {
    return Add({std::move(name), PropertyType::Class, ClassValue{}, required, std::move(members)});
}

PrefabDefinition& PrefabDefinition::Shapes(std::initializer_list<TiledShape> allowed) {
    shapes_.assign(allowed.begin(), allowed.end());
    return *this;
}

PrefabDefinition& PrefabDefinition::NeedsArea() {
    needsArea_ = true;
    if (shapes_.empty())
        shapes_ = {TiledShape::Rectangle, TiledShape::Ellipse, TiledShape::Polygon};
    return *this;
}

PrefabDefinition& PrefabDefinition::Build(Builder builder) {
    builder_ = std::move(builder);
    return *this;
}

const FieldSpec* PrefabDefinition::FindField(std::string_view name) const {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldSpec& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

}  // namespace engine
