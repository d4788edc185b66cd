#include "engine/services/RemoteConfigDocument.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/Content.h"

namespace engine {

std::optional<RemoteConfig::Values> RemoteConfigDocument::Parse(std::string_view text,
                                                                std::string* error) {
    auto fail = [error](std::string why) -> std::optional<RemoteConfig::Values> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The parser itself is not recursive, but writing a value back as text is: refuse a hostile
    // nesting depth while parsing, before any deep value is built.
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), limitDepth, false);
    if (tooDeep) return fail(fmt::format("nested deeper than {} levels", kMaxDepth));
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    RemoteConfig::Values values;
    for (auto& [key, value] : doc.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

std::string RemoteConfigDocument::RemoveCarriageReturns(std::string_view text) {
    std::string out(text);
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out;
}

std::optional<RemoteConfig::Values> RemoteConfigDocument::LoadBundledDefaults(
    std::string_view resource) {
    auto file = Content::Find(resource, ".json");
    if (!file) return std::nullopt;  // Content wrote the error line
    auto text = Content::ReadText(resource, ".json");
    if (!text) return std::nullopt;
    std::string error;
    auto values = Parse(RemoveCarriageReturns(*text), &error);
    if (!values) {
        Log::Errorf("remote configuration defaults {}: {}", file->string(), error);
        return std::nullopt;
    }
    return values;
}

}  // namespace engine
