#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

class Checker {
public:
    Checker(std::string_view source, std::vector<std::string>& errors)
        : source_(source), errors_(errors) {}

    void Error(const std::string& where, const std::string& what) {
        count_++;
        if (count_ <= InputScript::kMaxErrors)
            errors_.push_back(source_ + ": " + where + ": " + what);
        else if (count_ == InputScript::kMaxErrors + 1)
            errors_.push_back(source_ + ": more errors left out");
    }
    int count() const { return count_; }

    // Keys of an object that are not in `known`.
    void Unknown(const json& object, const std::string& where,
                 std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Error(where, "unknown field \"" + key + "\"");
    }

    std::optional<std::int64_t> Frame(const json& object, const std::string& where,
                                      const char* field, std::int64_t minimum = 1) {
        auto it = object.find(field);
        std::string at = where + "." + field;
        if (it == object.end()) {
            Error(at, "missing");
            return std::nullopt;
        }
        if (!it->is_number_integer()) {
            Error(at, "must be a whole number of frames, not " + it->dump());
            return std::nullopt;
        }
        std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX
                             ? INT64_MAX
                             : it->get<std::int64_t>();
        if (v < minimum || v > InputScript::kMaxFrame) {
            Error(at, std::to_string(v) + " is outside " + std::to_string(minimum) + ".." +
                          std::to_string(InputScript::kMaxFrame));
            return std::nullopt;
        }
        return v;
    }

