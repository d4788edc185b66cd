#include "engine/anim/ClipController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/Color.h"
#include "engine/render/JsonFields.h"

namespace engine {
namespace {

using nlohmann::json;

using json_fields::FieldError;
using json_fields::Number;
using json_fields::Text;

glm::vec4 ValueOf(ClipTrack::Property p, const json& v) {
    switch (p) {
        case ClipTrack::Property::Position:
        case ClipTrack::Property::Scale: {
            const glm::vec2 p = json_fields::Point(v, "value");
            return {p.x, p.y, 0, 0};
        }
        case ClipTrack::Property::Rotation:
            return {Number(v, "value"), 0, 0, 0};
        case ClipTrack::Property::Visible:
        case ClipTrack::Property::Active: {
            JsonReader check("");
            return {json_fields::OrThrow(check, check.BoolValue(v, "a value", "")) ? 1.0f : 0.0f, 0,
                    0, 0};
        }
        case ClipTrack::Property::Color: {
            auto c = v.is_string() ? Color::ParseHex(v.get<std::string>()) : std::nullopt;
            if (!c) throw FieldError("a value must be a colour (#rrggbb or #rrggbbaa)");
            return {c->r, c->g, c->b, c->a};
        }
    }
    return {};
}

ClipTrack TrackOf(const json& j) {
    if (!j.is_object()) throw FieldError("must be an object");
    static const std::map<std::string, ClipTrack::Property> props = {
        {"position", ClipTrack::Property::Position}, {"rotation", ClipTrack::Property::Rotation},
        {"scale", ClipTrack::Property::Scale},       {"visible", ClipTrack::Property::Visible},
        {"active", ClipTrack::Property::Active},     {"color", ClipTrack::Property::Color}};
    ClipTrack t;
    if (j.contains("target")) t.target = Text(j["target"], "target");
    std::string prop = j.contains("property") ? Text(j["property"], "property") : "";
    auto it = props.find(prop);
    if (it == props.end())
        throw FieldError("'property' is '" + prop +
                         "', not one of position, rotation, scale, visible, active, color");
    t.property = it->second;
    t.stepped =
        t.property == ClipTrack::Property::Visible || t.property == ClipTrack::Property::Active;
    if (j.contains("interpolation")) {
        std::string how = Text(j["interpolation"], "interpolation");
        if (how == "step" || how == "stepped")
            t.stepped = true;
        else if (how == "linear")
            t.ease = Ease::Linear;
        else if (!EaseFromName(how, t.ease))
            throw FieldError("'interpolation' is '" + how + "', not linear, step or an ease name");
    }
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        throw FieldError("needs 'keys', a non-empty array of {time, value}");
    for (const json& k : j["keys"]) {
        if (!k.is_object() || !k.contains("value")) throw FieldError("a key must be {time, value}");
        float time = k.contains("time") ? Number(k["time"], "time") : 0.0f;
        if (time < 0) throw FieldError("a key's 'time' must not be negative");
        if (!t.times.empty() && time < t.times.back())
            throw FieldError("keys are not in time order");
        t.times.push_back(time);
        t.values.push_back(ValueOf(t.property, k["value"]));
    }
    return t;
}

std::map<std::string, std::shared_ptr<const ClipController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ClipController>, std::less<>> cache;
    return cache;
}

}  // namespace

glm::vec4 ClipTrack::Sample(float t) const {
    auto it = std::upper_bound(times.begin(), times.end(), t);
    int i = static_cast<int>(it - times.begin()) - 1;
    if (i < 0) return values.front();
    if (i + 1 >= static_cast<int>(times.size()) || stepped) return values[i];
    float span = times[i + 1] - times[i];
    float p = span > 0 ? EaseValue(ease, (t - times[i]) / span) : 1.0f;
    return values[i] + (values[i + 1] - values[i]) * p;
}

int ClipController::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int ClipController::FindParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

