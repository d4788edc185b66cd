#pragma once
// Custom properties of a Tiled map, layer or object, and their values.
//
// Tiled's property types map to the alternatives of PropertyValue, in this order:
//   string -> std::string    int -> int        float -> double     bool -> bool
//   color  -> Color          file -> FilePath  object -> ObjectId  class -> ClassValue
// A colour is Tiled's "#AARRGGBB" (or "#RRGGBB", opaque). An object property holds the id of
// another object of the same map; 0 means none. A class property holds named members, which
// may be classes again.
//
// Tiled writes a class property's members without their types: the loader reads them by their
// JSON kind (text -> string, whole number -> int, other number -> float, true/false -> bool,
// {...} -> class) and marks them untyped (Property::typed false), so that a prefab's field
// schema may read a text member as a colour or a file, and a whole number as an object id.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

enum class PropertyType { String, Int, Float, Bool, Color, File, Object, Class };

// Tiled's name of the type: "string", "int", "float", "bool", "color", "file", "object",
// "class".
std::string_view PropertyTypeName(PropertyType type);

struct FilePath {
    std::string path;  // as Tiled wrote it: relative to the map file
    bool operator==(const FilePath&) const = default;
};

struct ObjectId {
    int id = 0;  // 0: no object
    bool operator==(const ObjectId&) const = default;
};

struct Property;

// An ordered list of named properties (names unique).
class PropertySet {
public:
    PropertySet();
    ~PropertySet();
    PropertySet(const PropertySet&);
    PropertySet(PropertySet&&) noexcept;
    PropertySet& operator=(const PropertySet&);
    PropertySet& operator=(PropertySet&&) noexcept;

    // The property of that name, or nullptr.
    const Property* Find(std::string_view name) const;
    // The value when the property exists and holds a T, else nullptr.
    template <class T>
    const T* Get(std::string_view name) const;
    // Adds the property, or replaces the one of that name.
    void Set(Property property);

    const std::vector<Property>& items() const { return items_; }
    bool empty() const;
    std::size_t size() const;

private:
    std::vector<Property> items_;
};

struct ClassValue {
    std::string className;  // Tiled's "propertytype" (may be empty)
    PropertySet members;
};

using PropertyValue =
    std::variant<std::string, int, double, bool, Color, FilePath, ObjectId, ClassValue>;

inline PropertyType TypeOf(const PropertyValue& value) {
    return static_cast<PropertyType>(value.index());
}

struct Property {
    std::string name;
    PropertyValue value;
    // False for members of a class value, whose types Tiled does not write (see above).
    bool typed = true;
};

// Tiled's colour text: "#AARRGGBB" or "#RRGGBB" (opaque). Empty on anything else.
std::optional<Color> ParseTiledColor(std::string_view text);

// A short text of the value for messages: strings quoted, colours as "#AARRGGBB".
std::string DescribeValue(const PropertyValue& value);

inline bool PropertySet::empty() const {
    return items_.empty();
}
inline std::size_t PropertySet::size() const {
    return items_.size();
}

template <class T>
const T* PropertySet::Get(std::string_view name) const {
    const Property* p = Find(name);
    return p ? std::get_if<T>(&p->value) : nullptr;
}

}  // namespace engine
