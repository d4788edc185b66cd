/*
 * Turns JSON text into an InputScript and back, and answers what a script holds on a given frame.
 * Load reads a file and passes its text to Parse, which runs Read with one Checker; that object
 * gathers the errors of the whole pass, so reading goes on after a bad entry. Ranges wait in local
 * lists beside their index in the document until the overlap and length checks are done, and move
 * into the script only when the error count is still zero. ToJson writes field names that Read
 * accepts, and the lookups scan the finished lists.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/JsonReader.h"

namespace engine {

namespace {

using Json = JsonReader::Json;

// The checks of a script on top of the field reader: unknown fields, frames and names.
class Checker : public JsonReader {
public:
    explicit Checker(std::string_view source)
        : JsonReader(std::string(source), InputScript::kMaxErrors) {}

    // Keys of an object that are not in `known`.
    void Unknown(const Json& object, const std::string& where,
                 std::initializer_list<std::string_view> known) {
        // An unknown field counts as an error, so a misspelt optional field refuses the script
        // instead of silently leaving its default in place.
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Error(where, "unknown field \"" + key + "\"");
    }

    // Frames in entries start at 1, hence the default minimum. The root's "frames" field is read
    // with Int directly, because there 0 is a legal value.
    std::optional<std::int64_t> Frame(const Json& object, const std::string& where,
                                      const char* field, std::int64_t minimum = 1) {
        return Int(object, field, where, kRequired, minimum, InputScript::kMaxFrame);
    }

    std::optional<std::string> Name(const Json& object, const std::string& where,
                                    const char* field) {
        auto name = String(object, field, where, kRequired);
        // An empty name is reported here and then returned like a missing one, so callers need a
        // single test for both.
        if (name && name->empty()) {
            Error(where, std::string("'") + field + "' must not be empty");
            return std::nullopt;
        }
        return name;
    }

    // The entries of a list field of the root (absent: none), each an object.
    const Json* List(const Json& root, const char* field) { return Array(root, field, "document"); }
    bool Entry(const Json& e, const std::string& where) { return IsObject(e, "an entry", where); }
};

std::string Where(const char* list, std::size_t index) {
    return JsonReader::Index(list, index);
}

// Ranges of one name must not share a frame.
template <class Range>
void CheckOverlaps(Checker& check, const std::vector<std::pair<std::size_t, Range>>& ranges,
                   const char* list, auto nameOf) {
    // The map holds pointers into `ranges`, which stays unchanged for the whole call. The index
    // travels along because sorting loses the document order that the messages refer to.
    std::map<std::string, std::vector<std::pair<std::size_t, const Range*>>> byName;
    for (const auto& [index, r] : ranges)
        byName[nameOf(r)].push_back({index, &r});
    for (auto& [name, list2] : byName) {
        std::sort(list2.begin(), list2.end(),
                  [](const auto& a, const auto& b) { return a.second->first < b.second->first; });
        // Once sorted by first frame, comparing neighbours is enough: if two ranges of a name
        // share a frame, some neighbouring pair does too. Both ends are inclusive, so 1..5 and
        // 5..9 clash on frame 5, while 1..5 and 6..9 do not.
        for (std::size_t i = 1; i < list2.size(); i++)
            if (list2[i].second->first <= list2[i - 1].second->last)
                check.Error(Where(list, list2[i].first),
                            "frames " + std::to_string(list2[i].second->first) + ".." +
                                std::to_string(list2[i].second->last) + " overlap " +
                                Where(list, list2[i - 1].first) +
                                (name.empty() ? "" : " (\"" + name + "\")"));
    }
}

// Equal ends are fine and mean a range of one frame. The error is placed on the entry's "to"
// field.
bool RangeOk(Checker& check, const std::string& where, std::int64_t first, std::int64_t last) {
    if (last >= first) return true;
    check.Error(JsonReader::Member(where, "to"),
                std::to_string(last) + " is before from (" + std::to_string(first) + ")");
    return false;
}

// Gives up early only when the text does not parse or its root is not an object, since there are
// no fields to check then. Later faults just raise the checker's count, which decides the result
// near the end.
std::optional<InputScript> Read(std::string_view text, std::string_view source, Checker& check) {
    constexpr std::int64_t kMaxFrame = InputScript::kMaxFrame;
    constexpr int kVersion = InputScript::kVersion;
    std::optional<Json> parsed = check.Parse(text);
    if (!parsed) return std::nullopt;
    const Json& root = *parsed;
    if (!root.is_object()) {
        check.Error("document", "must be a JSON object, not " + JsonReader::Describe(root));
        return std::nullopt;
    }
    check.Unknown(
        root, "document",
        {"version", "comment", "frameTime", "frames", "axes", "buttons", "clicks", "frameTimes"});
    InputScript script;
    script.source = std::string(source);
    // A document without a version is accepted. Comparing as JSON values lets a version of the
    // wrong type get the same message as a wrong number.
    if (auto it = root.find("version"); it != root.end() && *it != Json(kVersion))
        check.Error("document", "'version' " + JsonReader::Describe(*it) +
                                    " is not a version this game reads (" +
                                    std::to_string(kVersion) + ")");
    if (auto v = check.Number(root, "frameTime", "document", Checker::kOptional, 0.0, 1.0))
        script.frameTime = *v;
    // Zero is allowed and means the same as leaving the field out: the length follows from the
    // entries.
    if (auto v = check.Int(root, "frames", "document", Checker::kOptional, 0, kMaxFrame))
        script.frames = *v;

    // Each range keeps its index in the document, because skipped entries would otherwise shift
    // the positions that the overlap errors name.
    std::vector<std::pair<std::size_t, InputScript::AxisRange>> axes;
    if (const Json* list = check.List(root, "axes")) {
        for (std::size_t i = 0; i < list->size(); i++) {
            const Json& e = (*list)[i];
            std::string where = Where("axes", i);
            if (!check.Entry(e, where)) continue;
            check.Unknown(e, where, {"name", "from", "to", "value"});
            auto name = check.Name(e, where, "name");
            auto first = check.Frame(e, where, "from");
            auto last = check.Frame(e, where, "to");
            // Jump has no negative side: -0.5 is refused for "Jump" but accepted for "Horizontal".
            // When the name itself could not be read, the wider range applies.
            double lo = name && *name == "Jump" ? 0.0 : -1.0;
            auto value = check.Number(e, "value", where, Checker::kRequired, lo, 1.0);
            // This test comes after all the fields are read, so one entry can report several
            // faults. RangeOk stands last because it needs both frames to be present.
            if (!name || !first || !last || !value || !RangeOk(check, where, *first, *last))
                continue;
            axes.push_back({i, {*name, static_cast<float>(*value), *first, *last}});
        }
    }
    std::vector<std::pair<std::size_t, InputScript::ButtonRange>> buttons;
    if (const Json* list = check.List(root, "buttons")) {
        for (std::size_t i = 0; i < list->size(); i++) {
            const Json& e = (*list)[i];
            std::string where = Where("buttons", i);
            if (!check.Entry(e, where)) continue;
            check.Unknown(e, where, {"name", "from", "to"});
            auto name = check.Name(e, where, "name");
            auto first = check.Frame(e, where, "from");
            auto last = check.Frame(e, where, "to");
            if (!name || !first || !last || !RangeOk(check, where, *first, *last)) continue;
            buttons.push_back({i, {*name, *first, *last}});
        }
    }
    if (const Json* list = check.List(root, "clicks")) {
        for (std::size_t i = 0; i < list->size(); i++) {
            const Json& e = (*list)[i];
            std::string where = Where("clicks", i);
            if (!check.Entry(e, where)) continue;
            check.Unknown(e, where, {"frame", "object"});
            auto frame = check.Frame(e, where, "frame");
            auto object = check.Name(e, where, "object");
            // Clicks go straight into the script, as they have no range to check for overlaps;
            // several clicks on one frame are allowed.
            if (frame && object) script.clicks.push_back({*frame, *object});
        }
    }
    std::vector<std::pair<std::size_t, InputScript::FrameTimeRange>> times;
    if (const Json* list = check.List(root, "frameTimes")) {
        for (std::size_t i = 0; i < list->size(); i++) {
            const Json& e = (*list)[i];
            std::string where = Where("frameTimes", i);
            if (!check.Entry(e, where)) continue;
            check.Unknown(e, where, {"from", "to", "seconds"});
            auto first = check.Frame(e, where, "from");
            auto last = check.Frame(e, where, "to");
            auto seconds = check.Number(e, "seconds", where, Checker::kRequired, 0.0, 1.0);
            if (!first || !last || !seconds || !RangeOk(check, where, *first, *last)) continue;
            times.push_back({i, {*first, *last, *seconds}});
        }
    }
    CheckOverlaps(check, axes, "axes", [](const InputScript::AxisRange& r) { return r.name; });
    CheckOverlaps(check, buttons, "buttons",
                  [](const InputScript::ButtonRange& r) { return r.name; });
    // Frame times have no name, so the empty string puts them all in one group, where no two may
    // overlap, and keeps the name out of the message.
    CheckOverlaps(check, times, "frameTimes",
                  [](const InputScript::FrameTimeRange&) { return std::string(); });
    // An explicit length must reach the last frame any entry uses. The copy has `frames` set to 0
    // because length() would otherwise return that very number. With "frames" 10 and an axis
    // ending at 12, the copy's length is 12 and the script is refused. The check waits for an
    // error count of zero, since rejected entries are absent from the lists.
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
            check.Error("document", "'frames' is " + std::to_string(script.frames) +
                                        ", which ends before the last frame an entry names (" +
                                        std::to_string(all.length()) + ")");
    }
    // Past this point nothing can fail, so the ranges can be moved out of the local lists.
    if (check.count() > 0) return std::nullopt;

    for (auto& [i, r] : axes)
        script.axes.push_back(std::move(r));
    for (auto& [i, r] : buttons)
        script.buttons.push_back(std::move(r));
    for (auto& [i, r] : times)
        script.frameTimes.push_back(r);
    // The sort is stable so that clicks on the same frame keep their document order, which is the
    // order they are played in.
    std::stable_sort(
        script.clicks.begin(), script.clicks.end(),
        [](const InputScript::Click& a, const InputScript::Click& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source,
                                              std::vector<std::string>& errors) {
    Checker check(source);
    std::optional<InputScript> script = Read(text, source, check);
    // Messages are added after those already in the caller's list, so one list can serve several
    // scripts.
    errors.insert(errors.end(), check.errors().begin(), check.errors().end());
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::vector<std::string>& errors) {
    // Binary mode hands the parser the file's bytes without any newline translation.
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
    Json root = Json::object();
    root["version"] = kVersion;
    root["frameTime"] = frameTime;
    // A length of 0 is left out, and Read then keeps the default of 0, so an open length survives
    // the round trip. The `source` label is not written either; Parse takes it from its caller.
    if (frames > 0) root["frames"] = frames;
    Json a = Json::array(), b = Json::array(), c = Json::array(), t = Json::array();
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
    // Closing before the final test matters: buffered text may reach the disk only here, and a
    // failure to write it then shows in the stream's state.
    if (out) out.close();
    if (!out) {
        if (error) *error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

// An explicit length wins over the entries. Otherwise the largest end frame or click frame counts,
// so an axis to 40 and a click on 55 give 55, and a script with no entries gives 0.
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

// The first covering range decides. In a parsed script at most one can cover a frame, because
// overlaps are refused, so list order does not matter there.
double InputScript::FrameTimeAt(std::int64_t frame) const {
    for (const auto& r : frameTimes)
        if (frame >= r.first && frame <= r.last) return r.seconds;
    return frameTime;
}

// A frame that no range of this name covers reads as a centred axis; an unknown name gives the
// same 0.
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
