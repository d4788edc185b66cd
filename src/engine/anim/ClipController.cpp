/*
 * Turns a JSON clip description into a shared, read-only controller, samples its keyed tracks and
 * caches what was read by name. Load looks in the cache, then finds and reads the resource and
 * passes its text to Parse, which gathers faults in one JsonReader and goes on past most of them,
 * so a single run reports many. Parse takes parameters first, then states, then the default and
 * the transitions, because transitions store indices that FindParameter and FindState look up in
 * the lists built before them. A controller comes out only when the reader recorded no error.
 */
#include "engine/anim/ClipController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/Color.h"
#include "engine/render/JsonFields.h"

namespace engine {
namespace {

using Json = JsonReader::Json;
constexpr auto kRequired = JsonReader::kRequired;

// Packs a JSON value into the vec4 that Sample interpolates: x and y for position and scale, x
// alone for rotation, 1 or 0 in x for visible and active, all four components for a colour. On
// nullopt TrackOf stores neither the key's time nor its value, which keeps the two lists the same
// length.
std::optional<glm::vec4> ValueOf(JsonReader& read, ClipTrack::Property p, const Json& v,
                                 const std::string& at) {
    switch (p) {
        case ClipTrack::Property::Position:
        case ClipTrack::Property::Scale:
            if (auto xy = json_fields::Vec2Value(read, v, "a value", at))
                return glm::vec4{xy->x, xy->y, 0, 0};
            return std::nullopt;
        case ClipTrack::Property::Rotation:
            if (auto r = read.FloatValue(v, "a value", at)) return glm::vec4{*r, 0, 0, 0};
            return std::nullopt;
        case ClipTrack::Property::Visible:
        case ClipTrack::Property::Active:
            if (auto b = read.BoolValue(v, "a value", at))
                return glm::vec4{*b ? 1.0f : 0.0f, 0, 0, 0};
            return std::nullopt;
        case ClipTrack::Property::Color: {
            auto c = v.is_string() ? Color::ParseHex(v.get<std::string>()) : std::nullopt;
            if (!c) {
                read.Error(at, "a value must be a colour (#rrggbb or #rrggbbaa), not " +
                                   JsonReader::Describe(v));
                return std::nullopt;
            }
            return glm::vec4{c->r, c->g, c->b, c->a};
        }
    }
    return std::nullopt;
}

// One track of a state; faults are recorded in `read` (the caller then leaves the state out).
ClipTrack TrackOf(JsonReader& read, const Json& j, const std::string& at) {
    ClipTrack t;
    if (!read.IsObject(j, "a track", at)) return t;
    static const std::map<std::string, ClipTrack::Property> props = {
        {"position", ClipTrack::Property::Position}, {"rotation", ClipTrack::Property::Rotation},
        {"scale", ClipTrack::Property::Scale},       {"visible", ClipTrack::Property::Visible},
        {"active", ClipTrack::Property::Active},     {"color", ClipTrack::Property::Color}};
    t.target = read.String(j, "target", at).value_or("");
    // Shows below whether reading 'property' already recorded a fault, so that the same field
    // isn't reported again as an unknown name.
    const int before = read.count();
    std::string prop = read.String(j, "property", at).value_or("");
    auto it = props.find(prop);
    if (it == props.end()) {
        if (read.count() == before)
            read.Error(at, "'property' is '" + prop +
                               "', not one of position, rotation, scale, visible, active, color");
        return t;
    }
    t.property = it->second;
    // Set before 'interpolation' is read, and no branch below clears it: a visible track given
    // 'linear' still steps.
    t.stepped =
        t.property == ClipTrack::Property::Visible || t.property == ClipTrack::Property::Active;
    if (auto how = read.String(j, "interpolation", at)) {
        if (*how == "step" || *how == "stepped")
            t.stepped = true;
        else if (*how == "linear")
            t.ease = Ease::Linear;
        else if (!EaseFromName(*how, t.ease))
            read.Error(at, "'interpolation' is '" + *how + "', not linear, step or an ease name");
    }
    const Json* keys = j.contains("keys") ? &j["keys"] : nullptr;
    if (!keys || !keys->is_array() || keys->empty()) {
        read.Error(at, "needs 'keys', a non-empty array of {time, value}");
        return t;
    }
    for (const Json& k : *keys) {
        if (!k.is_object() || !k.contains("value")) {
            read.Error(at, "a key must be {time, value}");
            continue;
        }
        float time = read.Float(k, "time", at).value_or(0.0f);
        if (time < 0) read.Error(at, "a key's 'time' must not be negative");
        // Sample's binary search needs ascending times. Equal times pass and make a jump: linear
        // keys (0, 0), (1, 5), (1, 9) rise towards 5 just before t = 1 and give 9 from t = 1 on.
        if (!t.times.empty() && time < t.times.back()) read.Error(at, "keys are not in time order");
        if (auto v = ValueOf(read, t.property, k["value"], at)) {
            t.times.push_back(time);
            t.values.push_back(*v);
        }
    }
    return t;
}

// Built on first use; std::less<> lets Load look up a string_view without making a std::string.
// Nothing locks the map, so Load and ClearCache must not run on two threads at once.
std::map<std::string, std::shared_ptr<const ClipController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ClipController>, std::less<>> cache;
    return cache;
}

}  // namespace

