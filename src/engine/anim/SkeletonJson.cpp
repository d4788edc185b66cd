/*
 * Turns skeleton JSON into SkeletonData and caches the results by content name. Load looks in the
 * cache, then finds the file and passes it through LoadFile to Parse, which reads bones, slots,
 * events, skins and animations in that order because later sections refer to earlier ones by
 * index. The helpers report problems to one shared JsonReader and carry on with defaults; Parse
 * compares its error count before and after an item to decide whether to keep it. Errors in bones
 * or slots end the parse without data, while a broken attachment or animation is just left out.
 */
#include "engine/anim/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/JsonFields.h"

namespace engine {
namespace {

using Json = JsonReader::Json;
using json_fields::ColorOf;
using json_fields::Vec2;

// Optional fields with their defaults; a malformed one is recorded and gives the default.
float NumberOr(JsonReader& read, const Json& obj, const char* field, float fallback,
               const std::string& at) {
    return read.Float(obj, field, at).value_or(fallback);
}

int IntOr(JsonReader& read, const Json& obj, const char* field, int fallback,
          const std::string& at) {
    return static_cast<int>(read.Int(obj, field, at).value_or(fallback));
}

std::string TextOr(JsonReader& read, const Json& obj, const char* field, const std::string& at,
                   std::string fallback = {}) {
    return read.String(obj, field, at).value_or(std::move(fallback));
}

// Builds a shape from its JSON fields, with "rect" as the kind when none is given. A bad field is
// recorded and leaves the Shape's own default, so the result is complete but may have to be
// discarded by the caller.
Shape ShapeOf(JsonReader& read, const Json& j, const std::string& at) {
    Shape s;
    std::string kind = TextOr(read, j, "shape", at, "rect");
    if (kind == "rect")
        s.kind = ShapeKind::Rect;
    else if (kind == "roundrect")
        s.kind = ShapeKind::RoundedRect;
    else if (kind == "circle" || kind == "ellipse")
        s.kind = ShapeKind::Ellipse;
    else if (kind == "polygon")
        s.kind = ShapeKind::Polygon;
    else
        read.Error(
            at, "'shape' is '" + kind + "', not one of rect, roundrect, circle, ellipse, polygon");
    if (auto v = Vec2(read, j, "size", at)) s.size = *v;
    // The text of kind is tested here because circle and ellipse share one ShapeKind. For a circle
    // the radius replaces any 'size': radius 0.5 gives a size of 1 by 1. For other kinds it
    // becomes the corner radius.
    if (auto r = read.Float(j, "radius", at)) {
        if (kind == "circle")
            s.size = {2 * *r, 2 * *r};
        else
            s.cornerRadius = *r;
    }
    // Tested after the radius has been applied, so a circle with a negative radius is reported
    // too.
    if (s.size.x < 0 || s.size.y < 0) read.Error(at, "'size' must not be negative");
    if (auto v = Vec2(read, j, "pivot", at)) s.pivot = *v;
    if (s.kind == ShapeKind::Polygon) s.points = json_fields::PolygonPoints(read, j, at);
    if (auto c = ColorOf(read, j, "fill", at)) s.fill = *c;
    if (const Json* o = read.Object(j, "outline", at)) {
        if (auto c = ColorOf(read, *o, "color", at, "outline.color")) s.outlineColor = *c;
        s.outlineWidth = NumberOr(read, *o, "width", 0.05f, at);
    }
    // Must follow the reading of 'fill', since the fill colour is passed on to the pattern.
    if (const Json* t = read.Object(j, "texture", at))
        s.pattern = json_fields::PatternOf(read, *t, at, s.fill);
    return s;
}

// Does not return null: on errors the caller gets a partly filled attachment and must check the
// reader's error count before using it.
std::shared_ptr<Attachment> AttachmentOf(JsonReader& read, const Json& j, const std::string& name,
                                         const std::string& at) {
    auto a = std::make_shared<Attachment>();
    if (!read.IsObject(j, "an attachment", at)) return a;
    // The attachment's own 'name' wins over the key it is listed under. The skin still files it
    // under the key, so the two can differ.
    a->name = TextOr(read, j, "name", at, name);
    std::string type = TextOr(read, j, "type", at, "shape");
    if (type == "shape") {
        a->kind = Attachment::Kind::Shape;
        a->shape = ShapeOf(read, j, at);
    } else if (type == "image") {
        a->kind = Attachment::Kind::Image;
        if (!j.contains("sprite"))
            read.Error(at, "an image needs 'sprite' (a sprite name)");
        else
            a->sprite = TextOr(read, j, "sprite", at);
        if (auto v = Vec2(read, j, "size", at)) a->size = *v;
        if (auto v = Vec2(read, j, "pivot", at)) a->pivot = *v;
    } else {
        read.Error(at, "'type' is '" + type + "', not shape or image");
    }
    a->offset = {NumberOr(read, j, "x", 0, at), NumberOr(read, j, "y", 0, at)};
    a->rotation = NumberOr(read, j, "rotation", 0, at);
    a->scale = {NumberOr(read, j, "scaleX", 1, at), NumberOr(read, j, "scaleY", 1, at)};
    if (auto c = ColorOf(read, j, "color", at)) a->color = *c;
    return a;
}

// Reads how a key's value moves on. A key without 'curve' is linear, and so is one whose curve is
// malformed, after the error is recorded; this way a curve is returned for any key.
Curve CurveOf(JsonReader& read, const Json& key, const std::string& at) {
    if (!key.contains("curve")) return Curve::Linear();
    const Json& c = key["curve"];
    if (c.is_string()) {
        std::string s = c.get<std::string>();
        if (s == "linear") return Curve::Linear();
        if (s == "stepped") return Curve::Stepped();
        Ease e;
        // Ease names are tried last, after the two fixed words have been ruled out.
        if (EaseFromName(s, e)) return Curve::Eased(e);
        read.Error(at, "'curve' is '" + s +
                           "', not linear, stepped, an ease name or [cx1, cy1, cx2, cy2]");
        return Curve::Linear();
    }
    if (c.is_array() && c.size() == 4) {
        // The starting values stand in for any number that fails to read: [0.2, "x", 0.8, 1]
        // records an error and gives 0.2, 0, 0.8, 1.
        float v[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i)
            v[i] = read.FloatValue(c[i], "'curve'", at).value_or(v[i]);
        return Curve::Bezier(v[0], v[1], v[2], v[3]);
    }
    read.Error(at, "'curve' must be linear, stepped, an ease name or [cx1, cy1, cx2, cy2]");
    return Curve::Linear();
}

// Reads the keys of one timeline: times in order, each key through `read`.
template <class ReadKey>
void Keys(JsonReader& read, const Json& keys, const std::string& what, const std::string& at,
          std::vector<float>& times, ReadKey readKey) {
    // An empty array is refused as well, so a timeline without errors has at least one key.
    if (!keys.is_array() || keys.empty()) {
        read.Error(at, what + " must be a non-empty array of keys");
        return;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        const std::string key = what + " key " + std::to_string(i + 1);
        if (!k.is_object()) {
            read.Error(at, key + " must be an object");
            // Skipped before anything is stored, so times gains no entry without a matching call
            // to readKey. The timelines rely on this: times and their value arrays are parallel.
            continue;
        }
        float t = NumberOr(read, k, "time", 0, at);
        if (t < 0) read.Error(at, key + ": 'time' must not be negative");
        // Equal times are accepted. A key without 'time' counts as 0, so one that follows a key at
        // 0.5 is reported as out of order (0 < 0.5).
        if (!times.empty() && t < times.back())
            read.Error(at,
                       what + " keys are not in time order (key " + std::to_string(i + 1) + ")");
        times.push_back(t);
        readKey(k);
    }
}

// Builds one animation from its bone timelines, slot timelines and event keys, turning names into
// indices of data, whose bones, slots and events must already be complete. After an error it goes
// on reading, so that one pass reports as many problems as it can. The caller drops the result if
// any were recorded.
Animation AnimationOf(JsonReader& read, const Json& j, const std::string& name,
                      const SkeletonData& data, const std::string& at) {
    Animation anim;
    anim.name = name;
    if (!read.IsObject(j, "an animation", at)) return anim;
    if (const Json* bones = read.Object(j, "bones", at)) {
        for (auto& [boneName, tls] : bones->items()) {
            int bone = data.FindBone(boneName);
            if (bone < 0) {
                read.Error(at, "bone '" + boneName + "' is not defined");
                continue;
            }
            if (!read.IsObject(tls, "bone '" + boneName + "'", at)) continue;
            for (auto& [prop, keys] : tls.items()) {
                BoneTimeline tl;
                tl.bone = bone;
                std::string what = "bone '" + boneName + "' " + prop;
                if (prop == "rotate") {
                    tl.property = BoneTimeline::Property::Rotate;
                    Keys(read, keys, what, at, tl.times, [&](const Json& k) {
                        // Either field may hold the rotation: 'angle' wins, 'value' is used when
                        // it is absent, and 0 when both are. The second component is unused by
                        // rotation and stays 0.
                        float angle = NumberOr(read, k, "value", 0, at);
                        tl.values.push_back({NumberOr(read, k, "angle", angle, at), 0});
                        tl.curves.push_back(CurveOf(read, k, at));
                    });
                } else if (prop == "translate" || prop == "scale") {
                    tl.property = prop == "translate" ? BoneTimeline::Property::Translate
                                                      : BoneTimeline::Property::Scale;
                    // An omitted axis must leave the bone unchanged, which means 1 for a scale but
                    // 0 for a translation. A scale key with just x = 2 gives (2, 1).
                    float def = prop == "scale" ? 1.0f : 0.0f;
                    Keys(read, keys, what, at, tl.times, [&](const Json& k) {
                        tl.values.push_back(
                            {NumberOr(read, k, "x", def, at), NumberOr(read, k, "y", def, at)});
                        tl.curves.push_back(CurveOf(read, k, at));
                    });
                } else {
                    read.Error(at, what + ": not rotate, translate or scale");
                    continue;
                }
                // Reached even when Keys found errors; the recorded error makes the caller drop
                // the whole animation, so the incomplete timeline is not played.
                anim.bones.push_back(std::move(tl));
            }
        }
    }
    if (const Json* slots = read.Object(j, "slots", at)) {
        for (auto& [slotName, tls] : slots->items()) {
            int slot = data.FindSlot(slotName);
            if (slot < 0) {
                read.Error(at, "slot '" + slotName + "' is not defined");
                continue;
            }
            if (!read.IsObject(tls, "slot '" + slotName + "'", at)) continue;
            for (auto& [prop, keys] : tls.items()) {
                std::string what = "slot '" + slotName + "' " + prop;
                if (prop == "color" || prop == "alpha") {
                    ColorTimeline tl;
                    tl.slot = slot;
                    tl.alphaOnly = prop == "alpha";
                    Keys(read, keys, what, at, tl.times, [&](const Json& k) {
                        if (tl.alphaOnly) {
                            // An alpha key keeps its number in the alpha of a white colour, so
                            // both properties can share ColorTimeline; alphaOnly tells them apart.
                            tl.values.push_back(Color{1, 1, 1, NumberOr(read, k, "value", 1, at)});
                        } else {
                            if (!k.contains("color"))
                                read.Error(at, what + ": a key needs 'color'");
                            // A colour is pushed even when it is missing or malformed, to keep
                            // values as long as times.
                            tl.values.push_back(ColorOf(read, k, "color", at).value_or(Color{}));
                        }
                        tl.curves.push_back(CurveOf(read, k, at));
                    });
                    anim.colors.push_back(std::move(tl));
                } else if (prop == "attachment") {
                    AttachmentTimeline tl;
                    tl.slot = slot;
                    Keys(read, keys, what, at, tl.times, [&](const Json& k) {
                        // A null name becomes the empty string, which means that the slot shows
                        // nothing from this key on.
                        tl.names.push_back(
                            read.String(k, "name", at, JsonReader::kOrNull).value_or(""));
                    });
                    anim.attachments.push_back(std::move(tl));
                } else {
                    read.Error(at, what + ": not color, alpha or attachment");
                }
            }
        }
    }
    if (const Json* evs = read.Array(j, "events", at)) {
        for (const Json& k : *evs) {
            if (!read.IsObject(k, "an event key", at)) continue;
            std::string en = TextOr(read, k, "name", at);
            int ei = data.FindEvent(en);
            if (ei < 0) {
                read.Error(at, "event '" + en + "' is not defined in 'events'");
                continue;
            }
            const EventData& ed = data.events[ei];
            EventKey key;
            key.time = NumberOr(read, k, "time", 0, at);
            if (key.time < 0) read.Error(at, "event '" + en + "': 'time' must not be negative");
            key.event = ei;
            // Fields the key omits take the values from the event's definition. With "int": 3 in
            // the definition, a key without 'int' fires with 3, and one with "int": 5 fires with
            // 5.
            key.intValue = IntOr(read, k, "int", ed.intValue, at);
            key.floatValue = NumberOr(read, k, "float", ed.floatValue, at);
            key.stringValue = TextOr(read, k, "string", at, ed.stringValue);
            anim.events.push_back(std::move(key));
        }
    }
    return anim;
}

// The map is a function-local static, so it is created on first use and does not depend on the
// order in which other statics are initialised.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

}  // namespace

// Gives data together with errors when the skeleton itself is sound but some attachments,
// animations or events had problems, so callers should test result.data, not an empty error list,
// to learn whether there is a skeleton.
SkeletonJson::Result SkeletonJson::Parse(std::string_view text, std::string_view source) {
    Result result;
    JsonReader read{std::string(source)};
    read.SetSink([](const std::string& line) { Log::Error(line); });
    // Each exit goes through here so that the errors reach the result. result.data is still null
    // on the early exits, since it is set just before the last one.
    auto finish = [&]() -> Result& {
        result.errors = read.errors();
        return result;
    };
    std::optional<Json> parsed = read.Parse(text);
    if (!parsed) return finish();
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        read.Error("", "not a skeleton file (expected an object with 'bones' and 'slots')");
        return finish();
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = std::string(source);

    // Bones, parents first.
    const Json* bones = doc.contains("bones") ? &doc["bones"] : nullptr;
    if (!bones || !bones->is_array() || bones->empty()) {
        read.Error("", "'bones' must be a non-empty array");
        return finish();
    }
    for (std::size_t i = 0; i < bones->size(); ++i) {
        const Json& j = (*bones)[i];
        std::string at = "bone " + std::to_string(i + 1);
        // The count at this point lets the check below see whether this one bone added errors,
        // whatever earlier bones did.
        const int before = read.count();
        BoneData b;
        if (read.IsObject(j, "a bone", at)) {
            if (!j.contains("name")) read.Error(at, "needs a 'name'");
            if (auto name = read.String(j, "name", at)) {
                b.name = *name;
                // From here on, messages call the bone by its name instead of its position.
                at = "bone '" + b.name + "'";
                if (data->FindBone(b.name) >= 0) read.Error(at, "is defined twice");
            }
            if (auto parent = read.String(j, "parent", at)) {
                // The search covers just the bones already added, which enforces the parents-first
                // order: a valid parent index is smaller than the bone's own. With "root" at 0, a
                // second bone naming it gets parent 0.
                b.parent = data->FindBone(*parent);
                if (b.parent < 0) {
                    // This scan of the full list serves the wording of the error alone; either way
                    // the bone is rejected.
                    bool later = false;
                    for (const Json& o : *bones)
                        later |= o.is_object() && o.contains("name") && o["name"] == *parent;
                    read.Error(
                        at, "parent '" + *parent + "' is " +
                                (later ? "listed after it (parents come first)" : "not defined"));
                }
            }
            b.length = NumberOr(read, j, "length", 0, at);
            b.x = NumberOr(read, j, "x", 0, at);
            b.y = NumberOr(read, j, "y", 0, at);
            b.rotation = NumberOr(read, j, "rotation", 0, at);
            b.scaleX = NumberOr(read, j, "scaleX", 1, at);
            b.scaleY = NumberOr(read, j, "scaleY", 1, at);
        }
        if (read.count() != before) {
            // Keep the name so that later bones and slots naming it do not cascade errors.
            BoneData placeholder;
            placeholder.name = b.name;
            b = std::move(placeholder);
        }
        // A broken bone is also added, as its placeholder, and so keeps its place in the list. The
        // data is not returned in that case, because the errors stop the parse after the slots.
        data->bones.push_back(std::move(b));
    }

    // Slots, in draw order.
    if (const Json* slots = read.Array(doc, "slots", "")) {
        for (std::size_t i = 0; i < slots->size(); ++i) {
            const Json& j = (*slots)[i];
            std::string at = "slot " + std::to_string(i + 1);
            // Taken before the first check so that an error of any sort in this slot keeps it out
            // of the list.
            const int before = read.count();
            if (!read.IsObject(j, "a slot", at)) continue;
            if (!j.contains("name")) {
                read.Error(at, "needs a 'name'");
                continue;
            }
            SlotData s;
            if (auto name = read.String(j, "name", at)) {
                s.name = *name;
                at = "slot '" + s.name + "'";
                if (data->FindSlot(s.name) >= 0) read.Error(at, "is defined twice");
            }
            if (!j.contains("bone")) read.Error(at, "needs a 'bone'");
            if (auto bone = read.String(j, "bone", at)) {
                s.bone = data->FindBone(*bone);
                if (s.bone < 0) read.Error(at, "bone '" + *bone + "' is not defined");
            }
            if (auto c = ColorOf(read, j, "color", at)) s.color = *c;
            // Null is accepted here and means the same as leaving the field out: no attachment in
            // the setup pose.
            s.attachment = read.String(j, "attachment", at, JsonReader::kOrNull).value_or("");
            if (read.count() == before) data->slots.push_back(std::move(s));
        }
    }
    // Nothing else can be placed on broken bones or slots.
    if (!read.ok()) return finish();

    // Events (before animations, which name them).
    if (doc.contains("events")) {
        if (!doc["events"].is_object()) {
            read.Error("", "'events' must be an object of event name -> {int, float, string}");
        } else {
            for (auto& [name, j] : doc["events"].items()) {
                const std::string at = "event '" + name + "'";
                EventData ev;
                ev.name = name;
                // A null definition is allowed and declares an event whose values are all
                // defaults.
                if (!j.is_null() && read.IsObject(j, "an event", at)) {
                    ev.intValue = IntOr(read, j, "int", 0, at);
                    ev.floatValue = NumberOr(read, j, "float", 0, at);
                    ev.stringValue = TextOr(read, j, "string", at);
                }
                // Added even if a field was malformed, with the default in its place, so
                // animations naming the event can still resolve it.
                data->events.push_back(std::move(ev));
            }
        }
    }

    // Skins: skin name -> slot name -> attachment name -> attachment.
    if (doc.contains("skins")) {
        if (!doc["skins"].is_object()) {
            read.Error("", "'skins' must be an object of skin name -> {slot: {name: attachment}}");
        } else {
            for (auto& [skinName, slots] : doc["skins"].items()) {
                auto skin = std::make_shared<Skin>(skinName);
                const std::string at = "skin '" + skinName + "'";
                if (!slots.is_object()) {
                    read.Error(at, "must be an object of slot name -> attachments");
                    continue;
                }
                for (auto& [slotName, atts] : slots.items()) {
                    int slot = data->FindSlot(slotName);
                    if (slot < 0) {
                        read.Error(at, "slot '" + slotName + "' is not defined");
                        continue;
                    }
                    if (!atts.is_object()) {
                        read.Error(at + ", slot '" + slotName + "'",
                                   "must be an object of attachment name -> attachment");
                        continue;
                    }
                    for (auto& [attName, att] : atts.items()) {
                        const int before = read.count();
                        // The suffix tells the reader of the log what the error led to. It is
                        // cleared right after the attachment, because errors elsewhere do not have
                        // that result.
                        read.SetSuffix("; left out");
                        auto a = AttachmentOf(
                            read, att, attName,
                            at + ", slot '" + slotName + "', attachment '" + attName + "'");
                        read.SetSuffix("");
                        // One bad attachment costs only itself; the others in the slot and the
                        // skin are kept.
                        if (read.count() == before) skin->SetAttachment(slot, attName, a);
                    }
                }
                // A skin is stored even when nothing in it could be read, so looking it up by name
                // still succeeds.
                data->skins[skinName] = std::move(skin);
            }
        }
    }

    // Animations.
    if (doc.contains("animations")) {
        if (!doc["animations"].is_object()) {
            read.Error("", "'animations' must be an object of animation name -> timelines");
        } else {
            for (auto& [name, j] : doc["animations"].items()) {
                const int before = read.count();
                read.SetSuffix("; left out");
                Animation anim = AnimationOf(read, j, name, *data, "animation '" + name + "'");
                read.SetSuffix("");
                // A single error anywhere in the animation drops all of it, so no half-read
                // timelines are stored. Animations before and after it are unaffected.
                if (read.count() != before) continue;
                anim.Finish();
                data->animations.emplace(name, std::move(anim));
            }
        }
    }
    // From here on the result holds data, even if skins, events or animations recorded errors.
    result.data = std::move(data);
    return finish();
}

// The path doubles as the source name, so it appears as the skeleton's name in later messages. A
// file that cannot be opened is logged here directly, as there is no reader yet to do it.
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
    // Failures are cached too, as null: asking again for a missing or broken skeleton returns null
    // without another search or more log lines until ClearCache is called.
    cache.emplace(std::string(name), data);
    return data;
}

// Drops the cache's references only. Skeletons in use share ownership of their data and keep it,
// while the next Load of a name reads the file again and makes a separate SkeletonData.
void SkeletonJson::ClearCache() {
    Cache().clear();
}

}  // namespace engine