ClipController::Result ClipController::Parse(std::string_view text, std::string_view source) {
    Result result;
    auto fail = [&](const std::string& message) {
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
        fail("not a clip animator file (expected an object with 'states')");
        return result;
    }
    auto c = std::make_shared<ClipController>();
    c->name = std::string(source);

    if (doc.contains("parameters")) {
        if (!doc["parameters"].is_array()) {
            fail("'parameters' must be an array of {name, type, default}");
        } else {
            for (std::size_t i = 0; i < doc["parameters"].size(); ++i) {
                const json& j = doc["parameters"][i];
                std::string label = "parameter " + std::to_string(i + 1);
                try {
                    if (!j.is_object() || !j.contains("name")) throw FieldError("needs a 'name'");
                    ClipParameter p;
                    p.name = Text(j["name"], "name");
                    label = "parameter '" + p.name + "'";
                    if (c->FindParameter(p.name) >= 0) throw FieldError("is defined twice");
                    std::string type = j.contains("type") ? Text(j["type"], "type") : "bool";
                    if (type == "trigger")
                        p.kind = ClipParameter::Kind::Trigger;
                    else if (type == "bool")
                        p.kind = ClipParameter::Kind::Bool;
                    else
                        throw FieldError("'type' is '" + type + "', not trigger or bool");
                    if (j.contains("default")) {
                        if (!j["default"].is_boolean())
                            throw FieldError("'default' must be true or false");
                        p.defaultValue = j["default"].get<bool>();
                    }
                    c->parameters.push_back(std::move(p));
                } catch (const std::exception& e) {
                    fail(label + ": " + e.what());
                }
            }
        }
    }

    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty()) {
        fail("'states' must be a non-empty array");
        return result;
    }
    for (std::size_t i = 0; i < doc["states"].size(); ++i) {
        const json& j = doc["states"][i];
        std::string label = "state " + std::to_string(i + 1);
        try {
            if (!j.is_object() || !j.contains("name")) throw FieldError("needs a 'name'");
            ClipState s;
            s.name = Text(j["name"], "name");
            label = "state '" + s.name + "'";
            if (c->FindState(s.name) >= 0) throw FieldError("is defined twice");
            if (j.contains("loop")) {
                if (!j["loop"].is_boolean()) throw FieldError("'loop' must be true or false");
                s.loop = j["loop"].get<bool>();
            }
            if (j.contains("speed")) s.speed = Number(j["speed"], "speed");
            if (s.speed < 0) throw FieldError("'speed' must not be negative");
            float last = 0.0f;
            if (j.contains("tracks")) {
                if (!j["tracks"].is_array()) throw FieldError("'tracks' must be an array");
                for (std::size_t k = 0; k < j["tracks"].size(); ++k) {
                    try {
                        s.tracks.push_back(TrackOf(j["tracks"][k]));
                    } catch (const FieldError& e) {
                        throw FieldError("track " + std::to_string(k + 1) + ": " + e.what());
                    }
                    last = std::max(last, s.tracks.back().times.back());
                }
            }
            if (j.contains("events")) {
                if (!j["events"].is_array()) throw FieldError("'events' must be an array");
                for (const json& e : j["events"]) {
                    if (!e.is_object() || !e.contains("method"))
                        throw FieldError("an event must be {time, method}");
                    ClipEvent ev;
                    ev.time = e.contains("time") ? Number(e["time"], "time") : 0.0f;
                    if (ev.time < 0) throw FieldError("an event's 'time' must not be negative");
                    ev.method = Text(e["method"], "method");
                    last = std::max(last, ev.time);
                    s.events.push_back(std::move(ev));
                }
                std::stable_sort(
                    s.events.begin(), s.events.end(),
                    [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
            }
            s.duration = j.contains("duration") ? Number(j["duration"], "duration") : last;
            if (s.duration < 0) throw FieldError("'duration' must not be negative");
            c->states.push_back(std::move(s));
        } catch (const std::exception& e) {
            fail(label + ": " + e.what());
        }
    }

    if (doc.contains("default")) {
        std::string d = doc["default"].is_string() ? doc["default"].get<std::string>() : "";
        c->defaultState = c->FindState(d);
        if (c->defaultState < 0) {
            fail("'default' names no state: '" + d + "'");
            c->defaultState = 0;
        }
    }

    if (doc.contains("transitions")) {
        if (!doc["transitions"].is_array()) {
            fail("'transitions' must be an array");
        } else {
            for (std::size_t i = 0; i < doc["transitions"].size(); ++i) {
                const json& j = doc["transitions"][i];
                std::string label = "transition " + std::to_string(i + 1);
                try {
                    if (!j.is_object()) throw FieldError("must be an object");
                    ClipTransition t;
                    std::string from = j.contains("from") ? Text(j["from"], "from") : "any";
                    std::string to = j.contains("to") ? Text(j["to"], "to") : "";
                    label += " (" + from + " -> " + to + ")";
                    if (from != "any") {
                        t.from = c->FindState(from);
                        if (t.from < 0)
                            throw FieldError("'from' state '" + from + "' is not defined");
                    }
                    t.to = c->FindState(to);
                    if (t.to < 0) throw FieldError("'to' state '" + to + "' is not defined");
                    if (j.contains("exitTime")) {
                        t.exitTime = Number(j["exitTime"], "exitTime");
                        if (*t.exitTime < 0) throw FieldError("'exitTime' must not be negative");
                    }
                    if (j.contains("conditions")) {
                        if (!j["conditions"].is_array())
                            throw FieldError("'conditions' must be an array");
                        for (const json& cj : j["conditions"]) {
                            if (!cj.is_object()) throw FieldError("a condition must be an object");
                            ClipCondition cond;
                            std::string pname;
                            ClipParameter::Kind want;
                            if (cj.contains("trigger")) {
                                pname = Text(cj["trigger"], "trigger");
                                want = ClipParameter::Kind::Trigger;
                            } else if (cj.contains("bool")) {
                                pname = Text(cj["bool"], "bool");
                                want = ClipParameter::Kind::Bool;
                                if (cj.contains("is")) {
                                    if (!cj["is"].is_boolean())
                                        throw FieldError("'is' must be true or false");
                                    cond.value = cj["is"].get<bool>();
                                }
                            } else {
                                throw FieldError("a condition must be {trigger} or {bool, is}");
                            }
                            cond.parameter = c->FindParameter(pname);
                            if (cond.parameter < 0)
                                throw FieldError("parameter '" + pname + "' is not defined");
                            if (c->parameters[cond.parameter].kind != want)
                                throw FieldError(
                                    "parameter '" + pname + "' is not a " +
                                    (want == ClipParameter::Kind::Trigger ? "trigger" : "bool"));
                            t.conditions.push_back(cond);
                        }
                    }
                    if (t.conditions.empty() && !t.exitTime)
                        throw FieldError("needs conditions or an 'exitTime'");
                    c->transitions.push_back(std::move(t));
                } catch (const std::exception& e) {
                    fail(label + ": " + e.what());
                }
            }
        }
    }
    if (!result.errors.empty()) return result;
    result.controller = std::move(c);
    return result;
}

std::shared_ptr<const ClipController> ClipController::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const ClipController> c;
    if (auto path = Content::Find(name, "json")) {
        std::ifstream in(*path, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            c = Parse(ss.str(), path->string()).controller;
        } else {
            Log::Errorf("{}: cannot be read", path->string());
        }
    }
    cache.emplace(std::string(name), c);
    return c;
}

void ClipController::ClearCache() {
    Cache().clear();
}

}  // namespace engine
