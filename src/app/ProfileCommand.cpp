/*
 * Runs one profile subcommand against a preference store and turns the outcome into an exit code.
 * The entry point picks the subcommand from the first word; set has the most work, as it sorts
 * options from positional words, settles on a type, parses the text strictly and only then touches
 * the store. Results go to one stream and problems to the other, and the success line is printed
 * only after the store has accepted the change.
 */
#include "app/ProfileCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace app {
namespace {

using engine::PrefType;
using engine::PrefValue;

constexpr const char* kUsage =
    "usage: frostfire profile show\n"
    "       frostfire profile get KEY\n"
    "       frostfire profile set KEY VALUE [--int|--float|--string]\n"
    "       frostfire profile reset\n";

constexpr int kOk = 0;
constexpr int kNotFound = 1;
constexpr int kUsageError = 2;
constexpr int kNotSaved = 3;

// A change the store could not save: the command says so and leaves the file as it was (the
// store does not retry the change later, after the command has reported it as not done).
int NotSaved(engine::PrefStore& store, std::string_view what, std::ostream& err) {
    store.ForgetUnsaved();
    err << fmt::format("profile: {}: {}; nothing was changed\n", what, store.SaveProblem());
    return kNotSaved;
}

// Returns the exit code so that a caller can report and leave in one statement.
int Usage(std::ostream& err, std::string_view message) {
    err << "profile: " << message << '\n' << kUsage;
    return kUsageError;
}

// Bytes that are not valid UTF-8 are replaced in the output; with the default handler dump would
// throw on them.
std::string Quoted(std::string_view s) {
    // JSON quoting makes empty strings, spaces and control characters visible.
    return nlohmann::json(std::string(s))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The numbers given to std::get are positions in the variant and must match the order Int, Float,
// String; a mismatch would throw.
std::string FormatValue(const PrefValue& v, bool quoteStrings) {
    switch (engine::TypeOf(v)) {
        case PrefType::Int:
            return fmt::format("{}", std::get<0>(v));
        case PrefType::Float:
            return fmt::format("{}", std::get<1>(v));
        case PrefType::String:
            return quoteStrings ? Quoted(std::get<2>(v)) : std::get<2>(v);
    }
    return {};
}

// Looks at the shape only, not the range: "99999999999" passes and is later refused by ParseInt,
// so it does not quietly become a float. A lone "-" fails because no digit follows it.
bool LooksLikeInteger(std::string_view s) {
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    return i < s.size() && std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.end(),
                                       [](char c) { return c >= '0' && c <= '9'; });
}

// Refuses trailing text and values outside 32 bits, so nothing is cut short or wrapped around.
std::optional<std::int32_t> ParseInt(std::string_view s) {
    std::int32_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// A finite number; "inf", "nan" and friends are refused.
std::optional<float> ParseFloat(std::string_view s) {
    // Requiring a digit stops the words from_chars would accept, such as "inf".
    if (s.empty() || std::none_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // An exponent too large for a float, as in "1e99", comes back as a range error and is refused,
    // not stored as infinity.
    if (ec != std::errc{} || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

int Show(engine::PrefStore& store, std::ostream& out) {
    auto entries = store.Entries();
    if (entries.empty()) {
        out << "(no keys)\n";
        return kOk;
    }
    // The column width must be known before the first row is printed, so one pass quotes and
    // measures the keys and a second prints. The quoted form is measured because quotes and
    // escapes make it longer than the key.
    std::size_t width = 0;
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& e : entries) {
        keys.push_back(Quoted(e.key));
        width = std::max(width, keys.back().size());
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out << fmt::format("{:<{}}  {:<6}  {}\n", keys[i], width,
                           engine::PrefTypeName(entries[i].type()),
                           FormatValue(entries[i].value, true));
    }
    return kOk;
}

int Set(engine::PrefStore& store, const std::vector<std::string>& args, std::ostream& out,
        std::ostream& err) {
    std::optional<PrefType> flag;
    std::vector<std::string_view> positional;
    bool optionsEnded = false;
    // Starts at 1 because args[0] is the word "set" itself.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view a = args[i];
        // Only a double dash marks an option, so a negative number such as -5 passes as a plain
        // value.
        if (!optionsEnded && a.starts_with("--")) {
            std::optional<PrefType> t;
            if (a == "--") {
                // From here on every word is positional: "set KEY -- --int" stores the text
                // "--int".
                optionsEnded = true;
                continue;
            } else if (a == "--int") {
                t = PrefType::Int;
            } else if (a == "--float") {
                t = PrefType::Float;
            } else if (a == "--string") {
                t = PrefType::String;
            } else {
                return Usage(err, fmt::format("set: unknown option {}", a));
            }
            // Repeating the same type option is accepted; two different ones are not. By now t
            // holds a type, since the other branches have left this pass.
            if (flag && *flag != *t) return Usage(err, "set: give at most one type option");
            flag = t;
            continue;
        }
        positional.push_back(a);
    }
    if (positional.size() != 2) return Usage(err, "set needs a KEY and a VALUE");
    const std::string_view key = positional[0];
    const std::string_view text = positional[1];

    std::optional<PrefType> type = flag;
    std::string_view reason;
    if (!type) {
        // The held type wins over the look of the text: for a key holding an integer, "1.5" is
        // refused and the key is not turned into a float.
        if (auto existing = store.Get(key)) {
            type = engine::TypeOf(*existing);
            reason = " (the type the key holds; give --int, --float or --string to change it)";
        } else if (LooksLikeInteger(text)) {
            // For a new key the order of these tests decides: "12" becomes an integer, "1e3" a
            // float, and "+5" a string because neither test takes a plus sign.
            type = PrefType::Int;
            reason = " (give --float or --string for another type)";
        } else if (ParseFloat(text)) {
            type = PrefType::Float;
        } else {
            type = PrefType::String;
        }
    }

    PrefValue value;
    switch (*type) {
        case PrefType::Int: {
            auto v = ParseInt(text);
            if (!v) {
                err << fmt::format(
                    "profile: set {}: {} is not an integer from -2147483648 to 2147483647{}\n",
                    Quoted(key), Quoted(text), reason);
                return kUsageError;
            }
            value = *v;
            break;
        }
        case PrefType::Float: {
            auto v = ParseFloat(text);
            if (!v) {
                err << fmt::format("profile: set {}: {} is not a finite float number{}\n",
                                   Quoted(key), Quoted(text), reason);
                return kUsageError;
            }
            value = *v;
            break;
        }
        case PrefType::String:
            value = std::string(text);
            break;
    }
    // Nothing has been written up to this point, so a usage or parse error leaves the store
    // untouched.
    if (!store.Set(key, value)) return NotSaved(store, fmt::format("set {}", Quoted(key)), err);
    out << fmt::format("{} = {} ({})\n", Quoted(key), FormatValue(value, true),
                       engine::PrefTypeName(*type));
    return kOk;
}

}  // namespace

int RunProfileCommand(engine::PrefStore& store, const std::vector<std::string>& args,
                      std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "missing a subcommand");
    const std::string& sub = args[0];
    // Help that was asked for goes to out with code 0, while the same text after a mistake goes to
    // err with code 2.
    if (sub == "help" || sub == "--help" || sub == "-h") {
        out << kUsage;
        return kOk;
    }
    if (sub == "show") {
        if (args.size() != 1) return Usage(err, "show takes no arguments");
        return Show(store, out);
    }
    if (sub == "get") {
        if (args.size() != 2) return Usage(err, "get needs exactly one KEY");
        auto value = store.Get(args[1]);
        if (!value) {
            err << fmt::format("profile: no key {}\n", Quoted(args[1]));
            return kNotFound;
        }
        // Printed without quotes so that a script can use the value directly.
        out << FormatValue(*value, false) << '\n';
        return kOk;
    }
    if (sub == "set") return Set(store, args, out, err);
    if (sub == "reset") {
        if (args.size() != 1) return Usage(err, "reset takes no arguments");
        // Counted before the deletion, since afterwards the number of removed keys would be gone.
        const std::size_t n = store.size();
        if (!store.DeleteAll()) return NotSaved(store, "reset", err);
        out << fmt::format("profile reset: {} keys deleted\n", n);
        return kOk;
    }
    return Usage(err, fmt::format("unknown subcommand {}", Quoted(sub)));
}

}  // namespace app
