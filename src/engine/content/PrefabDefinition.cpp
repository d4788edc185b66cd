/*
 * Builds the field schema of a prefab through chained calls and checks it as it grows. The
 * declaring calls end in Add, which runs CheckSpec before storing the field. The limit calls
 * change the field declared last, found by Last, and run CheckLimits again, so a limit has to
 * follow its field directly. A definition that contradicts itself throws std::invalid_argument.
 * The range test and the texts describing limits are here too.
 */
#include "engine/content/PrefabDefinition.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

// The C++ type of each returned value selects the variant alternative, so 0 and 0.0 are not
// interchangeable: CheckSpec compares the type of a default with the type of its field.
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

std::string Alternatives(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before each item but the first, and the last one gets " or ": three
        // items give "a, b or c", two give "a or b".
        if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
        out += items[i];
    }
    return out;
}

bool FieldSpec::InRange(double value) const {
    // A limit given as a float (0.1f) lies a hair off the number written in the map (0.1):
    // the value the game reads, a float, decides.
    auto same = [](double a, double b) { return static_cast<float>(a) == static_cast<float>(b); };
    // A limit of 0.1f widens to about 0.1000000015, so a map value of 0.1 is below it as a double.
    // Both narrow to the same float, so the value passes. A limit that is not set excludes
    // nothing.
    const bool below = min && value < *min && !same(value, *min);
    const bool above = max && value > *max && !same(value, *max);
    return !below && !above;
}

namespace {

// A limit as a designer wrote it: one given as a float (0.35f) reads 0.35, not its double.
std::string Limit(double v) {
    const auto f = static_cast<float>(v);
    // A double that survives the trip through float is printed as a float, in its shortest form.
    // 0.35f is about 0.3499999940 as a double, yet reads "0.35" here.
    if (static_cast<double>(f) == v) return fmt::format("{}", f);
    return fmt::format("{}", v);
}

}  // namespace

std::string FieldSpec::RangeText() const {
    if (min && max) return fmt::format("from {} to {}", Limit(*min), Limit(*max));
    if (min) return fmt::format("at least {}", Limit(*min));
    if (max) return fmt::format("at most {}", Limit(*max));
    return {};
}

std::string FieldSpec::OneOfText() const {
    if (oneOf.empty()) return {};
    std::vector<std::string> quoted;
    for (const std::string& v : oneOf)
        quoted.push_back(DescribeValue(v));
    return "one of " + Alternatives(quoted);
}

std::string FieldSpec::RefersToText() const {
    std::vector<std::string> kinds;
    for (const std::string& t : refersTo)
        kinds.push_back(t.empty() ? std::string("a marker (an object without a type)") : "a " + t);
    // With no types listed, this gives an empty string, meaning that any object will do.
    return Alternatives(kinds);
}

namespace {

// The limits fit the field's type and its default keeps them.
void CheckLimits(const std::string& prefab, const FieldSpec& spec) {
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument(fmt::format("prefab {}: field '{}' ({}) {}", prefab, spec.name,
                                                PropertyTypeName(spec.type), what));
    };
    // Runs when a field is added and again after each limit call, so it must accept a field that
    // has no limits yet.
    if (spec.min || spec.max) {
        if (spec.type != PropertyType::Int && spec.type != PropertyType::Float)
            fail("has a range but is not a number");
        if (spec.min && spec.max && *spec.min > *spec.max) fail("has an empty range");
        if (!spec.required) {
            // std::get relies on the default having the declared type. CheckSpec confirms that
            // before calling this function, and the limit calls only reach fields that have
            // already passed it.
            const double d = spec.type == PropertyType::Int ? std::get<int>(spec.defaultValue)
                                                            : std::get<double>(spec.defaultValue);
            if (!spec.InRange(d)) fail("has a default outside its range");
        }
    }
    if (!spec.oneOf.empty()) {
        if (spec.type != PropertyType::String) fail("lists allowed values but is not a string");
        // A required field is exempt because its default is only a filler that is never used.
        if (!spec.required &&
            std::find(spec.oneOf.begin(), spec.oneOf.end(),
                      std::get<std::string>(spec.defaultValue)) == spec.oneOf.end())
            fail("has a default that is not one of its values");
    }
    if (!spec.refersTo.empty() && spec.type != PropertyType::Object)
        fail("lists the types it refers to but is not an object field");
    if (spec.namesSprite && spec.type != PropertyType::String)
        fail("names a sprite but is not a string");
}

