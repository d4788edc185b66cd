/*
 * Turns Tiled JSON text into a TiledMap in world units. Loading a file ends in parsing its text,
 * where a Reader checks the document head, reads the map properties, then walks the layers depth
 * first and adds one record per accepted layer and object. The scale must be settled before the
 * walk, because each conversion from pixels divides by it. A malformed field or object is reported
 * and reading goes on, so one run can collect many problems; only an unusable document gives no
 * map. The geometry helpers on objects work on the converted records alone.
 */
#include "engine/content/TiledMap.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <sstream>

#include "engine/base/JsonReader.h"
#include "engine/content/MapReport.h"

namespace engine {

std::string_view TiledShapeName(TiledShape shape) {
    switch (shape) {
        case TiledShape::Rectangle:
            return "rectangle";
        case TiledShape::Ellipse:
            return "ellipse";
        case TiledShape::Point:
            return "point";
        case TiledShape::Polygon:
            return "polygon";
        case TiledShape::Polyline:
            return "polyline";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

// --- TiledObject -----------------------------------------------------------------------------

glm::vec2 TiledObject::ToWorld(glm::vec2 local) const {
    // Standard counter-clockwise rotation with y up, computed in double and then added to the
    // position. With rotation 90, local (1, 0) becomes position + (0, 1).
    const double r = rotation * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {position.x + static_cast<float>(c * local.x - s * local.y),
            position.y + static_cast<float>(s * local.x + c * local.y)};
}

std::vector<glm::vec2> TiledObject::WorldPoints() const {
    std::vector<glm::vec2> out;
    out.reserve(points.size());
    for (glm::vec2 p : points)
        out.push_back(ToWorld(p));
    return out;
}

glm::vec2 TiledObject::LocalAnchor() const {
    // Position is the top-left corner and y points up, so the centre lies at negative local y:
    // size (2, 1) gives (1, -0.5).
    if (shape == TiledShape::Rectangle || shape == TiledShape::Ellipse)
        return {size.x * 0.5f, -size.y * 0.5f};
    return {0.0f, 0.0f};
}

glm::vec2 TiledObject::Anchor() const {
    // The centre turns with the object about its corner. For size (2, 2) and rotation 90, the
    // local anchor (1, -1) lands at position + (1, 1).
    return ToWorld(LocalAnchor());
}

// Works on local sizes and points, since rotation and position do not change an area.
float TiledObject::Area() const {
    switch (shape) {
        case TiledShape::Rectangle:
            return size.x * size.y;
        case TiledShape::Ellipse:
            return static_cast<float>(std::numbers::pi / 4.0) * size.x * size.y;
        case TiledShape::Polygon: {
            double twice = 0;
            // Shoelace sum over the edges; the modulo closes the outline from the last point to
            // the first, and with no points the loop never runs. For (0,0), (2,0), (2,-1), (0,-1)
            // the sum is -4, so the area is 2. The sign depends only on the winding, hence the abs
            // below.
            for (std::size_t i = 0; i < points.size(); ++i) {
                glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
                twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
            }
            return static_cast<float>(std::abs(twice) * 0.5);
        }
        case TiledShape::Point:
        case TiledShape::Polyline:
            return 0.0f;
    }
    return 0.0f;
}

std::string TiledObject::Label() const {
    if (name.empty()) return fmt::format("object {}", id);
    return fmt::format("object {} '{}'", id, name);
}

// Linear search. The reader refuses a repeated id, so in a parsed map the first match is the only
// one. The pointer goes into the objects vector and dies when that vector reallocates or the map
// is destroyed.
const TiledObject* TiledMap::FindObject(int id) const {
    for (const TiledObject& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

// --- reading ---------------------------------------------------------------------------------

namespace {

using json = nlohmann::json;

// Bounds two recursions, classes within classes and groups within groups, and so the stack that a
// deeply nested document can use.
constexpr int kMaxDepth = 32;
// Coordinates beyond this many pixels are refused: they cannot be real level positions and
// would lose all precision (or overflow) as floats.
constexpr double kMaxPixels = 1e8;
// The map property "pixelsPerUnit" must lie within these: beyond them the conversion to world
// units gives positions and sizes the physics cannot take (or no finite number at all).
constexpr double kMinPixelsPerUnit = 1;
constexpr double kMaxPixelsPerUnit = 10000;

// Converts a JSON number to int only when nothing is lost: 7 and 3.0 pass, while 3.5, 3000000000
// and anything that is not a number give nullopt.
std::optional<int> IntOf(const json& v) {
    // Unsigned must be tested first: the library's is_number_integer is also true for unsigned
    // values, and reading a huge one as int64 would wrap before the range check.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        // Tiled writes whole numbers without a fraction, but hand-edited files may say 3.0.
        double d = v.get<double>();
        // The range is tested before the cast, because casting a double outside the int range is
        // undefined behaviour.
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// Holds the state of one parse: the map being filled, the report, and the object ids met so far.
// Helpers report a problem and return a fallback rather than stopping, so callers carry on with
// usable values.
class Reader {
public:
    Reader(TiledMap& map, MapReport& report) : map_(map), report_(report), read_(map.source) {
        // The sink captures this, so a Reader must stay where it was built; a copied or moved one
        // would still report through the old address.
        read_.SetSink([this](const std::string& line) { report_.Error(line); });
    }

    void Error(const std::string& where, const std::string& message) {
        read_.Error(where, message);
    }
    void Warning(const std::string& where, const std::string& message) {
        // Warnings do not go through read_, so the file name is put in front here.
        report_.Warning(fmt::format("{}: {}: {}", map_.source, where, message));
    }

    // Optional fields: `fallback` when absent, an error (and `fallback`) when malformed.
    double Number(const json& owner, const char* key, double fallback, const std::string& where) {
        return read_.Number(owner, key, where).value_or(fallback);
    }
    // A pixel value, 0 when absent. The limit applies to this one field, before layer offsets are
    // added; 1e8 itself still passes, and anything beyond is reported and read as 0.
    double Coordinate(const json& owner, const char* key, const std::string& where) {
        double v = Number(owner, key, 0.0, where);
        if (std::abs(v) > kMaxPixels) {
            Error(where, fmt::format("'{}' is {}, too far out for a level", key, v));
            return 0.0;
        }
        return v;
    }
    bool Bool(const json& owner, const char* key, bool fallback, const std::string& where) {
        return read_.Bool(owner, key, where).value_or(fallback);
    }
    std::string String(const json& owner, const char* key, const std::string& where) {
        // Callers get an empty string both for a missing field and for a malformed one, so they
        // test for emptiness alone.
        return read_.String(owner, key, where, JsonReader::kOrNull).value_or(std::string());
    }
    int Int(const json& owner, const char* key, int fallback, const std::string& where) {
        return static_cast<int>(read_.Int(owner, key, where).value_or(fallback));
    }

    // A class member, typed by its JSON kind.
    std::optional<PropertyValue> Member(const json& v, const std::string& where,
                                        const std::string& path, int depth) {
        if (v.is_string()) return v.get<std::string>();
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number_integer() || v.is_number_unsigned()) {
            // A whole number too large for int is kept as a float rather than refused: 3000000000
            // becomes 3000000000.0.
            if (auto i = IntOf(v)) return *i;
            return v.get<double>();
        }
        // The written form decides here: 3.0 stays a float, although a property declared as int
        // accepts it as 3.
        if (v.is_number_float()) return v.get<double>();
        if (v.is_object()) {
            // The outermost class is read at depth 0, so depths 0 to 31 are accepted and an object
            // at depth 32 is refused.
            if (depth >= kMaxDepth) {
                Error(where, fmt::format("property '{}': classes nested more than {} deep", path,
                                         kMaxDepth));
                return std::nullopt;
            }
            ClassValue c;
            // The library's default object type keeps its keys sorted, so members arrive in key
            // order, not file order. A member that cannot be read is reported and left out while
            // its siblings stay. Nested classes get no class name, as only the property entry
            // carries one.
            for (auto& [name, member] : v.items()) {
                std::string memberPath = path + "." + name;
                if (auto mv = Member(member, where, memberPath, depth + 1))
                    c.members.Set(Property{name, std::move(*mv), false});
            }
            return c;
        }
        Error(where, fmt::format("property '{}': {} is not a property value", path,
                                 JsonReader::KindOf(v)));
        return std::nullopt;
    }

    // Reads the 'properties' list of a map, layer or object. Each bad entry is reported and
    // skipped, so the result holds whatever could be read; a missing or null list is simply empty.
    PropertySet Properties(const json& owner, const std::string& where) {
        PropertySet set;
        auto it = owner.find("properties");
        if (it == owner.end() || it->is_null()) return set;
        if (!it->is_array()) {
            Error(where,
                  "'properties' must be a list of properties (save the map with Tiled 1.8 or "
                  "later)");
            return set;
        }
        for (const json& p : *it) {
            // The order of the tests matters: indexing a const json object with a missing key is
            // not allowed, so contains must come before p["name"].
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
                p["name"].get<std::string>().empty()) {
                Error(where, "a property without a name");
                continue;
            }
            const std::string name = p["name"].get<std::string>();
            const std::string pwhere = where;
            auto fail = [&](const std::string& message) {
                Error(pwhere, fmt::format("property '{}': {}", name, message));
            };
            // The first entry of a name wins. Without this check Set would silently replace it
            // with the later one.
            if (set.Find(name)) {
                fail("appears twice");
                continue;
            }
            // An entry without a 'type' is read as a string.
            std::string type = "string";
            if (auto t = p.find("type"); t != p.end()) {
                if (!t->is_string()) {
                    fail("its 'type' must be text");
                    continue;
                }
                type = t->get<std::string>();
            }
            auto vit = p.find("value");
            if (vit == p.end()) {
                fail("has no value");
                continue;
            }
            const json& v = *vit;
            auto expect = [&](const char* what) {
                fail(fmt::format("a {} property must hold {}, not {}", type, what,
                                 JsonReader::KindOf(v)));
            };
            if (type == "string") {
                if (!v.is_string())
                    expect("text");
                else
                    set.Set({name, v.get<std::string>()});
            } else if (type == "int") {
                auto i = IntOf(v);
                // A number that does not fit, such as 2.5, gets a message with its value; other
                // kinds get one naming the kind found.
                if (!i) {
                    if (v.is_number())
                        fail(fmt::format("{} is not a whole number in the int range", v.dump()));
                    else
                        expect("a whole number");
                } else {
                    set.Set({name, *i});
                }
            } else if (type == "float") {
                // Whole numbers are welcome here too: a float property written as 3 is stored as
                // 3.0.
                if (!v.is_number() || !std::isfinite(v.get<double>()))
                    expect("a number");
                else
                    set.Set({name, v.get<double>()});
            } else if (type == "bool") {
                if (!v.is_boolean())
                    expect("true or false");
                else
                    set.Set({name, v.get<bool>()});
            } else if (type == "color") {
                if (!v.is_string()) {
                    expect("a colour text");
                } else if (v.get<std::string>().empty()) {
                    // Tiled writes an unset colour as "": the property counts as absent.
                } else if (auto c = ParseTiledColor(v.get<std::string>())) {
                    set.Set({name, *c});
                } else {
                    fail(fmt::format("'{}' is not a colour (#AARRGGBB or #RRGGBB)",
                                     v.get<std::string>()));
                }
            } else if (type == "file") {
                if (!v.is_string())
                    expect("a file name");
                else
                    set.Set({name, FilePath{v.get<std::string>()}});
            } else if (type == "object") {
                auto i = IntOf(v);
                // 0 is accepted as the value for no object; only negative or non-integer ids are
                // refused. Whether the object exists is not checked here.
                if (!i || *i < 0)
                    expect("an object id");
                else
                    set.Set({name, ObjectId{*i}});
            } else if (type == "class") {
                if (!v.is_object()) {
                    expect("members");
                    continue;
                }
                std::string className;
                if (auto pt = p.find("propertytype"); pt != p.end() && pt->is_string())
                    className = pt->get<std::string>();
                if (auto member = Member(v, where, name, 0)) {
                    // The value was checked to be an object and the depth starts at 0, so Member
                    // returns a ClassValue here and std::get cannot throw.
                    std::get<ClassValue>(*member).className = className;
                    // The class property itself keeps typed at true; only the members inside it
                    // are marked untyped.
                    set.Set({name, std::move(*member)});
                }
            } else {
                fail(fmt::format("unknown property type '{}'", type));
            }
        }
        return set;
    }

    // Vertices are relative to their object, so no layer offset is added here.
    std::vector<glm::vec2> Points(const json& list, const std::string& key,
                                  const std::string& where) {
        std::vector<glm::vec2> out;
        if (!list.is_array()) {
            Error(where, fmt::format("'{}' must be a list of points", key));
            return out;
        }
        for (const json& p : list) {
            if (!p.is_object()) {
                Error(where,
                      fmt::format("'{}' holds {} instead of a point", key, JsonReader::KindOf(p)));
                // One bad entry drops the whole list, because leaving out a single vertex would
                // change the outline. The caller then also reports too few points.
                return {};
            }
            double x = Coordinate(p, "x", where), y = Coordinate(p, "y", where);
            out.push_back(ToWorldDelta(x, y));
        }
        return out;
    }

    // Scales and flips y, dividing in double before narrowing to float. The two origins coincide,
    // so this serves positions, offsets and sizes alike. At 32 pixels per unit, (64, 96) becomes
    // (2, -3).
    glm::vec2 ToWorldDelta(double xPx, double yPx) const {
        const double ppu = map_.pixelsPerUnit;
        return {static_cast<float>(xPx / ppu), static_cast<float>(-yPx / ppu)};
    }

    // Reads one object and appends it only at the very end, so each early return leaves no record
    // behind. The layer must already be in the map, as layerIndex is used at once.
    void Object(const json& o, int layerIndex, glm::dvec2 offsetPx, bool layerVisible,
                std::size_t indexInLayer) {
        const TiledLayer& layer = map_.layers[layerIndex];
        if (!o.is_object()) {
            Error(fmt::format("layer '{}'", layer.path),
                  fmt::format("entry {} of 'objects' is not an object", indexInLayer + 1));
            return;
        }
        TiledObject obj;
        auto idIt = o.find("id");
        int id = 0;
        if (idIt != o.end()) id = IntOf(*idIt).value_or(0);
        // The name is read before the id is judged, so that the message about a bad id can mention
        // it.
        obj.name = String(o, "name", fmt::format("layer '{}'", layer.path));
        if (id <= 0) {
            Error(fmt::format("layer '{}'", layer.path),
                  fmt::format("object number {} in the layer{} has no valid id", indexInLayer + 1,
                              obj.name.empty() ? "" : " ('" + obj.name + "')"));
            return;
        }
        obj.id = id;
        // The label needs both id and name, which are set by now; it marks the place in the
        // messages from here on.
        const std::string where = obj.Label();
        // The id is claimed before the object's kind is checked, so even an ignored text object
        // blocks a later object with the same id.
        if (!ids_.insert(obj.id).second) {
            Error(where, "another object has the same id (give every object its own id)");
            return;
        }
        obj.type = String(o, "type", where);
        if (obj.type.empty()) obj.type = String(o, "class", where);

        if (auto t = o.find("template"); t != o.end()) {
            Error(where, fmt::format("is made from the template {}; detach it in Tiled (Detach "
                                     "Template) so that the map holds the whole object",
                                     t->is_string() ? "'" + t->get<std::string>() + "'"
                                                    : std::string("file")));
            return;
        }
        const bool isText = o.contains("text");
        const bool isTile = o.contains("gid");
        if (isText || isTile) {
            const char* kind = isText ? "text" : "tile";
            if (!obj.type.empty())
                Error(where, fmt::format("is a {} object with type '{}'; a level element must be "
                                         "a rectangle, ellipse, point, polygon or polyline",
                                         kind, obj.type));
            else
                Warning(where, fmt::format("{} object ignored (the game does not draw Tiled {} "
                                           "objects)",
                                           kind, kind));
            return;
        }

        // Offset and position are summed in pixels and converted once: offset 32 plus x 64 at 32
        // pixels per unit gives 3.
        const double x = offsetPx.x + Coordinate(o, "x", where);
        const double y = offsetPx.y + Coordinate(o, "y", where);
        const double w = Coordinate(o, "width", where);
        const double h = Coordinate(o, "height", where);
        const double rot = Number(o, "rotation", 0.0, where);
        // Reported only; the object is still added with its negative size, so callers must look at
        // the report before using the map.
        if (w < 0 || h < 0) Error(where, fmt::format("has a negative size {} x {}", w, h));
        // The object's own flag is read first, so a malformed one is reported even inside a hidden
        // layer.
        obj.visible = Bool(o, "visible", true, where) && layerVisible;
        obj.layer = layerIndex;
        obj.position = ToWorldDelta(x, y);
        // fmod brings the angle within one turn and keeps its sign, and the minus turns clockwise
        // into counter-clockwise: 450 becomes 90, then -90.
        obj.rotation = static_cast<float>(-std::fmod(rot, 360.0));
        if (obj.rotation == 0.0f) obj.rotation = 0.0f;  // no -0

        // Shapes are told apart by marker fields, tested in this order. An object with none of
        // them is a rectangle, so that case must come last.
        if (Bool(o, "point", false, where)) {
            obj.shape = TiledShape::Point;
        } else if (Bool(o, "ellipse", false, where)) {
            obj.shape = TiledShape::Ellipse;
            obj.size = ToWorldDelta(w, h);
            // The conversion flips y, which is wrong for a height, so it is flipped back: height
            // 64 gives -2, then 2.
            obj.size.y = -obj.size.y;
        } else if (auto poly = o.find("polygon"); poly != o.end()) {
            obj.shape = TiledShape::Polygon;
            obj.points = Points(*poly, "polygon", where);
            if (obj.points.size() < 3)
                Error(where, fmt::format("polygon has {} point{} (needs at least 3)",
                                         obj.points.size(), obj.points.size() == 1 ? "" : "s"));
        } else if (auto line = o.find("polyline"); line != o.end()) {
            obj.shape = TiledShape::Polyline;
            obj.points = Points(*line, "polyline", where);
            if (obj.points.size() < 2)
                Error(where, fmt::format("polyline has {} point{} (needs at least 2)",
                                         obj.points.size(), obj.points.size() == 1 ? "" : "s"));
        } else {
            obj.shape = TiledShape::Rectangle;
            obj.size = ToWorldDelta(w, h);
            obj.size.y = -obj.size.y;
            // With size (2, 1) the corners are (0,0), (2,0), (2,-1), (0,-1): the box hangs below
            // its position because y points up.
            obj.points = {
                {0.0f, 0.0f}, {obj.size.x, 0.0f}, {obj.size.x, -obj.size.y}, {0.0f, -obj.size.y}};
        }
        obj.properties = Properties(o, where);
        map_.objects.push_back(std::move(obj));
    }

    // Walks one list of layers and calls itself for groups. The offset in pixels, the visibility
    // and the path come down already combined from the enclosing groups, so each layer adds only
    // its own part.
    void Layers(const json& list, int parent, glm::dvec2 offsetPx, bool visible,
                const std::string& parentPath, int depth) {
        const std::string owner =
            parent < 0 ? std::string("map") : fmt::format("layer '{}'", parentPath);
        if (!list.is_array()) {
            Error(owner, "'layers' must be a list of layers");
            return;
        }
        std::size_t number = 0;
        for (const json& l : list) {
            // Counted before any check, so the number in a message is the entry's place in the
            // file, starting at 1.
            ++number;
            if (!l.is_object()) {
                Error(owner, fmt::format("entry {} of 'layers' is not a layer", number));
                continue;
            }
            std::string name = String(l, "name", owner);
            std::string path = parentPath.empty() ? name : parentPath + "/" + name;
            const std::string where = fmt::format("layer '{}'", path);
            std::string type = String(l, "type", where);
            if (type == "tilelayer") {
                Warning(where, l.contains("chunks")
                                   ? "tile layer ignored with its chunks (levels are built "
                                     "from objects)"
                                   : "tile layer ignored (levels are built from objects)");
                continue;
            }
            if (type == "imagelayer") {
                Warning(where, "image layer ignored (levels are built from objects)");
                continue;
            }
            if (type != "objectgroup" && type != "group") {
                Warning(where, fmt::format("layer of unknown type '{}' ignored", type));
                continue;
            }
            TiledLayer layer;
            layer.id = Int(l, "id", 0, where);
            layer.name = name;
            layer.path = path;
            layer.group = type == "group";
            layer.parent = parent;
            // Offsets pile up in double pixels, and this sum is what objects and child layers
            // receive; the layer's stored offset is a converted copy for readers of the map.
            glm::dvec2 offset = offsetPx + glm::dvec2(Coordinate(l, "offsetx", where),
                                                      Coordinate(l, "offsety", where));
            layer.offset = ToWorldDelta(offset.x, offset.y);
            layer.visible = visible && Bool(l, "visible", true, where);
            layer.properties = Properties(l, where);
            // The index is taken before the push, and the visibility is copied before the layer is
            // moved from. Since a group is stored before its children are read, a parent's index
            // is smaller than that of its children.
            const int index = static_cast<int>(map_.layers.size());
            const bool layerVisible = layer.visible;
            map_.layers.push_back(std::move(layer));

            if (type == "objectgroup") {
                auto objects = l.find("objects");
                if (objects == l.end() || objects->is_null()) continue;
                if (!objects->is_array()) {
                    Error(where, "'objects' must be a list of objects");
                    continue;
                }
                std::size_t i = 0;
                for (const json& o : *objects)
                    Object(o, index, offset, layerVisible, i++);
            } else {
                // Checked before looking for children, so Layers is never entered with a depth
                // above 31. The group's own record is already stored by then.
                if (depth + 1 >= kMaxDepth) {
                    Error(where, fmt::format("groups nested more than {} deep", kMaxDepth));
                    continue;
                }
                auto children = l.find("layers");
                if (children == l.end() || children->is_null()) continue;
                Layers(*children, index, offset, layerVisible, path, depth + 1);
            }
        }
    }

    // Checks the document first, then fills the map. The early returns give nullopt; every later
    // problem is only reported and the map is still returned.
    std::optional<TiledMap> Read(std::string_view text) {
        std::optional<json> parsed = read_.Parse(text);
        if (!parsed) return std::nullopt;
        const json& doc = *parsed;
        if (!doc.is_object()) {
            report_.Error(fmt::format("{}: not a Tiled map (the file holds {}, not a map object)",
                                      map_.source, JsonReader::KindOf(doc)));
            return std::nullopt;
        }
        // A missing 'type' is let through; only a wrong one is refused. The orientation below is
        // treated the same way.
        if (auto t = doc.find("type");
            t != doc.end() && !(t->is_string() && t->get<std::string>() == "map")) {
            report_.Error(fmt::format(
                "{}: not a Tiled map (its type is {})", map_.source,
                t->is_string() ? "'" + t->get<std::string>() + "'" : JsonReader::KindOf(*t)));
            return std::nullopt;
        }
        if (auto o = doc.find("orientation");
            o != doc.end() && !(o->is_string() && o->get<std::string>() == "orthogonal")) {
            report_.Error(fmt::format(
                "{}: only orthogonal maps can be levels (this one is {})", map_.source,
                o->is_string() ? "'" + o->get<std::string>() + "'" : JsonReader::KindOf(*o)));
            return std::nullopt;
        }
        map_.width = Int(doc, "width", 0, "map");
        map_.height = Int(doc, "height", 0, "map");
        map_.tileWidth = Int(doc, "tilewidth", 0, "map");
        map_.tileHeight = Int(doc, "tileheight", 0, "map");
        map_.infinite = Bool(doc, "infinite", false, "map");
        // Must come before the layers: pixelsPerUnit is taken from these properties, and positions
        // converted earlier would use the default scale.
        map_.properties = Properties(doc, "map");
        if (const Property* ppu = map_.properties.Find("pixelsPerUnit")) {
            // Starts out of range, so a property that is neither int nor float, such as the text
            // "32", fails the check below and the default scale stays.
            double v = -1;
            if (auto* i = std::get_if<int>(&ppu->value)) v = *i;
            if (auto* d = std::get_if<double>(&ppu->value)) v = *d;
            // Written as a negated range so that a NaN, for which every comparison is false, would
            // be refused too.
            if (!(v >= kMinPixelsPerUnit && v <= kMaxPixelsPerUnit)) {
                Error("map",
                      fmt::format("property 'pixelsPerUnit': must be a number from {} to "
                                  "{} (int or float), not {}",
                                  kMinPixelsPerUnit, kMaxPixelsPerUnit, DescribeValue(ppu->value)));
            } else {
                map_.pixelsPerUnit = static_cast<float>(v);
            }
        }
        auto layers = doc.find("layers");
        if (layers == doc.end()) {
            Error("map", "has no 'layers'");
        } else {
            // Top-level layers have parent -1, no offset and an empty path, and are visible unless
            // they say otherwise.
            Layers(*layers, -1, {0.0, 0.0}, true, "", 0);
        }
        // Moves the caller's map out through the reference, so a Reader can be used for one Read
        // only.
        return std::move(map_);
    }

private:
    TiledMap& map_;
    MapReport& report_;
    JsonReader read_;
    // Ids used anywhere in the map, not per layer, because object properties refer to objects by
    // id alone.
    std::set<int> ids_;
};

}  // namespace

// The map lives here while the Reader fills it by reference. Its source is set before the Reader
// is built, because the constructor passes it on to the JsonReader for messages.
std::optional<TiledMap> TiledMap::Parse(std::string_view json, std::string source,
                                        MapReport& report) {
    TiledMap map;
    map.source = std::move(source);
    Reader reader(map, report);
    return reader.Read(json);
}

std::optional<TiledMap> TiledMap::Load(const std::filesystem::path& file, MapReport& report,
                                       std::string source) {
    // Done first, so that the messages about a failed open or read already have a name to show.
    if (source.empty()) source = file.string();
    // Binary mode hands the bytes on unchanged, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.Error(fmt::format("{}: cannot read the file: {}", source, std::strerror(errno)));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A failure halfway through would leave a cut-off text, so it is reported as a read error
    // instead of being parsed.
    if (in.bad()) {
        report.Error(fmt::format("{}: cannot read the file: read error", source));
        return std::nullopt;
    }
    return Parse(text.str(), std::move(source), report);
}

}  // namespace engine
