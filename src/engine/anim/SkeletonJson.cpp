#include "engine/anim/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/JsonFields.h"

namespace engine {
namespace {

using nlohmann::json;

using json_fields::FieldError;
using json_fields::Number;
using json_fields::Text;

float NumberOr(const json& obj, const char* field, float fallback) {
    return obj.contains(field) ? Number(obj[field], field) : fallback;
}

int IntOr(const json& obj, const char* field, int fallback) {
    return obj.contains(field) ? json_fields::Whole(obj[field], field) : fallback;
}

std::string TextOr(const json& obj, const char* field, std::string fallback = {}) {
    return obj.contains(field) ? Text(obj[field], field) : fallback;
}

glm::vec2 Vec2(const json& j, const std::string& field) {
    return json_fields::Point(j, field);
}

Color ColorOf(const json& j, const std::string& field) {
    return json_fields::ColorValue(j, field);
}

const json& Object(const json& j, const std::string& what) {
    if (!j.is_object()) throw FieldError(what + " must be an object");
    return j;
}

Shape ShapeOf(const json& j) {
    Shape s;
    std::string kind = TextOr(j, "shape", "rect");
    if (kind == "rect")
        s.kind = ShapeKind::Rect;
    else if (kind == "roundrect")
        s.kind = ShapeKind::RoundedRect;
    else if (kind == "circle" || kind == "ellipse")
        s.kind = ShapeKind::Ellipse;
    else if (kind == "polygon")
        s.kind = ShapeKind::Polygon;
    else
        throw FieldError("'shape' is '" + kind +
                         "', not one of rect, roundrect, circle, ellipse, polygon");
    if (j.contains("size")) s.size = Vec2(j["size"], "size");
    if (kind == "circle" && j.contains("radius")) {
        float r = Number(j["radius"], "radius");
        s.size = {2 * r, 2 * r};
    } else if (j.contains("radius")) {
        s.cornerRadius = Number(j["radius"], "radius");
    }
    if (s.size.x < 0 || s.size.y < 0) throw FieldError("'size' must not be negative");
    if (j.contains("pivot")) s.pivot = Vec2(j["pivot"], "pivot");
    if (s.kind == ShapeKind::Polygon) {
        if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3)
            throw FieldError("a polygon needs 'points' with at least three [x, y]");
        for (const auto& p : j["points"])
            s.points.push_back(Vec2(p, "points"));
    }
    if (j.contains("fill")) s.fill = ColorOf(j["fill"], "fill");
    if (j.contains("outline")) {
        const json& o = Object(j["outline"], "'outline'");
        if (o.contains("color")) s.outlineColor = ColorOf(o["color"], "outline.color");
        s.outlineWidth = NumberOr(o, "width", 0.05f);
    }
    if (j.contains("texture")) {
        const json& t = Object(j["texture"], "'texture'");
        static const std::map<std::string, PatternKind> kinds = {
            {"stripes", PatternKind::Stripes},
            {"noise", PatternKind::Noise},
            {"gradient", PatternKind::Gradient},
            {"checker", PatternKind::Checker},
            {"bricks", PatternKind::Bricks}};
        std::string type = TextOr(t, "type");
        auto it = kinds.find(type);
        if (it == kinds.end())
            throw FieldError("'texture.type' is '" + type +
                             "', not one of stripes, noise, gradient, checker, bricks");
        s.pattern.kind = it->second;
        s.pattern.a = t.contains("a") ? ColorOf(t["a"], "texture.a") : s.fill;
        s.pattern.b = t.contains("b") ? ColorOf(t["b"], "texture.b") : Color::Black();
        s.pattern.scale = NumberOr(t, "scale", s.pattern.scale);
        s.pattern.angle = NumberOr(t, "angle", s.pattern.angle);
        s.pattern.seed = IntOr(t, "seed", 1);
    }
    return s;
}

std::shared_ptr<Attachment> AttachmentOf(const json& j, const std::string& name) {
    Object(j, "an attachment");
    auto a = std::make_shared<Attachment>();
    a->name = TextOr(j, "name", name);
    std::string type = TextOr(j, "type", "shape");
    if (type == "shape") {
        a->kind = Attachment::Kind::Shape;
        a->shape = ShapeOf(j);
    } else if (type == "image") {
        a->kind = Attachment::Kind::Image;
        if (!j.contains("sprite")) throw FieldError("an image needs 'sprite' (a sprite name)");
        a->sprite = Text(j["sprite"], "sprite");
        if (j.contains("size")) a->size = Vec2(j["size"], "size");
        if (j.contains("pivot")) a->pivot = Vec2(j["pivot"], "pivot");
    } else {
        throw FieldError("'type' is '" + type + "', not shape or image");
    }
    a->offset = {NumberOr(j, "x", 0), NumberOr(j, "y", 0)};
    a->rotation = NumberOr(j, "rotation", 0);
    a->scale = {NumberOr(j, "scaleX", 1), NumberOr(j, "scaleY", 1)};
    if (j.contains("color")) a->color = ColorOf(j["color"], "color");
    return a;
}

Curve CurveOf(const json& key) {
    if (!key.contains("curve")) return Curve::Linear();
    const json& c = key["curve"];
    if (c.is_string()) {
        std::string s = c.get<std::string>();
        if (s == "linear") return Curve::Linear();
        if (s == "stepped") return Curve::Stepped();
        Ease e;
        if (EaseFromName(s, e)) return Curve::Eased(e);
        throw FieldError("'curve' is '" + s +
                         "', not linear, stepped, an ease name or [cx1, cy1, cx2, cy2]");
    }
    if (c.is_array() && c.size() == 4) {
        float v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = Number(c[i], "curve");
        return Curve::Bezier(v[0], v[1], v[2], v[3]);
    }
    throw FieldError("'curve' must be linear, stepped, an ease name or [cx1, cy1, cx2, cy2]");
}

// Reads the keys of one timeline: times in order, each key through `read`.
template <class Read>
void Keys(const json& keys, const std::string& what, std::vector<float>& times, Read read) {
    if (!keys.is_array() || keys.empty())
        throw FieldError(what + " must be a non-empty array of keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        if (!k.is_object())
            throw FieldError(what + " key " + std::to_string(i + 1) + " must be an object");
        float t = NumberOr(k, "time", 0);
        if (t < 0)
            throw FieldError(what + " key " + std::to_string(i + 1) +
                             ": 'time' must not be negative");
        if (!times.empty() && t < times.back())
            throw FieldError(what + " keys are not in time order (key " + std::to_string(i + 1) +
                             ")");
        times.push_back(t);
        read(k);
    }
}

Animation AnimationOf(const json& j, const std::string& name, const SkeletonData& data) {
    Object(j, "an animation");
    Animation anim;
    anim.name = name;
    if (j.contains("bones")) {
        for (auto& [boneName, tls] : Object(j["bones"], "'bones'").items()) {
            int bone = data.FindBone(boneName);
            if (bone < 0) throw FieldError("bone '" + boneName + "' is not defined");
            for (auto& [prop, keys] : Object(tls, "bone '" + boneName + "'").items()) {
                BoneTimeline tl;
                tl.bone = bone;
                std::string what = "bone '" + boneName + "' " + prop;
                if (prop == "rotate") {
                    tl.property = BoneTimeline::Property::Rotate;
                    Keys(keys, what, tl.times, [&](const json& k) {
                        tl.values.push_back({NumberOr(k, "angle", NumberOr(k, "value", 0)), 0});
                        tl.curves.push_back(CurveOf(k));
                    });
                } else if (prop == "translate" || prop == "scale") {
                    tl.property = prop == "translate" ? BoneTimeline::Property::Translate
                                                      : BoneTimeline::Property::Scale;
                    float def = prop == "scale" ? 1.0f : 0.0f;
                    Keys(keys, what, tl.times, [&](const json& k) {
                        tl.values.push_back({NumberOr(k, "x", def), NumberOr(k, "y", def)});
                        tl.curves.push_back(CurveOf(k));
                    });
                } else {
                    throw FieldError(what + ": not rotate, translate or scale");
                }
                anim.bones.push_back(std::move(tl));
            }
        }
    }
    if (j.contains("slots")) {
        for (auto& [slotName, tls] : Object(j["slots"], "'slots'").items()) {
            int slot = data.FindSlot(slotName);
            if (slot < 0) throw FieldError("slot '" + slotName + "' is not defined");
            for (auto& [prop, keys] : Object(tls, "slot '" + slotName + "'").items()) {
                std::string what = "slot '" + slotName + "' " + prop;
                if (prop == "color" || prop == "alpha") {
                    ColorTimeline tl;
                    tl.slot = slot;
                    tl.alphaOnly = prop == "alpha";
                    Keys(keys, what, tl.times, [&](const json& k) {
                        if (tl.alphaOnly) {
                            tl.values.push_back(Color{1, 1, 1, NumberOr(k, "value", 1)});
                        } else {
                            if (!k.contains("color"))
                                throw FieldError(what + ": a key needs 'color'");
                            tl.values.push_back(ColorOf(k["color"], "color"));
                        }
                        tl.curves.push_back(CurveOf(k));
                    });
                    anim.colors.push_back(std::move(tl));
                } else if (prop == "attachment") {
                    AttachmentTimeline tl;
                    tl.slot = slot;
                    Keys(keys, what, tl.times, [&](const json& k) {
                        if (!k.contains("name") || k["name"].is_null())
                            tl.names.emplace_back();
                        else
                            tl.names.push_back(Text(k["name"], "name"));
                    });
                    anim.attachments.push_back(std::move(tl));
                } else {
                    throw FieldError(what + ": not color, alpha or attachment");
                }
            }
        }
    }
    if (j.contains("events")) {
        const json& evs = j["events"];
        if (!evs.is_array()) throw FieldError("'events' must be an array of keys");
        for (const json& k : evs) {
            Object(k, "an event key");
            std::string en = k.contains("name") ? Text(k["name"], "name") : std::string();
            int ei = data.FindEvent(en);
            if (ei < 0) throw FieldError("event '" + en + "' is not defined in 'events'");
            const EventData& ed = data.events[ei];
            EventKey key;
            key.time = NumberOr(k, "time", 0);
            if (key.time < 0) throw FieldError("event '" + en + "': 'time' must not be negative");
            key.event = ei;
            key.intValue = IntOr(k, "int", ed.intValue);
            key.floatValue = NumberOr(k, "float", ed.floatValue);
            key.stringValue = TextOr(k, "string", ed.stringValue);
            anim.events.push_back(std::move(key));
        }
    }
    anim.Finish();
    return anim;
}

std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

}  // namespace