// The type of the default is checked before CheckLimits, which reads the default by that type.
// Members go through the same checks by recursion, so class fields may nest and their members may
// carry limits.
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
    CheckLimits(prefab, spec);
    for (std::size_t i = 0; i < spec.members.size(); ++i) {
        CheckSpec(prefab, spec.members[i]);
        // Comparing each member with the earlier ones covers every pair once. The same name may
        // still appear in another class field or at the top level.
        for (std::size_t k = 0; k < i; ++k)
            if (spec.members[k].name == spec.members[i].name)
                throw std::invalid_argument(fmt::format("prefab {}: member '{}.{}' declared twice",
                                                        prefab, spec.name, spec.members[i].name));
    }
}

}  // namespace

PrefabDefinition& PrefabDefinition::Add(FieldSpec spec) {
    // Both checks come before the push, so a refused field leaves the definition as it was.
    CheckSpec(type_, spec);
    if (FindField(spec.name))
        throw std::invalid_argument(
            fmt::format("prefab {}: field '{}' declared twice", type_, spec.name));
    fields_.push_back(std::move(spec));
    return *this;
}

PrefabDefinition& PrefabDefinition::Field(std::string name, PropertyType type) {
    // The braces fill FieldSpec in member order: name, type, default, required, members.
    // Reordering the struct would break these calls, and the limits after members keep their own
    // initial values.
    return Add({std::move(name), type, ZeroValue(type), false, {}});
}

// Only int to float is converted. A default of 2.0 for an Int field is still refused by CheckSpec.
PrefabDefinition& PrefabDefinition::Field(std::string name, PropertyType type,
                                          PropertyValue defaultValue) {
    // Field("mass", PropertyType::Float, 2) means 2.0.
    if (type == PropertyType::Float)
        if (const int* i = std::get_if<int>(&defaultValue)) defaultValue = static_cast<double>(*i);
    return Add({std::move(name), type, std::move(defaultValue), false, {}});
}

PrefabDefinition& PrefabDefinition::Required(std::string name, PropertyType type) {
    // The zero value only fills the slot, and the required flag keeps the default checks away from
    // it.
    return Add({std::move(name), type, ZeroValue(type), true, {}});
}

PrefabDefinition& PrefabDefinition::ClassField(std::string name, std::vector<FieldSpec> members,
                                               bool required) {
    return Add({std::move(name), PropertyType::Class, ClassValue{}, required, std::move(members)});
}

// The reference points into fields_, so it must not be kept across another Add, which may move the
// elements.
FieldSpec& PrefabDefinition::Last(const char* limit) {
    if (fields_.empty())
        throw std::invalid_argument(
            fmt::format("prefab {}: {} before any field is declared", type_, limit));
    return fields_.back();
}

// The default has to fit as well: Field("speed", PropertyType::Float).Range(0.5, 10) throws,
// because the implied default 0 is below 0.5. Give a default inside the range or use Required.
PrefabDefinition& PrefabDefinition::Range(double min, double max) {
    FieldSpec& spec = Last("a range");
    spec.min = min;
    spec.max = max;
    CheckLimits(type_, spec);
    return *this;
}

// An optional string field without an explicit default holds "", so the list must contain "" or
// the call throws.
PrefabDefinition& PrefabDefinition::OneOf(std::vector<std::string> values) {
    FieldSpec& spec = Last("a list of values");
    spec.oneOf = std::move(values);
    CheckLimits(type_, spec);
    return *this;
}

PrefabDefinition& PrefabDefinition::RefersTo(std::vector<std::string> types) {
    FieldSpec& spec = Last("a list of types");
    spec.refersTo = std::move(types);
    CheckLimits(type_, spec);
    return *this;
}

PrefabDefinition& PrefabDefinition::Sprite() {
    FieldSpec& spec = Last("a sprite name");
    spec.namesSprite = true;
    CheckLimits(type_, spec);
    return *this;
}

PrefabDefinition& PrefabDefinition::Describe(std::string description) {
    description_ = std::move(description);
    return *this;
}

PrefabDefinition& PrefabDefinition::Shapes(std::initializer_list<TiledShape> allowed) {
    shapes_.assign(allowed.begin(), allowed.end());
    return *this;
}

PrefabDefinition& PrefabDefinition::NeedsArea() {
    needsArea_ = true;
    // The list is filled only when empty, while Shapes replaces it, so shapes named explicitly win
    // whichever call comes first.
    if (shapes_.empty())
        shapes_ = {TiledShape::Rectangle, TiledShape::Ellipse, TiledShape::Polygon};
    return *this;
}

PrefabDefinition& PrefabDefinition::Build(Builder builder) {
    builder_ = std::move(builder);
    return *this;
}

// Searches top-level fields only, not the members of class fields. Add keeps the names unique, so
// the first match is the only one. The pointer is good until another field is added.
const FieldSpec* PrefabDefinition::FindField(std::string_view name) const {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldSpec& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

}  // namespace engine
