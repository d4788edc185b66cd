/*
 * Turns a parsed map into game objects in two phases: Check tests each typed object and computes
 * its complete property set, then Build creates the objects and runs the prefab builders on those
 * sets. Load resolves a content name and passes the file to LoadFile, which parses it and hands
 * the map to Build. The phases are tied together by a vector of property sets indexed like
 * map.objects. Checker writes its findings to the shared MapReport, and success is judged by the
 * report's error count, so one run can collect many errors. The text helpers at the end of the
 * anonymous namespace serve MarkdownTable.
 */
#include "engine/content/PrefabRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/content/PrefabContext.h"
#include "engine/scene/World.h"

namespace engine {

// Gives null for an id that the map did not contain.
GameObject* BuiltLevel::Find(int id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second.get();
}

PrefabRegistry::PrefabRegistry() = default;
PrefabRegistry::~PrefabRegistry() = default;
PrefabRegistry::PrefabRegistry(PrefabRegistry&&) noexcept = default;
PrefabRegistry& PrefabRegistry::operator=(PrefabRegistry&&) noexcept = default;

// The reference points at the heap-allocated definition, so registering further types leaves it
// valid. Registering the same type again destroys the old definition and with it what earlier
// references point to.
PrefabDefinition& PrefabRegistry::Register(std::string type) {
    auto def = std::make_unique<PrefabDefinition>(type);
    PrefabDefinition& ref = *def;
    // Must run before the insertion below, after which contains would be true for a new type too.
    // A replaced type keeps its first place in the order.
    if (!prefabs_.contains(type)) order_.push_back(type);
    prefabs_[std::move(type)] = std::move(def);
    return ref;
}

const PrefabDefinition* PrefabRegistry::Find(std::string_view type) const {
    auto it = prefabs_.find(type);
    return it == prefabs_.end() ? nullptr : it->second.get();
}

std::vector<std::string> PrefabRegistry::Types() const {
    std::vector<std::string> out;
    for (const auto& [name, def] : prefabs_)
        out.push_back(name);
    return out;
}

namespace {

// Changes only ASCII letters, independent of the locale; other bytes, such as those of UTF-8
// sequences, stay as they are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Levenshtein distance that keeps one row of the table. After round i, row[j] is the number of
// edits between the first i characters of a and the first j of b. For "dor" and "door" the result
// is 1, one insertion.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous round's row[j - 1], which the inner loop has already overwritten when
        // it needs it for the substitution cost.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// The closest name within two edits (ignoring case), for "did you mean" hints.
std::string Closest(std::string_view wrong, const std::vector<std::string>& names) {
    // Bounds the quadratic work of EditDistance for absurdly long input; the empty result means no
    // hint.
    if (wrong.size() > 64) return {};
    std::string best;
    // One more than the largest distance accepted, so distances 0 to 2 can win. The strict
    // comparison below lets the first of equally close names win. Distance 0 occurs when names
    // differ only in case, as "door" and "Door" do.
    std::size_t bestDistance = 3;
    const std::string lw = Lower(wrong);
    for (const std::string& n : names) {
        std::size_t d = EditDistance(lw, Lower(n));
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

std::string ShapeList(const std::vector<TiledShape>& shapes) {
    std::vector<std::string> names;
    for (TiledShape shape : shapes)
        names.emplace_back(TiledShapeName(shape));
    return Alternatives(names);
}

// The value of a property read as a field of `want`, or nullopt when it does not fit.
std::optional<PropertyValue> Coerce(const Property& p, PropertyType want) {
    const PropertyType have = TypeOf(p.value);
    if (have == want) return p.value;
    // Stands before the `typed` test, so an explicitly typed int or string is still accepted for a
    // float or file field.
    if (want == PropertyType::Float && have == PropertyType::Int)
        return static_cast<double>(std::get<int>(p.value));
    if (want == PropertyType::File && have == PropertyType::String)
        return FilePath{std::get<std::string>(p.value)};
    // From here on the conversions are guesses about the intended type, which an explicitly
    // written type rules out.
    if (p.typed) return std::nullopt;
    // A class member: Tiled did not write its type, so read it as the field asks.
    if (have == PropertyType::String) {
        const std::string& s = std::get<std::string>(p.value);
        if (want == PropertyType::Color) {
            if (auto c = ParseTiledColor(s)) return *c;
        }
    } else if (have == PropertyType::Int) {
        int i = std::get<int>(p.value);
        // A negative number falls through to nullopt, so an ObjectId made here is 0 (no object) or
        // positive.
        if (want == PropertyType::Object && i >= 0) return ObjectId{i};
    } else if (have == PropertyType::Float) {
        double d = std::get<double>(p.value);
        // Accepts whole numbers only: 3.0 becomes 3, while 3.5 is a mismatch. The bound must hold
        // before the cast, since casting a double outside int's range is undefined. NaN fails the
        // floor comparison and infinity fails the bound.
        if (want == PropertyType::Int && d == std::floor(d) && std::abs(d) < 2147483647.0)
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// Holds references to the map, the report and the sprite function, so it must not outlive them;
// Check creates one per run as a local.
class Checker {
public:
    Checker(const TiledMap& map, MapReport& report, const PrefabRegistry::SpriteCheck& spriteExists)
        : map_(map), report_(report), spriteExists_(spriteExists) {}

    void Error(const std::string& where, const std::string& message) {
        report_.Error(fmt::format("{}: {}: {}", map_.source, where, message));
    }

    // Checks `given` against `specs`; fills `out` with every field's value (given or default).
    // `prefix` is "" at the top and "member." inside class values.
    void Fields(const std::string& where, const std::string& typeName,
                const std::vector<FieldSpec>& specs, bool anyMembers, const PropertySet& given,
                const std::string& prefix, PropertySet& out) {
        // With anyMembers set, unknown names are accepted. That is the case for a class field
        // whose spec declares no members; the top-level call from Check passes false.
        if (!anyMembers) {
            for (const Property& p : given.items()) {
                if (std::any_of(specs.begin(), specs.end(),
                                [&](const FieldSpec& s) { return s.name == p.name; }))
                    continue;
                std::vector<std::string> names;
                for (const FieldSpec& s : specs)
                    names.push_back(s.name);
                std::string hint;
                // An unknown name gets an error but is not stored. The hint repeats the prefix, so
                // a misspelt member is suggested with its full path, such as 'member.name'.
                if (std::string close = Closest(p.name, names); !close.empty())
                    hint = fmt::format("; did you mean '{}{}'?", prefix, close);
                Error(where, fmt::format("property '{}{}': {} has no such field{}{}", prefix,
                                         p.name, typeName,
                                         names.empty() ? std::string(" (it takes none)")
                                                       : " (its fields: " + JoinNames(names) + ")",
                                         hint));
            }
        } else {
            // Copies the members as given. The recursive calls set anyMembers only when specs is
            // empty, so the loop below then has nothing to add.
            for (const Property& p : given.items())
                out.Set(p);
        }
        // A field that fails is reported and left out of `out`, and the loop goes on to find
        // further errors. The set is therefore complete only if no error was reported.
        for (const FieldSpec& spec : specs) {
            const std::string label = prefix + spec.name;
            const Property* p = given.Find(spec.name);
            if (!p) {
                if (spec.required) {
                    Error(where, fmt::format("property '{}': required {} property is missing",
                                             label, PropertyTypeName(spec.type)));
                    continue;
                }
                if (spec.type == PropertyType::Class) {
                    // Recursing with an empty set fills in the defaults of the members at every
                    // depth. It also reports required members as missing, even though the class
                    // field itself is optional.
                    ClassValue c;
                    Fields(where, typeName, spec.members, spec.members.empty(), PropertySet{},
                           label + ".", c.members);
                    out.Set({spec.name, std::move(c)});
                } else {
                    // The default is stored as it is; the limits are applied only to values that
                    // come from the map.
                    out.Set({spec.name, spec.defaultValue});
                }
                continue;
            }
            if (spec.type == PropertyType::Class) {
                // This `given` hides the parameter: from here to the end of the block it is the
                // class value, whose members become the set checked by the recursive call.
                const ClassValue* given = std::get_if<ClassValue>(&p->value);
                if (!given) {
                    Mismatch(where, label, spec.type, *p);
                    continue;
                }
                ClassValue c;
                c.className = given->className;
                Fields(where, typeName, spec.members, spec.members.empty(), given->members,
                       label + ".", c.members);
                out.Set({spec.name, std::move(c)});
                continue;
            }
            auto value = Coerce(*p, spec.type);
            if (!value) {
                Mismatch(where, label, spec.type, *p);
                continue;
            }
            // These tests must come before WithinLimits, which looks up the referenced object and
            // uses the result without a null test.
            if (const ObjectId* ref = std::get_if<ObjectId>(&*value)) {
                if (ref->id == 0 && spec.required) {
                    Error(where, fmt::format("property '{}': required reference is empty (set it "
                                             "to an object of the level)",
                                             label));
                    continue;
                }
                // Id 0 means no object, so an optional reference may hold it and skips the lookup.
                if (ref->id != 0 && !map_.FindObject(ref->id)) {
                    Error(where, fmt::format("property '{}': refers to object {}, which is not "
                                             "an object of the level",
                                             label, ref->id));
                    continue;
                }
            }
            if (!WithinLimits(where, label, spec, *value)) continue;
            out.Set({spec.name, std::move(*value)});
        }
    }

    // Reports a value outside the field's limits.
    bool WithinLimits(const std::string& where, const std::string& label, const FieldSpec& spec,
                      const PropertyValue& value) {
        // At most one of these pointers is set, according to the type the value has after Coerce.
        // Values that are neither numbers, strings nor references pass through unchanged.
        const int* i = std::get_if<int>(&value);
        const double* d = std::get_if<double>(&value);
        // The conditional expression widens an int to double, so both number types go through one
        // range test.
        if ((i || d) && !spec.InRange(i ? *i : *d)) {
            Error(where, fmt::format("property '{}' is {}; it must be {}", label,
                                     DescribeValue(value), spec.RangeText()));
            return false;
        }
        const std::string* s = std::get_if<std::string>(&value);
        // The match is exact, including case; an empty list means that any string is allowed.
        if (s && !spec.oneOf.empty() &&
            std::find(spec.oneOf.begin(), spec.oneOf.end(), *s) == spec.oneOf.end()) {
            Error(where, fmt::format("property '{}' is {}; it must be {}", label,
                                     DescribeValue(value), spec.OneOfText()));
            return false;
        }
        // An empty function turns the test off. Build passes one, so sprite names are tested only
        // through Validate with a function supplied.
        if (s && spec.namesSprite && spriteExists_ && !spriteExists_(*s)) {
            Error(where,
                  fmt::format("property '{}' is {}, which is not a sprite of the sprite table",
                              label, DescribeValue(value)));
            return false;
        }
        const ObjectId* ref = std::get_if<ObjectId>(&value);
        if (ref && ref->id != 0 && !spec.refersTo.empty()) {
            // Not null here, because Fields has already refused ids that are not in the map.
            const TiledObject* target = map_.FindObject(ref->id);
            // A marker has an empty type, so it fails this test unless the list itself holds an
            // empty name.
            if (std::find(spec.refersTo.begin(), spec.refersTo.end(), target->type) ==
                spec.refersTo.end()) {
                Error(where, fmt::format("property '{}' refers to {}{}; it must refer to {}", label,
                                         target->Label(),
                                         target->type.empty() ? std::string(", a marker")
                                                              : " (" + target->type + ")",
                                         spec.RefersToText()));
                return false;
            }
        }
        return true;
    }

    // Class members carry no type written by Tiled, so the message says "member" instead of a
    // type: a typed value reads `expected int, found string "abc"`, a class member `expected int,
    // found member "abc"`.
    void Mismatch(const std::string& where, const std::string& label, PropertyType want,
                  const Property& p) {
        Error(where,
              fmt::format("property '{}': expected {}, found {} {}", label, PropertyTypeName(want),
                          p.typed ? PropertyTypeName(TypeOf(p.value)) : "member",
                          DescribeValue(p.value)));
    }

    // Reports at most one error per object: a wrong shape returns early, since its area would be
    // beside the point. An empty shape list accepts any shape.
    void Geometry(const std::string& where, const TiledObject& o, const PrefabDefinition& def) {
        const auto& shapes = def.shapes();
        if (!shapes.empty() && std::find(shapes.begin(), shapes.end(), o.shape) == shapes.end()) {
            Error(where, fmt::format("is a {}, but a {} must be a {}", TiledShapeName(o.shape),
                                     def.type(), ShapeList(shapes)));
            return;
        }
        if (!def.needsArea()) return;
        if (o.shape == TiledShape::Rectangle || o.shape == TiledShape::Ellipse) {
            // Written as a negated "greater than" so that NaN counts as no area too; a `<= 0` test
            // would let it pass.
            if (!(o.size.x > 0.0f) || !(o.size.y > 0.0f))
                Error(where, fmt::format("{} of size {} x {} units has no area, but a {} must "
                                         "cover one",
                                         TiledShapeName(o.shape), o.size.x, o.size.y, def.type()));
        } else if (o.shape == TiledShape::Polygon && o.points.size() >= 3) {
            // The small tolerance also catches points that are on one line except for rounding
            // error.
            if (!(o.Area() > 1e-6f))
                Error(where, fmt::format("polygon has no area (its points lie on one line), but "
                                         "a {} must cover one",
                                         def.type()));
        }
    }

private:
    const TiledMap& map_;
    MapReport& report_;
    const PrefabRegistry::SpriteCheck& spriteExists_;
};

// A bare pipe would end the table cell and a line break would end the row, so "a|b" gets a
// backslash before the pipe and a newline becomes a space.
std::string MarkdownCell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += '\\';
        out += c == '\n' ? ' ' : c;
    }
    return out;
}

// Strings and paths appear whole in backticks here, whereas DescribeValue would shorten them.
// Empty paths and object id 0 read "none", and an empty string shows as a pair of quotes so that
// the default stays visible.
std::string DefaultText(const FieldSpec& spec) {
    if (const auto* s = std::get_if<std::string>(&spec.defaultValue))
        return s->empty() ? std::string("\"\"") : "`" + *s + "`";
    if (const auto* f = std::get_if<FilePath>(&spec.defaultValue))
        return f->path.empty() ? std::string("none") : "`" + f->path + "`";
    if (const auto* o = std::get_if<ObjectId>(&spec.defaultValue))
        return o->id == 0 ? std::string("none") : DescribeValue(*o);
    return DescribeValue(spec.defaultValue);
}

// "`skin` int (default -1, from -1 to 26)"; a class field lists its members.
std::string FieldText(const FieldSpec& spec) {
    std::vector<std::string> notes;
    // A class field gets no default note, because its defaults belong to its members and appear in
    // their own texts below.
    if (spec.required)
        notes.emplace_back("required");
    else if (spec.type != PropertyType::Class)
        notes.push_back("default " + DefaultText(spec));
    if (spec.min || spec.max) notes.push_back(spec.RangeText());
    if (!spec.oneOf.empty()) notes.push_back(spec.OneOfText());
    if (!spec.refersTo.empty()) notes.push_back("refers to " + spec.RefersToText());
    if (spec.namesSprite) notes.emplace_back("names a sprite");
    if (!spec.members.empty()) {
        std::vector<std::string> members;
        // Recursion covers classes nested in classes; each level puts its notes in its own
        // parentheses.
        for (const FieldSpec& m : spec.members)
            members.push_back(FieldText(m));
        notes.push_back("members " + JoinNames(members));
    }
    std::string out = fmt::format("`{}` {}", spec.name, PropertyTypeName(spec.type));
    if (!notes.empty()) out += " (" + JoinNames(notes) + ")";
    return out;
}

}  // namespace

// The header, the separator and the rows must agree on the number of columns, so `picture` is
// tested both here and at the end of each row. An empty function drops the column.
std::string PrefabRegistry::MarkdownTable(const PictureCell& picture) const {
    std::string out =
        picture ? "| Type | Shape | Fields | What it is | Picture |\n|---|---|---|---|---|\n"
                : "| Type | Shape | Fields | What it is |\n|---|---|---|---|\n";
    for (const std::string& type : order_) {
        // The dereference relies on each name in order_ being a key of prefabs_, which Register
        // keeps true by adding to both.
        const PrefabDefinition& def = *Find(type);
        std::string shapes = def.shapes().empty() ? std::string("any") : ShapeList(def.shapes());
        if (def.needsArea()) shapes += ", with an area";
        std::vector<std::string> fields;
        for (const FieldSpec& spec : def.fields())
            fields.push_back(FieldText(spec));
        // The fields are joined first and escaped once as a whole, which also covers pipes inside
        // defaults and limits.
        out += fmt::format("| `{}` | {} | {} | {} |", type, shapes,
                           fields.empty() ? std::string("—") : MarkdownCell(JoinNames(fields)),
                           MarkdownCell(def.description()));
        if (picture) out += " " + MarkdownCell(picture(type)) + " |";
        out += "\n";
    }
    return out;
}

bool PrefabRegistry::Check(const TiledMap& map, MapReport& report, std::vector<PropertySet>* values,
                           const SpriteCheck& spriteExists) const {
    // The result is about this run alone: errors already in the report, for example from parsing,
    // do not make it false.
    const std::size_t before = report.errorCount();
    Checker checker(map, report, spriteExists);
    const std::vector<std::string> types = Types();
    // Sized for all objects, markers included, so that index i means the same object here and in
    // map.objects. Markers and objects of unknown type keep an empty set.
    if (values) values->assign(map.objects.size(), PropertySet{});
    for (std::size_t i = 0; i < map.objects.size(); ++i) {
        const TiledObject& o = map.objects[i];
        if (o.type.empty()) continue;  // a plain marker object
        const PrefabDefinition* def = Find(o.type);
        if (!def) {
            std::string hint;
            if (std::string close = Closest(o.type, types); !close.empty())
                hint = fmt::format("; did you mean '{}'?", close);
            checker.Error(o.Label(), fmt::format("unknown type '{}' (no prefab has that name{})",
                                                 o.type, hint));
            // Without a definition there are no shapes or fields to check against, so only the
            // type is reported for this object.
            continue;
        }
        const std::string where = fmt::format("{} ({})", o.Label(), o.type);
        // A geometry error does not stop the field checks, so both kinds show up in one run.
        checker.Geometry(where, o, *def);
        PropertySet out;
        checker.Fields(where, def->type(), def->fields(), false, o.properties, "", out);
        // Stored even if this object had errors; Build discards all the values when Check returns
        // false.
        if (values) (*values)[i] = std::move(out);
    }
    return report.errorCount() == before;
}

bool PrefabRegistry::Validate(const TiledMap& map, MapReport& report,
                              const SpriteCheck& spriteExists) const {
    return Check(map, report, nullptr, spriteExists);
}

std::optional<BuiltLevel> PrefabRegistry::Build(World& world, const TiledMap& map,
                                                MapReport& report, Transform* parent) const {
    std::vector<PropertySet> values;
    // Both tests are needed: Check covers the errors found now, and ok() those the report held
    // before. Check stands first so that its errors are collected even when the report already has
    // some.
    if (!Check(map, report, &values, {}) || !report.ok()) return std::nullopt;

    // Marks where the load's own objects begin, for the undo below. This relies on the world
    // appending new objects and keeping their order while the build runs.
    const std::size_t firstNew = world.objects().size();
    std::map<int, GameObject*> byId;
    BuiltLevel level;
    // Needs a matching EndBuild on each way out, which is why the exceptions are caught here
    // instead of passing through to the caller.
    world.BeginBuild();
    // Stays null while the plain objects are created, so a failure in that loop gets the general
    // message instead of naming an object.
    const TiledObject* current = nullptr;
    std::string failure;
    try {
        for (const TiledObject& o : map.objects) {
            // Falls back from the name to the type and then to the id: an unnamed marker with id 7
            // is called "object 7".
            std::string name = !o.name.empty()   ? o.name
                               : !o.type.empty() ? o.type
                                                 : fmt::format("object {}", o.id);
            GameObject& g = world.CreateObject(std::move(name), parent);
            g.transform().SetLocalPosition(o.Anchor());
            g.transform().SetLocalRotation(o.rotation);
            if (!o.visible) g.SetActive(false);
            byId[o.id] = &g;
            level.objects.emplace_back(&g);
            level.byId[o.id] = Ref<GameObject>(&g);
        }
        // Starts only when all map objects exist, so a builder can be given references to objects
        // that come later in the map.
        for (std::size_t i = 0; i < map.objects.size(); ++i) {
            const TiledObject& o = map.objects[i];
            if (o.type.empty()) continue;
            const PrefabDefinition* def = Find(o.type);
            // A prefab without a builder is valid and leaves just the placed game object.
            if (!def || !def->builder()) continue;
            current = &o;
            PrefabContext context(world, *byId[o.id], map, o, *def, values[i], byId);
            def->builder()(context);
        }
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown exception";
    }
    if (!failure.empty()) {
        // Undo: every object made since the load began goes, before any of them is awoken.
        std::vector<GameObject*> made;
        // Includes objects that builders created, not only those made for map objects. The
        // pointers are gathered first so that the loop does not walk world.objects() while Destroy
        // works on the world.
        for (std::size_t i = firstNew; i < world.objects().size(); ++i)
            made.push_back(world.objects()[i].get());
        for (GameObject* g : made)
            world.Destroy(*g);
        if (current)
            report.Error(
                fmt::format("{}: {} ({}): building it failed: {}; the level was not "
                            "loaded",
                            map.source, current->Label(), current->type, failure));
        else
            report.Error(fmt::format("{}: building the level failed: {}; the level was not loaded",
                                     map.source, failure));
        // Closes the batch only after the Destroy calls, so the objects are already given up when
        // the world finishes the build.
        world.EndBuild();
        return std::nullopt;
    }
    world.EndBuild();
    return level;
}

std::optional<BuiltLevel> PrefabRegistry::LoadFile(World& world, const std::filesystem::path& file,
                                                   MapReport& report, Transform* parent,
                                                   std::string source) const {
    auto map = TiledMap::Load(file, report, std::move(source));
    // The same report goes to the parser and to Build, so a map that was returned along with
    // errors is still refused there.
    if (!map) return std::nullopt;
    return Build(world, *map, report, parent);
}

std::optional<BuiltLevel> PrefabRegistry::Load(World& world, std::string_view contentName,
                                               Transform* parent) const {
    auto file = Content::Find(contentName, ".tmj");
    if (!file) return std::nullopt;  // Content wrote the error line
    // Messages name the map by its path under the content root, such as "levels/level_001.tmj".
    // The result is empty when no relative path can be formed, and then the full path is used.
    std::filesystem::path relative = file->lexically_relative(Content::root());
    MapReport report;
    auto level = LoadFile(world, *file, report, parent,
                          relative.empty() ? file->string() : relative.generic_string());
    // Runs whether or not the level was built, because the report is local and would otherwise be
    // lost.
    report.Log();
    return level;
}

}  // namespace engine
