#pragma once
// What one object type of a level map builds: its field schema and its builder.
//
//   registry.Register("Saw")
//       .NeedsArea()                                   // a rectangle, ellipse or polygon
//       .Describe("a blade running along its path")    // one line for the docs' prefab table
//       .Field("speed", PropertyType::Float, 2.0)      // optional, with a default
//       .Range(0.5, 10.0)                              // ... from 0.5 to 10 (inclusive)
//       .Required("path", PropertyType::Object)        // must be set, to an existing object
//       .RefersTo({kMarker})                           // ... that is a marker (no type)
//       .Build([](PrefabContext& p) {
//           auto& saw = p.object().AddComponent<Saw>();
//           saw.speed = p.GetFloat("speed");
//           saw.path = p.GetObject("path");
//       });
//
// A field is a property the map may set on objects of this type: its name, its Tiled type,
// its default (used when the object does not set it) or `required`. A class field may list
// its members as fields in turn. Properties an object sets that are not fields are errors, so
// that a misspelt property name never passes unnoticed.
//
// A field may carry limits, checked with the rest of the map (so a map that validates loads):
// a range for int and float fields, a list of the allowed values for string fields, and for
// object fields the prefab types the referenced object must have (kMarker for a marker, an object
// without a type; no list: any object), and for string fields that they name a sprite (checked
// only when the check is given the sprite names). A builder may rely on them.
//
// Types must match, except that an int property may set a float field and a string property a
// file field. Members of a class property are untyped in the map (see PropertySet.h) and are
// read as the member field's type: text as a string, file or colour ("#AARRGGBB"), a whole
// number as an int, float or object id.
//
// Mistakes in a definition itself (a default of the wrong type, a field declared twice) are
// programming errors and throw std::invalid_argument at registration.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/PropertySet.h"
#include "engine/content/TiledMap.h"

namespace engine {

class PrefabContext;

struct FieldSpec {
    std::string name;
    PropertyType type = PropertyType::String;
    PropertyValue defaultValue;  // unused when required
    bool required = false;
    std::vector<FieldSpec> members;  // for class fields: the members' own fields
    // Limits (none by default).
    std::optional<double> min = {}, max = {};  // int and float fields, inclusive
    std::vector<std::string> oneOf = {};       // string fields: the allowed values
    std::vector<std::string> refersTo = {};    // object fields: the allowed types (kMarker:
                                               // a marker); empty: any object
    bool namesSprite = false;                  // string fields: the name of a sprite

    bool InRange(double value) const;
    // "from 0 to 26", "at least 1", "at most 3"; "" without a range.
    std::string RangeText() const;
    // "one of \"fire\", \"ice\" or \"both\""; "" without a list.
    std::string OneOfText() const;
    // "a marker (an object without a type) or a Box"; "" for any object.
    std::string RefersToText() const;
};

// The "type" of a marker (an object without a type) in FieldSpec::refersTo.
inline constexpr const char* kMarker = "";

// "a", "a or b", "a, b or c".
std::string Alternatives(const std::vector<std::string>& items);

// The value a field of that type has when nothing sets it: "", 0, 0.0, false, transparent
// black, no file, no object (id 0), a class with no members.
PropertyValue ZeroValue(PropertyType type);

class PrefabDefinition {
public:
    using Builder = std::function<void(PrefabContext&)>;

    explicit PrefabDefinition(std::string type) : type_(std::move(type)) {}

    // An optional field; its default is the type's zero value (object: none).
    PrefabDefinition& Field(std::string name, PropertyType type);
    PrefabDefinition& Field(std::string name, PropertyType type, PropertyValue defaultValue);
    // A field every object of this type must set (an object field: to an existing object).
    PrefabDefinition& Required(std::string name, PropertyType type);
    // A class field whose members are checked against `members`.
    PrefabDefinition& ClassField(std::string name, std::vector<FieldSpec> members,
                                 bool required = false);
    // Limits of the field declared last (see above); each throws std::invalid_argument when
    // it does not fit the field's type or the field's default breaks it.
    PrefabDefinition& Range(double min, double max);
    PrefabDefinition& OneOf(std::vector<std::string> values);
    PrefabDefinition& RefersTo(std::vector<std::string> types);
    // The string field names a sprite: a map check given the sprite names (the validate
    // command, with the content's sprite table loaded) refuses a name no sprite has.
    PrefabDefinition& Sprite();
    // One line telling what the prefab is, for the docs' prefab table.
    PrefabDefinition& Describe(std::string description);
    // The shapes an object of this type may have (default: any).
    PrefabDefinition& Shapes(std::initializer_list<TiledShape> allowed);
    // The object must cover an area: a rectangle or ellipse with width and height above 0, or
    // a polygon with a non-zero area. Implies Shapes({Rectangle, Ellipse, Polygon}) unless
    // Shapes says otherwise.
    PrefabDefinition& NeedsArea();
    PrefabDefinition& Build(Builder builder);

    const std::string& type() const { return type_; }
    const std::string& description() const { return description_; }
    const std::vector<FieldSpec>& fields() const { return fields_; }
    const FieldSpec* FindField(std::string_view name) const;
    const std::vector<TiledShape>& shapes() const { return shapes_; }  // empty: any
    bool needsArea() const { return needsArea_; }
    const Builder& builder() const { return builder_; }

private:
    PrefabDefinition& Add(FieldSpec spec);
    FieldSpec& Last(const char* limit);

    std::string type_;
    std::string description_;
    std::vector<FieldSpec> fields_;
    std::vector<TiledShape> shapes_;
    bool needsArea_ = false;
    Builder builder_;
};

}  // namespace engine