    std::optional<double> Number(const json& object, const std::string& where, const char* field,
                                 double lo, double hi) {
        auto it = object.find(field);
        std::string at = where + "." + field;
        if (it == object.end()) {
            Error(at, "missing");
            return std::nullopt;
        }
        if (!it->is_number()) {
            Error(at, "must be a number, not " + it->dump());
            return std::nullopt;
        }
        double v = it->get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) {
            std::ostringstream range;
            range << lo << ".." << hi;
            Error(at, it->dump() + " is outside " + range.str());
            return std::nullopt;
        }
        return v;
    }

    std::optional<std::string> Name(const json& object, const std::string& where,
                                    const char* field) {
        auto it = object.find(field);
        std::string at = where + "." + field;
        if (it == object.end()) {
            Error(at, "missing");
            return std::nullopt;
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            Error(at, "must be a non-empty text, not " + it->dump());
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // The entries of a list field of the root (absent: none).
    const json* List(const json& root, const char* field) {
        auto it = root.find(field);
        if (it == root.end()) return nullptr;
        if (!it->is_array()) {
            Error(field, "must be a list");
            return nullptr;
        }
        return &*it;
    }

private:
    std::string source_;
    std::vector<std::string>& errors_;
    int count_ = 0;
};

std::string Where(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Ranges of one name must not share a frame.
template <class Range>
void CheckOverlaps(Checker& check, const std::vector<std::pair<std::size_t, Range>>& ranges,
                   const char* list, auto nameOf) {
    std::map<std::string, std::vector<std::pair<std::size_t, const Range*>>> byName;
    for (const auto& [index, r] : ranges)
        byName[nameOf(r)].push_back({index, &r});
    for (auto& [name, list2] : byName) {
        std::sort(list2.begin(), list2.end(),
                  [](const auto& a, const auto& b) { return a.second->first < b.second->first; });
        for (std::size_t i = 1; i < list2.size(); i++)
            if (list2[i].second->first <= list2[i - 1].second->last)
                check.Error(Where(list, list2[i].first),
                            "frames " + std::to_string(list2[i].second->first) + ".." +
                                std::to_string(list2[i].second->last) + " overlap " +
                                Where(list, list2[i - 1].first) +
                                (name.empty() ? "" : " (\"" + name + "\")"));
    }
}

bool RangeOk(Checker& check, const std::string& where, std::int64_t first, std::int64_t last) {
    if (last >= first) return true;
    check.Error(where + ".to",
                std::to_string(last) + " is before from (" + std::to_string(first) + ")");
    return false;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source,
                                              std::vector<std::string>& errors) {
    Checker check(source, errors);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // e.byte is the 1-based position of the offending character.
        std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::int64_t line = 1 + std::count(text.begin(), text.begin() + at, '\n');
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        check.Error("line " + std::to_string(line), "not valid JSON (" + what + ")");
        return std::nullopt;
    }
    if (!root.is_object()) {
        check.Error("document", "must be a JSON object");
        return std::nullopt;
    }
    check.Unknown(
        root, "document",
        {"version", "comment", "frameTime", "frames", "axes", "buttons", "clicks", "frameTimes"});
    InputScript script;
    script.source = std::string(source);
    if (auto it = root.find("version"); it != root.end() && *it != json(kVersion))
        check.Error("version", it->dump() + " is not a version this game reads (" +
                                   std::to_string(kVersion) + ")");
    if (root.contains("frameTime"))
        if (auto v = check.Number(root, "document", "frameTime", 0.0, 1.0)) script.frameTime = *v;
    if (root.contains("frames"))
        if (auto v = check.Frame(root, "document", "frames", 0)) script.frames = *v;

    std::vector<std::pair<std::size_t, AxisRange>> axes;
    if (const json* list = check.List(root, "axes")) {
        for (std::size_t i = 0; i < list->size(); i++) {
            const json& e = (*list)[i];
            std::string where = Where("axes", i);
            if (!e.is_object()) {
                check.Error(where, "must be an object");
                continue;
            }
            check.Unknown(e, where, {"name", "from", "to", "value"});
            auto name = check.Name(e, where, "name");
            auto first = check.Frame(e, where, "from");
            auto last = check.Frame(e, where, "to");
            double lo = name && *name == "Jump" ? 0.0 : -1.0;
            auto value = check.Number(e, where, "value", lo, 1.0);
            if (!name || !first || !last || !value || !RangeOk(check, where, *first, *last))
                continue;
            axes.push_back({i, {*name, static_cast<float>(*value), *first, *last}});
        }
    }
    std::vector<std::pair<std::size_t, ButtonRange>> buttons;
    if (const json* list = check.List(root, "buttons")) {
        for (std::size_t i = 0; i < list->size(); i++) {
            const json& e = (*list)[i];
            std::string where = Where("buttons", i);
            if (!e.is_object()) {
                check.Error(where, "must be an object");
                continue;
            }
            check.Unknown(e, where, {"name", "from", "to"});
            auto name = check.Name(e, where, "name");
            auto first = check.Frame(e, where, "from");
            auto last = check.Frame(e, where, "to");
            if (!name || !first || !last || !RangeOk(check, where, *first, *last)) continue;
            buttons.push_back({i, {*name, *first, *last}});
        }
    }
    if (const json* list = check.List(root, "clicks")) {
        for (std::size_t i = 0; i < list->size(); i++) {
            const json& e = (*list)[i];
            std::string where = Where("clicks", i);
            if (!e.is_object()) {
                check.Error(where, "must be an object");
                continue;
            }
            check.Unknown(e, where, {"frame", "object"});
            auto frame = check.Frame(e, where, "frame");
            auto object = check.Name(e, where, "object");
            if (frame && object) script.clicks.push_back({*frame, *object});
        }
    }
    std::vector<std::pair<std::size_t, FrameTimeRange>> times;
    if (const json* list = check.List(root, "frameTimes")) {
        for (std::size_t i = 0; i < list->size(); i++) {
            const json& e = (*list)[i];
            std::string where = Where("frameTimes", i);
            if (!e.is_object()) {
                check.Error(where, "must be an object");
                continue;
            }
            check.Unknown(e, where, {"from", "to", "seconds"});
            auto first = check.Frame(e, where, "from");
            auto last = check.Frame(e, where, "to");
            auto seconds = check.Number(e, where, "seconds", 0.0, 1.0);
            if (!first || !last || !seconds || !RangeOk(check, where, *first, *last)) continue;
            times.push_back({i, {*first, *last, *seconds}});
        }
    }
    CheckOverlaps(check, axes, "axes", [](const AxisRange& r) { return r.name; });
    CheckOverlaps(check, buttons, "buttons", [](const ButtonRange& r) { return r.name; });
    CheckOverlaps(check, times, "frameTimes", [](const FrameTimeRange&) { return std::string(); });
    if (check.count() == 0 && script.frames > 0) {
        InputScript all = script;
        all.frames = 0;
        for (const auto& [i, r] : axes)
            all.axes.push_back(r);
        for (const auto& [i, r] : buttons)
            all.buttons.push_back(r);
        for (const auto& [i, r] : times)
            all.frameTimes.push_back(r);
        if (all.length() > script.frames)
            check.Error("frames", std::to_string(script.frames) +
                                      " ends before the last frame an entry names (" +
                                      std::to_string(all.length()) + ")");
    }
    if (check.count() > 0) return std::nullopt;

    for (auto& [i, r] : axes)
        script.axes.push_back(std::move(r));
    for (auto& [i, r] : buttons)
        script.buttons.push_back(std::move(r));
    for (auto& [i, r] : times)
        script.frameTimes.push_back(r);
    std::stable_sort(script.clicks.begin(), script.clicks.end(),
                     [](const Click& a, const Click& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        errors.push_back(file.string() + ": cannot be read");
        return std::nullopt;
    }
    return Parse(text.str(), file.string(), errors);
}

std::string InputScript::ToJson() const {
    json root = json::object();
    root["version"] = kVersion;
    root["frameTime"] = frameTime;
    if (frames > 0) root["frames"] = frames;
    json a = json::array(), b = json::array(), c = json::array(), t = json::array();
    for (const AxisRange& r : axes)
        a.push_back({{"name", r.name}, {"from", r.first}, {"to", r.last}, {"value", r.value}});
    for (const ButtonRange& r : buttons)
        b.push_back({{"name", r.name}, {"from", r.first}, {"to", r.last}});
    for (const Click& k : clicks)
        c.push_back({{"frame", k.frame}, {"object", k.object}});
    for (const FrameTimeRange& r : frameTimes)
        t.push_back({{"from", r.first}, {"to", r.last}, {"seconds", r.seconds}});
    root["axes"] = a;
    root["buttons"] = b;
    root["clicks"] = c;
    root["frameTimes"] = t;
    return root.dump(2) + "\n";
}

bool InputScript::Save(const std::filesystem::path& file, std::string* error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson();
    if (out) out.close();
    if (!out) {
        if (error) *error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::int64_t InputScript::length() const {
    if (frames > 0) return frames;
    std::int64_t last = 0;
    for (const auto& r : axes)
        last = std::max(last, r.last);
    for (const auto& r : buttons)
        last = std::max(last, r.last);
    for (const auto& k : clicks)
        last = std::max(last, k.frame);
    for (const auto& r : frameTimes)
        last = std::max(last, r.last);
    return last;
}

double InputScript::FrameTimeAt(std::int64_t frame) const {
    for (const auto& r : frameTimes)
        if (frame >= r.first && frame <= r.last) return r.seconds;
    return frameTime;
}

float InputScript::AxisAt(std::string_view name, std::int64_t frame) const {
    for (const auto& r : axes)
        if (r.name == name && frame >= r.first && frame <= r.last) return r.value;
    return 0.0f;
}

bool InputScript::ButtonAt(std::string_view name, std::int64_t frame) const {
    for (const auto& r : buttons)
        if (r.name == name && frame >= r.first && frame <= r.last) return true;
    return false;
}

}  // namespace engine