SkeletonJson::Result SkeletonJson::Parse(std::string_view text, std::string_view source) {
    Result result;
    auto fail = [&](std::string message) {
        std::string line = std::string(source) + ": " + message;
        Log::Error(line);
        result.errors.push_back(std::move(line));
    };
    JsonReader read{std::string(source)};
    std::optional<json> parsed = read.Parse(text);
    if (!parsed) {
        fail(read.errors().front().substr(source.size() + 2));
        return result;
    }
    const json& doc = *parsed;
    if (!doc.is_object()) {
        fail("not a skeleton file (expected an object with 'bones' and 'slots')");
        return result;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = std::string(source);
    bool structural = true;

    // Bones, parents first.
    if (!doc.contains("bones") || !doc["bones"].is_array() || doc["bones"].empty()) {
        fail("'bones' must be a non-empty array");
        return result;
    }
    for (std::size_t i = 0; i < doc["bones"].size(); ++i) {
        const json& j = doc["bones"][i];
        std::string label = "bone " + std::to_string(i + 1);
        try {
            Object(j, "a bone");
            if (!j.contains("name")) throw FieldError("needs a 'name'");
            BoneData b;
            b.name = Text(j["name"], "name");
            label = "bone '" + b.name + "'";
            if (data->FindBone(b.name) >= 0) throw FieldError("is defined twice");
            if (j.contains("parent")) {
                std::string parent = Text(j["parent"], "parent");
                b.parent = data->FindBone(parent);
                if (b.parent < 0) {
                    bool later = false;
                    for (const json& o : doc["bones"])
                        later |= o.is_object() && o.contains("name") && o["name"] == parent;
                    throw FieldError(
                        "parent '" + parent + "' is " +
                        (later ? "listed after it (parents come first)" : "not defined"));
                }
            }
            b.length = NumberOr(j, "length", 0);
            b.x = NumberOr(j, "x", 0);
            b.y = NumberOr(j, "y", 0);
            b.rotation = NumberOr(j, "rotation", 0);
            b.scaleX = NumberOr(j, "scaleX", 1);
            b.scaleY = NumberOr(j, "scaleY", 1);
            data->bones.push_back(std::move(b));
        } catch (const std::exception& e) {
            fail(label + ": " + e.what());
            structural = false;
            // Keep the name so that later bones and slots naming it do not cascade errors.
            BoneData placeholder;
            if (j.is_object() && j.contains("name") && j["name"].is_string())
                placeholder.name = j["name"].get<std::string>();
            data->bones.push_back(std::move(placeholder));
        }
    }

    // Slots, in draw order.
    if (doc.contains("slots")) {
        if (!doc["slots"].is_array()) {
            fail("'slots' must be an array");
            structural = false;
        } else {
            for (std::size_t i = 0; i < doc["slots"].size(); ++i) {
                const json& j = doc["slots"][i];
                std::string label = "slot " + std::to_string(i + 1);
                try {
                    Object(j, "a slot");
                    if (!j.contains("name")) throw FieldError("needs a 'name'");
                    SlotData s;
                    s.name = Text(j["name"], "name");
                    label = "slot '" + s.name + "'";
                    if (data->FindSlot(s.name) >= 0) throw FieldError("is defined twice");
                    if (!j.contains("bone")) throw FieldError("needs a 'bone'");
                    std::string bone = Text(j["bone"], "bone");
                    s.bone = data->FindBone(bone);
                    if (s.bone < 0) throw FieldError("bone '" + bone + "' is not defined");
                    if (j.contains("color")) s.color = ColorOf(j["color"], "color");
                    if (j.contains("attachment") && !j["attachment"].is_null())
                        s.attachment = Text(j["attachment"], "attachment");
                    data->slots.push_back(std::move(s));
                } catch (const std::exception& e) {
                    fail(label + ": " + e.what());
                    structural = false;
                }
            }
        }
    }
    if (!structural) return result;

    // Events (before animations, which name them).
    if (doc.contains("events")) {
        if (!doc["events"].is_object()) {
            fail("'events' must be an object of event name -> {int, float, string}");
        } else {
            for (auto& [name, j] : doc["events"].items()) {
                try {
                    EventData ev;
                    ev.name = name;
                    if (!j.is_null()) {
                        Object(j, "an event");
                        ev.intValue = IntOr(j, "int", 0);
                        ev.floatValue = NumberOr(j, "float", 0);
                        ev.stringValue = TextOr(j, "string");
                    }
                    data->events.push_back(std::move(ev));
                } catch (const std::exception& e) {
                    fail("event '" + name + "': " + e.what());
                }
            }
        }
    }

    // Skins: skin name -> slot name -> attachment name -> attachment.
    if (doc.contains("skins")) {
        if (!doc["skins"].is_object()) {
            fail("'skins' must be an object of skin name -> {slot: {name: attachment}}");
        } else {
            for (auto& [skinName, slots] : doc["skins"].items()) {
                auto skin = std::make_shared<Skin>(skinName);
                if (!slots.is_object()) {
                    fail("skin '" + skinName + "': must be an object of slot name -> attachments");
                    continue;
                }
                for (auto& [slotName, atts] : slots.items()) {
                    int slot = data->FindSlot(slotName);
                    if (slot < 0) {
                        fail("skin '" + skinName + "': slot '" + slotName + "' is not defined");
                        continue;
                    }
                    if (!atts.is_object()) {
                        fail("skin '" + skinName + "', slot '" + slotName +
                             "': must be an object of attachment name -> attachment");
                        continue;
                    }
                    for (auto& [attName, att] : atts.items()) {
                        try {
                            skin->SetAttachment(slot, attName, AttachmentOf(att, attName));
                        } catch (const std::exception& e) {
                            fail("skin '" + skinName + "', slot '" + slotName + "', attachment '" +
                                 attName + "': " + e.what() + "; left out");
                        }
                    }
                }
                data->skins[skinName] = std::move(skin);
            }
        }
    }

    // Animations.
    if (doc.contains("animations")) {
        if (!doc["animations"].is_object()) {
            fail("'animations' must be an object of animation name -> timelines");
        } else {
            for (auto& [name, j] : doc["animations"].items()) {
                try {
                    data->animations.emplace(name, AnimationOf(j, name, *data));
                } catch (const std::exception& e) {
                    fail("animation '" + name + "': " + e.what() + "; left out");
                }
            }
        }
    }
    result.data = std::move(data);
    return result;
}

SkeletonJson::Result SkeletonJson::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Result r;
        std::string line = file.string() + ": cannot be read";
        Log::Error(line);
        r.errors.push_back(std::move(line));
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string());
}

std::shared_ptr<const SkeletonData> SkeletonJson::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    if (auto path = Content::Find(name, "json")) data = LoadFile(*path).data;
    cache.emplace(std::string(name), data);
    return data;
}

void SkeletonJson::ClearCache() {
    Cache().clear();
}

}  // namespace engine
