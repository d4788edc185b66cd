#include "engine/render/SpriteLibrary.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/content/Content.h"

namespace engine {
namespace {

using nlohmann::json;

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

glm::vec2 Vec2(const json& j, const char* field) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw FieldError(std::string("'") + field + "' must be [x, y] numbers");
    return {j[0].get<float>(), j[1].get<float>()};
}

Color ColorOf(const json& j, const char* field) {
    if (!j.is_string()) throw FieldError(std::string("'") + field + "' must be a colour string");
    auto c = Color::ParseHex(j.get<std::string>());
    if (!c)
        throw FieldError(std::string("'") + field + "' is not a colour: '" + j.get<std::string>() +
                         "' (use #rrggbb or #rrggbbaa)");
    return *c;
}

float Number(const json& j, const char* field) {
    if (!j.is_number()) throw FieldError(std::string("'") + field + "' must be a number");
    return j.get<float>();
}

Shape ShapeOf(const json& j, const SpriteDef& sprite) {
    if (!j.is_object()) throw FieldError("a shape must be an object");
    Shape s;
    s.size = sprite.size;
    s.pivot = sprite.pivot;
    std::string kind = j.value("shape", std::string("rect"));
    if (kind == "rect")
        s.kind = ShapeKind::Rect;
    else if (kind == "roundrect" || kind == "rounded_rect")
        s.kind = ShapeKind::RoundedRect;
    else if (kind == "circle" || kind == "ellipse")
        s.kind = ShapeKind::Ellipse;
    else if (kind == "polygon")
        s.kind = ShapeKind::Polygon;
    else
        throw FieldError("'shape' is '" + kind +
                         "', not one of rect, roundrect, circle, ellipse, polygon");
    if (j.contains("size")) s.size = Vec2(j["size"], "size");
    if (s.size.x < 0 || s.size.y < 0) throw FieldError("'size' must not be negative");
    if (j.contains("pivot")) s.pivot = Vec2(j["pivot"], "pivot");
    if (j.contains("offset")) s.offset = Vec2(j["offset"], "offset");
    if (j.contains("radius")) s.cornerRadius = Number(j["radius"], "radius");
    if (s.kind == ShapeKind::Polygon) {
        if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3)
            throw FieldError("a polygon needs 'points' with at least three [x, y]");
        for (const auto& p : j["points"])
            s.points.push_back(Vec2(p, "points"));
    }
    if (j.contains("fill")) s.fill = ColorOf(j["fill"], "fill");
    if (j.contains("outline")) {
        const json& o = j["outline"];
        if (!o.is_object()) throw FieldError("'outline' must be {color, width}");
        if (o.contains("color")) s.outlineColor = ColorOf(o["color"], "outline.color");
        s.outlineWidth = o.contains("width") ? Number(o["width"], "outline.width") : 0.05f;
    }
    if (j.contains("texture")) {
        const json& t = j["texture"];
        if (!t.is_object()) throw FieldError("'texture' must be an object");
        std::string type = t.value("type", std::string());
        static const std::map<std::string, PatternKind> kinds = {
            {"stripes", PatternKind::Stripes},
            {"noise", PatternKind::Noise},
            {"gradient", PatternKind::Gradient},
            {"checker", PatternKind::Checker},
            {"bricks", PatternKind::Bricks}};
        auto it = kinds.find(type);
        if (it == kinds.end())
            throw FieldError("'texture.type' is '" + type +
                             "', not one of stripes, noise, gradient, checker, bricks");
        s.pattern.kind = it->second;
        s.pattern.a = t.contains("a") ? ColorOf(t["a"], "texture.a") : s.fill;
        s.pattern.b = t.contains("b") ? ColorOf(t["b"], "texture.b") : Color::Black();
        if (t.contains("scale")) s.pattern.scale = Number(t["scale"], "texture.scale");
        if (t.contains("angle")) s.pattern.angle = Number(t["angle"], "texture.angle");
        if (t.contains("seed"))
            s.pattern.seed = static_cast<int>(Number(t["seed"], "texture.seed"));
    }
    return s;
}

}  // namespace

const SpriteDef* SpriteLibrary::Find(std::string_view name) {
    EnsureLoaded();
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteLibrary::Define(std::string name, SpriteDef def) {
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
    loaded_ = true;
    auto path = Content::Find("sprites", "json");
    if (!path) return;  // Content said why
    auto text = Content::ReadText("sprites", "json");
    if (!text) return;
    LoadFromText(*text, path->string());
}

int SpriteLibrary::LoadFromText(std::string_view text, std::string_view source) {
    loaded_ = true;
    sprites_.clear();
    ++version_;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
        !doc["sprites"].is_object()) {
        Log::Errorf("{}: not a sprite file (expected {{\"sprites\": {{name: definition}}}})",
                    source);
        return 1;
    }
    int errors = 0;
    for (auto& [name, j] : doc["sprites"].items()) {
        SpriteDef def;
        int shapeIndex = -1;
        try {
            if (!j.is_object()) throw FieldError("a sprite must be an object");
            if (j.contains("size")) def.size = Vec2(j["size"], "size");
            if (j.contains("pivot")) def.pivot = Vec2(j["pivot"], "pivot");
            if (j.contains("shapes")) {
                if (!j["shapes"].is_array()) throw FieldError("'shapes' must be an array");
                for (const auto& s : j["shapes"]) {
                    ++shapeIndex;
                    def.shapes.push_back(ShapeOf(s, def));
                }
            } else {
                def.shapes.push_back(ShapeOf(j, def));
            }
        } catch (const std::exception& e) {
            ++errors;
            if (shapeIndex >= 0)
                Log::Errorf("{}: sprite '{}', shape {}: {}; sprite left out", source, name,
                            shapeIndex + 1, e.what());
            else
                Log::Errorf("{}: sprite '{}': {}; sprite left out", source, name, e.what());
            continue;
        }
        if (!Content::root().empty()) {
            std::error_code ec;
            auto png = Content::root() / "sprites" / (name + ".png");
            if (std::filesystem::is_regular_file(png, ec)) def.png = png;
        }
        sprites_[name] = std::move(def);
    }
    return errors;
}

}  // namespace engine