// upper_bound finds the first key later than t, and i is the key before it. With times 0, 1, 3 and
// t = 2 it finds index 2, so i is 1 and p is (2 - 1) / 2 = 0.5 before easing. Times before the
// first key give the first value, times from the last key on the last value. The track needs at
// least one key; Parse refuses an empty 'keys'.
glm::vec4 ClipTrack::Sample(float t) const {
    auto it = std::upper_bound(times.begin(), times.end(), t);
    int i = static_cast<int>(it - times.begin()) - 1;
    if (i < 0) return values.front();
    if (i + 1 >= static_cast<int>(times.size()) || stepped) return values[i];
    float span = times[i + 1] - times[i];
    float p = span > 0 ? EaseValue(ease, (t - times[i]) / span) : 1.0f;
    // Components are mixed as plain numbers, so a linear rotation from 350 to 10 passes through
    // 180 halfway and doesn't take the short way round.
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

// Each item compares read.count() before and after its own checks, so a faulty one is left out
// while the rest is still examined. One fault can bring on others: a transition into a state that
// was left out is reported as undefined too.
ClipController::Result ClipController::Parse(std::string_view text, std::string_view source) {
    Result result;
    JsonReader read{std::string(source)};
    read.SetSink([](const std::string& line) { Log::Error(line); });
    auto finish = [&]() -> Result& {
        result.errors = read.errors();
        return result;
    };
    std::optional<Json> parsed = read.Parse(text);
    if (!parsed) return finish();
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        read.Error("", "not a clip animator file (expected an object with 'states')");
        return finish();
    }
    auto c = std::make_shared<ClipController>();
    c->name = std::string(source);

    if (const Json* params = read.Array(doc, "parameters", "")) {
        for (std::size_t i = 0; i < params->size(); ++i) {
            const Json& j = (*params)[i];
            std::string at = "parameter " + std::to_string(i + 1);
            const int before = read.count();
            ClipParameter p;
            if (!j.is_object() || !j.contains("name")) {
                read.Error(at, "needs a 'name'");
                continue;
            }
            auto name = read.String(j, "name", at);
            if (!name) continue;
            p.name = *name;
            at = "parameter '" + p.name + "'";
            if (c->FindParameter(p.name) >= 0) read.Error(at, "is defined twice");
            std::string type = read.String(j, "type", at).value_or("bool");
            if (type == "trigger")
                p.kind = ClipParameter::Kind::Trigger;
            else if (type == "bool")
                p.kind = ClipParameter::Kind::Bool;
            else
                read.Error(at, "'type' is '" + type + "', not trigger or bool");
            p.defaultValue = read.Bool(j, "default", at).value_or(p.defaultValue);
            if (read.count() == before) c->parameters.push_back(std::move(p));
        }
    }

    const Json* states = doc.contains("states") ? &doc["states"] : nullptr;
    if (!states || !states->is_array() || states->empty()) {
        read.Error("", "'states' must be a non-empty array");
        return finish();
    }
    for (std::size_t i = 0; i < states->size(); ++i) {
        const Json& j = (*states)[i];
        std::string at = "state " + std::to_string(i + 1);
        if (!j.is_object() || !j.contains("name")) {
            read.Error(at, "needs a 'name'");
            continue;
        }
        auto name = read.String(j, "name", at);
        if (!name) continue;
        const int before = read.count();
        ClipState s;
        s.name = *name;
        at = "state '" + s.name + "'";
        if (c->FindState(s.name) >= 0) read.Error(at, "is defined twice");
        s.loop = read.Bool(j, "loop", at).value_or(s.loop);
        s.speed = read.Float(j, "speed", at).value_or(s.speed);
        if (s.speed < 0) read.Error(at, "'speed' must not be negative");
        // Collects the latest key or event time as the default duration: tracks ending at 0.5 and
        // 0.8 with an event at 1.0 give 1.0. An explicit 'duration' wins, even when it is shorter.
        float last = 0.0f;
        if (const Json* tracks = read.Array(j, "tracks", at)) {
            for (std::size_t k = 0; k < tracks->size(); ++k) {
                s.tracks.push_back(
                    TrackOf(read, (*tracks)[k], at + ": track " + std::to_string(k + 1)));
                // A faulty track can come back without keys, and back() on an empty vector is
                // undefined.
                if (!s.tracks.back().times.empty())
                    last = std::max(last, s.tracks.back().times.back());
            }
        }
        if (const Json* events = read.Array(j, "events", at)) {
            for (const Json& e : *events) {
                if (!e.is_object() || !e.contains("method")) {
                    read.Error(at, "an event must be {time, method}");
                    continue;
                }
                ClipEvent ev;
                ev.time = read.Float(e, "time", at).value_or(0.0f);
                if (ev.time < 0) read.Error(at, "an event's 'time' must not be negative");
                ev.method = read.String(e, "method", at).value_or("");
                last = std::max(last, ev.time);
                s.events.push_back(std::move(ev));
            }
            // The file may list events in any order; the stable sort keeps the file's order among
            // events at the same time.
            std::stable_sort(
                s.events.begin(), s.events.end(),
                [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        s.duration = read.Float(j, "duration", at).value_or(last);
        if (s.duration < 0) read.Error(at, "'duration' must not be negative");
        if (read.count() == before) c->states.push_back(std::move(s));
    }

    // Without 'default' the index stays 0, the first state, which exists in a controller that
    // loads because an empty 'states' is refused above.
    if (doc.contains("default")) {
        std::string d = doc["default"].is_string() ? doc["default"].get<std::string>() : "";
        c->defaultState = c->FindState(d);
        if (c->defaultState < 0) {
            read.Error("", "'default' names no state: '" + d + "'");
            c->defaultState = 0;
        }
    }

    if (const Json* transitions = read.Array(doc, "transitions", "")) {
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            const Json& j = (*transitions)[i];
            std::string at = "transition " + std::to_string(i + 1);
            if (!read.IsObject(j, "a transition", at)) continue;
            const int before = read.count();
            ClipTransition t;
            std::string from = read.String(j, "from", at).value_or("any");
            std::string to = read.String(j, "to", at).value_or("");
            if (read.count() != before) continue;
            at += " (" + from + " -> " + to + ")";
            // The word 'any' leaves t.from at -1, so a state that is itself named 'any' can't be
            // picked as the only source of a transition.
            if (from != "any") {
                t.from = c->FindState(from);
                if (t.from < 0) read.Error(at, "'from' state '" + from + "' is not defined");
            }
            t.to = c->FindState(to);
            if (t.to < 0) read.Error(at, "'to' state '" + to + "' is not defined");
            if (j.contains("exitTime")) {
                t.exitTime = read.Float(j, "exitTime", at);
                if (t.exitTime && *t.exitTime < 0)
                    read.Error(at, "'exitTime' must not be negative");
            }
            if (const Json* conditions = read.Array(j, "conditions", at)) {
                for (const Json& cj : *conditions) {
                    if (!read.IsObject(cj, "a condition", at)) continue;
                    ClipCondition cond;
                    std::optional<std::string> pname;
                    // The kind the condition's key asks for, compared below with the declared
                    // kind. 'trigger' is looked at first, so a condition holding both keys is read
                    // as a trigger.
                    ClipParameter::Kind want;
                    if (cj.contains("trigger")) {
                        pname = read.String(cj, "trigger", at);
                        want = ClipParameter::Kind::Trigger;
                    } else if (cj.contains("bool")) {
                        pname = read.String(cj, "bool", at);
                        want = ClipParameter::Kind::Bool;
                        cond.value = read.Bool(cj, "is", at).value_or(cond.value);
                    } else {
                        read.Error(at, "a condition must be {trigger} or {bool, is}");
                        continue;
                    }
                    if (!pname) continue;
                    cond.parameter = c->FindParameter(*pname);
                    if (cond.parameter < 0) {
                        read.Error(at, "parameter '" + *pname + "' is not defined");
                        continue;
                    }
                    if (c->parameters[cond.parameter].kind != want) {
                        read.Error(at,
                                   "parameter '" + *pname + "' is not a " +
                                       (want == ClipParameter::Kind::Trigger ? "trigger" : "bool"));
                        continue;
                    }
                    t.conditions.push_back(cond);
                }
            }
            // A fault inside 'conditions' skips just that condition in the loop; this check then
            // drops the whole transition, since one with a condition missing would be taken too
            // easily.
            if (read.count() != before) continue;
            if (t.conditions.empty() && !t.exitTime) {
                read.Error(at, "needs conditions or an 'exitTime'");
                continue;
            }
            c->transitions.push_back(std::move(t));
        }
    }
    if (read.ok()) result.controller = std::move(c);
    return finish();
}

// A failed lookup, read or parse gives null, and the null is cached as well: later calls with the
// same name return it at once, without another try, until ClearCache.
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

// Drops only the cache's own references. Controllers held elsewhere live on through their
// shared_ptr, and the next Load of a name reads its file afresh.
void ClipController::ClearCache() {
    Cache().clear();
}

}  // namespace engine
