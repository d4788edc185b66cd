#include "engine/services/RemoteConfigDocument.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/Content.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A parse callback that refuses nesting deeper than kMaxDepth (depth counted from `offset`) and
// sets *tooDeep. The parser itself is not recursive, but writing a value back as text is:
// a hostile depth is refused while parsing, before any deep value is built.
auto DepthLimit(bool* tooDeep, int offset = 0) {
    return [tooDeep, offset](int depth, Json::parse_event_t, Json&) {
        if (depth + offset > RemoteConfigDocument::kMaxDepth) *tooDeep = true;
        return !*tooDeep;
    };
}

std::string ValueText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The members of a top-level object as (key, value text) pairs, split without reading the
// values; nullopt when the text is not an object of members.
std::optional<std::vector<std::pair<std::string, std::string_view>>> SplitMembers(
    std::string_view text) {
    std::vector<std::pair<std::string, std::string_view>> members;
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    // One past the closing quote of the string that opens at `from`; npos when unterminated.
    auto stringEnd = [&](std::size_t from) {
        for (std::size_t j = from + 1; j < n; ++j) {
            if (text[j] == '\\')
                ++j;
            else if (text[j] == '"')
                return j + 1;
        }
        return std::string_view::npos;
    };
    auto endOfObject = [&]() -> std::optional<decltype(members)> {
        ++i;
        skipSpace();
        if (i != n) return std::nullopt;
        return std::move(members);
    };
    skipSpace();
    if (i >= n || text[i] != '{') return std::nullopt;
    ++i;
    skipSpace();
    if (i < n && text[i] == '}') return endOfObject();
    while (true) {
        skipSpace();
        if (i >= n || text[i] != '"') return std::nullopt;
        const std::size_t keyEnd = stringEnd(i);
        if (keyEnd == std::string_view::npos) return std::nullopt;
        const Json key = Json::parse(text.substr(i, keyEnd - i), nullptr, false);
        if (!key.is_string()) return std::nullopt;
        i = keyEnd;
        skipSpace();
        if (i >= n || text[i] != ':') return std::nullopt;
        ++i;
        skipSpace();
        const std::size_t start = i;
        std::size_t depth = 0;
        for (; i < n; ++i) {
            const char c = text[i];
            if (c == '"') {
                const std::size_t end = stringEnd(i);
                if (end == std::string_view::npos) return std::nullopt;
                i = end - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        if (i >= n) return std::nullopt;
        std::string_view value = text.substr(start, i - start);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.remove_suffix(1);
        members.emplace_back(key.get<std::string>(), value);
        if (text[i] == '}') return endOfObject();
        if (text[i] != ',') return std::nullopt;
        ++i;
    }
}

}  // namespace

std::optional<RemoteConfig::Values> RemoteConfigDocument::Parse(std::string_view text,
                                                                std::string* error) {
    auto fail = [error](std::string why) -> std::optional<RemoteConfig::Values> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto failDeep = [&fail] {
        return fail(fmt::format("nested deeper than {} levels", kMaxDepth));
    };
    bool tooDeep = false;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end(), DepthLimit(&tooDeep));
    } catch (const Json::out_of_range&) {
        if (tooDeep) return failDeep();
        // A number beyond a double (1e400) somewhere: the values are read one by one, and a
        // value holding such a number keeps its text, so that only its own record is refused
        // when it is read.
        auto members = SplitMembers(text);
        if (!members) return fail("not valid JSON");
        RemoteConfig::Values values;
        for (const auto& [key, valueText] : *members) {
            try {
                values[key] = ValueText(
                    Json::parse(valueText.begin(), valueText.end(), DepthLimit(&tooDeep, 1)));
            } catch (const Json::out_of_range&) {
                values[key] = std::string(valueText);
            } catch (const Json::exception&) {
                return fail("not valid JSON");
            }
            if (tooDeep) return failDeep();
        }
        return values;
    } catch (const Json::exception&) {
        if (!tooDeep) return fail("not valid JSON");
    }
    if (tooDeep) return failDeep();
    if (!doc.is_object()) return fail("not a JSON object");
    RemoteConfig::Values values;
    for (auto& [key, value] : doc.items())
        values[key] = ValueText(value);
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
