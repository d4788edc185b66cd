/*
 * Stores named properties in a flat list and turns their values into text for messages. Set keeps
 * names unique, which lets Find stop at the first match. ParseTiledColor and DescribeValue convert
 * colours in opposite directions, between Tiled's alpha-first notation and Color.
 */
#include "engine/content/PropertySet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::string_view PropertyTypeName(PropertyType type) {
    switch (type) {
        case PropertyType::String:
            return "string";
        case PropertyType::Int:
            return "int";
        case PropertyType::Float:
            return "float";
        case PropertyType::Bool:
            return "bool";
        case PropertyType::Color:
            return "color";
        case PropertyType::File:
            return "file";
        case PropertyType::Object:
            return "object";
        case PropertyType::Class:
            return "class";
    }
    // Reached only by a value outside the listed enumerators.
    return "?";
}

PropertySet::PropertySet() = default;
PropertySet::~PropertySet() = default;
PropertySet::PropertySet(const PropertySet&) = default;
PropertySet::PropertySet(PropertySet&&) noexcept = default;
PropertySet& PropertySet::operator=(const PropertySet&) = default;
PropertySet& PropertySet::operator=(PropertySet&&) noexcept = default;

// The pointer leads into the list itself, so a later Set, which may reallocate it, can leave it
// dangling.
const Property* PropertySet::Find(std::string_view name) const {
    for (const Property& p : items_)
        if (p.name == name) return &p;
    return nullptr;
}

// Replaces a property of the same name in place, so it keeps its position; a new name goes to the
// end.
void PropertySet::Set(Property property) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const Property& p) { return p.name == property.name; });
    if (it != items_.end())
        *it = std::move(property);
    else
        items_.push_back(std::move(property));
}

namespace {

// The limit counts bytes, and a cut text is 43 long with its dots.
std::string Shorten(std::string_view text) {
    constexpr std::size_t kMax = 40;
    if (text.size() <= kMax) return std::string(text);
    return fmt::format("{}...", text.substr(0, kMax));
}

}  // namespace

std::optional<Color> ParseTiledColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() == 8) {
        // Tiled puts alpha first, while ParseHex is given it last: "#80ff0000" becomes "ff000080".
        std::string rgba = std::string(text.substr(2)) + std::string(text.substr(0, 2));
        return Color::ParseHex(rgba);
    }
    if (text.size() == 6) return Color::ParseHex(text);
    return std::nullopt;
}

std::string DescribeValue(const PropertyValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return "\"" + Shorten(s) + "\""; }
        std::string operator()(int i) const { return fmt::format("{}", i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const Color& c) const {
            // Alpha goes first again, so the message shows the colour in the notation of the map
            // file.
            return fmt::format("#{:02x}{:02x}{:02x}{:02x}", c.a8(), c.r8(), c.g8(), c.b8());
        }
        std::string operator()(const FilePath& f) const {
            return "file \"" + Shorten(f.path) + "\"";
        }
        std::string operator()(const ObjectId& o) const { return fmt::format("object {}", o.id); }
        std::string operator()(const ClassValue& c) const {
            // Only the class name is shown, not the members, which keeps messages to one short
            // phrase.
            return c.className.empty() ? std::string("a class value")
                                       : "a " + Shorten(c.className) + " value";
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace engine
