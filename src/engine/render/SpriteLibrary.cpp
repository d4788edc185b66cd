/*
 * Turns sprite JSON into a name-to-definition map that loads itself on first use. Find, Define and
 * Names go through EnsureLoaded, which reads the content text once and passes it to LoadFromText.
 * That function empties the map and parses sprite by sprite, using the reader's error count to
 * decide whether each one is kept. Changes to the map raise version_, which tells users of the
 * definitions that their derived data is stale. All state is static and has no locking.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/JsonFields.h"

namespace engine {
namespace {

using Json = JsonReader::Json;
using json_fields::ColorOf;
using json_fields::Vec2;

// An optional float field; `name` is how messages call it ("texture.scale").
std::optional<float> FloatOf(JsonReader& read, const Json& owner, const char* key,
                             std::string_view place, std::string_view name) {
    auto it = owner.find(key);
    if (it == owner.end()) return std::nullopt;
    return read.FloatValue(*it, "'" + std::string(name) + "'", place);
}

// One shape of a sprite; faults are recorded in `read` (the caller leaves the sprite out).
Shape ShapeOf(JsonReader& read, const Json& j, const SpriteDef& sprite, const std::string& at) {
    Shape s;
    // The sprite's own size and pivot are the defaults, so the caller must have read them before
    // its shapes.
    s.size = sprite.size;
    s.pivot = sprite.pivot;
    if (!read.IsObject(j, "a shape", at)) return s;
    std::string kind = read.String(j, "shape", at).value_or("rect");
    if (kind == "rect")
        s.kind = ShapeKind::Rect;
    else if (kind == "roundrect" || kind == "rounded_rect")
        s.kind = ShapeKind::RoundedRect;
    else if (kind == "circle" || kind == "ellipse")
        s.kind = ShapeKind::Ellipse;
    else if (kind == "polygon")
        s.kind = ShapeKind::Polygon;
    else
        read.Error(
            at, "'shape' is '" + kind + "', not one of rect, roundrect, circle, ellipse, polygon");
    if (auto v = Vec2(read, j, "size", at)) s.size = *v;
    if (s.size.x < 0 || s.size.y < 0) read.Error(at, "'size' must not be negative");
    if (auto v = Vec2(read, j, "pivot", at)) s.pivot = *v;
    if (auto v = Vec2(read, j, "offset", at)) s.offset = *v;
    if (auto v = read.Float(j, "radius", at)) s.cornerRadius = *v;
    if (s.kind == ShapeKind::Polygon) s.points = json_fields::PolygonPoints(read, j, at);
    if (auto c = ColorOf(read, j, "fill", at)) s.fill = *c;
    if (j.contains("outline")) {
        const Json& o = j["outline"];
        if (!o.is_object()) {
            read.Error(at, "'outline' must be {color, width}, not " + JsonReader::Describe(o));
        } else {
            if (auto c = ColorOf(read, o, "color", at, "outline.color")) s.outlineColor = *c;
            // The fallback width applies only when an outline object is present; without one the
            // Shape's own default stays.
            s.outlineWidth = FloatOf(read, o, "width", at, "outline.width").value_or(0.05f);
        }
    }
    // Read after the fill, because the fill is passed on to the pattern.
    if (const Json* t = read.Object(j, "texture", at))
        s.pattern = json_fields::PatternOf(read, *t, at, s.fill);
    return s;
}

}  // namespace

// The pointer refers to the entry in the map: it survives additions of other names, but not Reset
// or LoadFromText, which clear the map.
const SpriteDef* SpriteLibrary::Find(std::string_view name) {
    EnsureLoaded();
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteLibrary::Define(std::string name, SpriteDef def) {
    // Loading first matters: a later first load would clear the map and lose this definition.
    EnsureLoaded();
    sprites_[std::move(name)] = std::move(def);
    ++version_;
}

void SpriteLibrary::Reset() {
    sprites_.clear();
    loaded_ = false;
    ++version_;
}

std::vector<std::string> SpriteLibrary::Names() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& [n, d] : sprites_)
        out.push_back(n);
    return out;
}

void SpriteLibrary::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or unreadable file is not tried again at every lookup until
    // Reset.
    loaded_ = true;
    auto path = Content::Find("sprites", "json");
    if (!path) return;  // Content said why
    auto text = Content::ReadText("sprites", "json");
    if (!text) return;
    LoadFromText(*text, path->string());
}

int SpriteLibrary::LoadFromText(std::string_view text, std::string_view source) {
    // Also set here, so text loaded directly is not replaced by the content file at the next Find.
    loaded_ = true;
    sprites_.clear();
    ++version_;
    JsonReader read{std::string(source)};
    read.SetSink([](const std::string& line) { Log::Error(line); });
    std::optional<Json> doc = read.Parse(text);
    // The old definitions are already gone here, so a file that fails as a whole leaves the
    // library empty and counts as one error.
    if (!doc) return 1;
    if (!doc->is_object() || !doc->contains("sprites") || !(*doc)["sprites"].is_object()) {
        read.Error("", "not a sprite file (expected {\"sprites\": {name: definition}})");
        return 1;
    }
    int errors = 0;
    read.SetSuffix("; sprite left out");
    for (auto& [name, j] : (*doc)["sprites"].items()) {
        SpriteDef def;
        // A sprite is judged by whether the count moved while it was read, so several bad fields
        // still add just one to errors.
        const int before = read.count();
        const std::string at = "sprite '" + name + "'";
        if (read.IsObject(j, "a sprite", at)) {
            if (auto v = Vec2(read, j, "size", at)) def.size = *v;
            if (auto v = Vec2(read, j, "pivot", at)) def.pivot = *v;
            if (j.contains("shapes")) {
                if (const Json* shapes = read.Array(j, "shapes", at))
                    for (std::size_t i = 0; i < shapes->size(); ++i)
                        def.shapes.push_back(ShapeOf(read, (*shapes)[i], def,
                                                     at + ", shape " + std::to_string(i + 1)));
            } else {
                // Without "shapes" the sprite's object is read a second time as its only shape.
                def.shapes.push_back(ShapeOf(read, j, def, at));
            }
        }
        if (read.count() != before) {
            ++errors;
            continue;
        }
        if (!Content::root().empty()) {
            // The error_code overload reports file system trouble as "not a regular file" instead
            // of throwing.
            std::error_code ec;
            auto png = Content::root() / "sprites" / (name + ".png");
            if (std::filesystem::is_regular_file(png, ec)) def.png = png;
        }
        sprites_[name] = std::move(def);
    }
    return errors;
}

}  // namespace engine
