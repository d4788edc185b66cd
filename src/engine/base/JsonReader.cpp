/*
 * Reads typed fields out of a parsed JSON document and turns faults into message lines instead of
 * exceptions. A keyed reader such as Int or String gets its field from Find, then hands it to the
 * matching value check (IntValue, StringValue), which reports through WrongType or Error. Error is
 * the one place that counts faults, applies the cap, builds the line and calls the sink. An empty
 * result means either absent or faulty, and the error list tells the two apart.
 */
#include "engine/base/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

using Json = JsonReader::Json;

// Numbers in messages: whole numbers without a fraction, others as short as they read.
std::string Show(double v) {
    // The size test comes first: below 1e15 the cast to long long cannot overflow, while
    // infinities and NaN fail the test and go to the stream. So 3.0 reads "3", 0.5 reads "0.5",
    // and the largest double reads "1.79769e+308" with the stream's default six digits.
    if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}

// "line 3, column 9" of a 0-based byte offset.
std::string LineAndColumn(std::string_view text, std::size_t at) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < std::min(at, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

JsonReader::JsonReader(std::string source, int maxErrors)
    : source_(std::move(source)), maxErrors_(maxErrors) {}

std::optional<Json> JsonReader::Parse(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // e.byte is the 1-based position of the offending character; the text after nlohmann's
        // "parse error at line L, column C: " says what was wrong.
        std::string why = e.what();
        if (auto at = why.find(": "); at != std::string::npos && why.find("parse error") < at)
            why = why.substr(at + 2);
        else if (auto close = why.find("] "); close != std::string::npos)
            why = why.substr(close + 2);
        // The byte position is unsigned, so it is tested before the subtraction: a 0 would wrap to
        // a huge offset and be reported as the end of the text.
        Error("", "not valid JSON (" + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                      why + ")");
    } catch (const Json::out_of_range& e) {
        // A number beyond a double (1e400): nlohmann refuses it while parsing, without a
        // position; the number itself is in the message.
        std::string what = e.what();
        std::string number;
        if (auto open = what.find('\''), close = what.rfind('\'');
            open != std::string::npos && close > open)
            number = what.substr(open + 1, close - open - 1);
        const std::size_t at = number.empty() ? 0 : text.find(number);
        std::string problem = number.empty() ? "a number is out of range"
                                             : "the number " + number + " is out of range";
        // The search gives npos when the library's message spells the number differently from the
        // text; the error then goes out without a position.
        if (at != std::string_view::npos) problem = LineAndColumn(text, at) + ": " + problem;
        Error("", "not valid JSON (" + problem + ")");
    } catch (const Json::exception& e) {
        // This is the base class of the two exceptions above, so its handler has to stay last or
        // it would take theirs too.
        Error("", std::string("not valid JSON (") + e.what() + ")");
    }
    return std::nullopt;
}

void JsonReader::Error(std::string_view place, std::string_view problem) {
    // Counted before the cap is looked at, so ok() and count() also reflect errors whose lines are
    // dropped.
    ++count_;
    if (maxErrors_ > 0 && count_ > maxErrors_) {
        // Testing for equality adds the closing line just once. With a cap of 2, errors one and
        // two are kept, the third adds the closing line, the fourth adds nothing, and count() is 4
        // while errors() holds 3 lines.
        if (count_ == maxErrors_ + 1) {
            errors_.push_back((source_.empty() ? "" : source_ + ": ") + "more errors left out");
            if (sink_) sink_(errors_.back());
        }
        return;
    }
    std::string line;
    if (!source_.empty()) line = source_ + ": ";
    if (!place.empty()) line.append(place).append(": ");
    line.append(problem).append(suffix_);
    errors_.push_back(std::move(line));
    // The local line has been moved from by now, so the sink is given the stored one.
    if (sink_) sink_(errors_.back());
}

std::string JsonReader::KindOf(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "text";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

std::string JsonReader::Describe(const Json& v) {
    // Containers are named by kind because dumping them could put a whole document into one
    // message.
    if (v.is_object() || v.is_array() || v.is_discarded() || v.is_binary()) return KindOf(v);
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s.size() > 40) {
            // Cut at a character boundary, so that the message stays valid UTF-8.
            std::size_t cut = 40;
            // UTF-8 continuation bytes look like 10xxxxxx, and s[cut] is the first byte to be
            // dropped. If a two-byte character sits at bytes 39 and 40, s[40] is a continuation,
            // so cut moves back to 39 and the whole character goes.
            while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
                --cut;
            return Json(s.substr(0, cut))
                .dump(-1, ' ', false, Json::error_handler_t::replace)
                .insert(cut + 1, "...");
        }
    }
    // The replace handler matters: by default dump throws on text that is not valid UTF-8, which
    // would break the promise that no call throws.
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonReader::Index(std::string_view place, std::size_t index) {
    return std::string(place) + "[" + std::to_string(index) + "]";
}

std::string JsonReader::Member(std::string_view place, std::string_view key) {
    // At the top of the document the key stands alone, without a leading dot.
    if (place.empty()) return std::string(key);
    return std::string(place) + "." + std::string(key);
}

const Json* JsonReader::Find(const Json& owner, std::string_view key, std::string_view place,
                             Need need) {
    const Json* v = nullptr;
    if (owner.is_object())
        if (auto it = owner.find(key); it != owner.end()) v = &*it;
    // Null counts as absent under kOrNull alone. Under the other two needs it is returned as a
    // value and then fails the type check, so a required null reads "must be text, not null"
    // rather than "is missing".
    if (v && v->is_null() && need == kOrNull) v = nullptr;
    if (!v && need == kRequired) Error(place, "'" + std::string(key) + "' is missing");
    return v;
}

void JsonReader::WrongType(const Json& v, std::string_view what, std::string_view place,
                           std::string_view expected) {
    Error(place, std::string(what) + " must be " + std::string(expected) + ", not " + Describe(v));
}

namespace {
// The value checks print their `what` exactly as given, so the keyed readers add the quotes here,
// while a caller checking an array entry can pass plain words.
std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}
}  // namespace

std::optional<std::int64_t> JsonReader::IntValue(const Json& v, std::string_view what,
                                                 std::string_view place, std::int64_t lo,
                                                 std::int64_t hi) {
    std::optional<std::int64_t> out;
    // Separates "a whole number, but too large for int64" from a wrong type, so that the first is
    // reported as out of range and not as a type fault.
    bool inInt64 = true;
    // Has to come before the integer test, which is also true for unsigned values.
    // 9223372036854775808 (2^63) is stored unsigned, and reading it as int64 would turn it
    // negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            out = static_cast<std::int64_t>(u);
        else
            inInt64 = false;
    } else if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // Lets 3.0 through and stops 3.5. Infinity equals its own floor, so it needs the separate
        // finiteness test.
        if (!std::isfinite(d) || d != std::floor(d)) {
            WrongType(v, what, place, "a whole number");
            return std::nullopt;
        }
        // 2^63 and beyond cannot be an int64 (and converting them would be undefined).
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            out = static_cast<std::int64_t>(d);
        else
            inInt64 = false;
    } else {
        WrongType(v, what, place, "a whole number");
        return std::nullopt;
    }
    // The order of the tests is needed: when inInt64 is false, out is empty and must not be
    // dereferenced.
    if (!inInt64 || *out < lo || *out > hi) {
        Error(place, std::string(what) + " is " + Describe(v) + ", outside " + std::to_string(lo) +
                         ".." + std::to_string(hi));
        return std::nullopt;
    }
    return out;
}

std::optional<double> JsonReader::NumberValue(const Json& v, std::string_view what,
                                              std::string_view place, double lo, double hi) {
    if (!v.is_number()) {
        WrongType(v, what, place, "a number");
        return std::nullopt;
    }
    // Integers are welcome here too; beyond 2^53 the double may be the nearest value rather than
    // the exact one.
    const double d = v.get<double>();
    // NaN compares false with both bounds, so the range tests alone would let it pass.
    if (!std::isfinite(d) || d < lo || d > hi) {
        Error(place,
              std::string(what) + " is " + Describe(v) + ", outside " + Show(lo) + ".." + Show(hi));
        return std::nullopt;
    }
    return d;
}

std::optional<float> JsonReader::FloatValue(const Json& v, std::string_view what,
                                            std::string_view place) {
    // The range is checked while the value is still a double, because converting one beyond a
    // float's range is undefined. 1e39 is therefore reported as outside -3.40282e+38..3.40282e+38.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (auto d = NumberValue(v, what, place, -kMax, kMax)) return static_cast<float>(*d);
    return std::nullopt;
}

std::optional<bool> JsonReader::BoolValue(const Json& v, std::string_view what,
                                          std::string_view place) {
    // Nothing is converted: 0, 1 and the text "true" are all type faults.
    if (v.is_boolean()) return v.get<bool>();
    WrongType(v, what, place, "true or false");
    return std::nullopt;
}

std::optional<std::string> JsonReader::StringValue(const Json& v, std::string_view what,
                                                   std::string_view place) {
    if (v.is_string()) return v.get<std::string>();
    WrongType(v, what, place, "text");
    return std::nullopt;
}

// Not a silent test: a false result has already recorded an error, so it does not suit probing
// which of several types a value has.
bool JsonReader::IsArray(const Json& v, std::string_view what, std::string_view place) {
    if (v.is_array()) return true;
    WrongType(v, what, place, "an array");
    return false;
}

bool JsonReader::IsObject(const Json& v, std::string_view what, std::string_view place) {
    if (v.is_object()) return true;
    WrongType(v, what, place, "an object");
    return false;
}

std::optional<std::int64_t> JsonReader::Int(const Json& owner, std::string_view key,
                                            std::string_view place, Need need, std::int64_t lo,
                                            std::int64_t hi) {
    // Find has already recorded a missing required field, so a null pointer just becomes nullopt
    // and the fault gives one line, not two. The keyed readers below follow the same pattern.
    const Json* v = Find(owner, key, place, need);
    return v ? IntValue(*v, Quoted(key), place, lo, hi) : std::nullopt;
}

std::optional<double> JsonReader::Number(const Json& owner, std::string_view key,
                                         std::string_view place, Need need, double lo, double hi) {
    const Json* v = Find(owner, key, place, need);
    return v ? NumberValue(*v, Quoted(key), place, lo, hi) : std::nullopt;
}

std::optional<float> JsonReader::Float(const Json& owner, std::string_view key,
                                       std::string_view place, Need need) {
    const Json* v = Find(owner, key, place, need);
    return v ? FloatValue(*v, Quoted(key), place) : std::nullopt;
}

std::optional<bool> JsonReader::Bool(const Json& owner, std::string_view key,
                                     std::string_view place, Need need) {
    const Json* v = Find(owner, key, place, need);
    return v ? BoolValue(*v, Quoted(key), place) : std::nullopt;
}

std::optional<std::string> JsonReader::String(const Json& owner, std::string_view key,
                                              std::string_view place, Need need) {
    const Json* v = Find(owner, key, place, need);
    return v ? StringValue(*v, Quoted(key), place) : std::nullopt;
}

const Json* JsonReader::Array(const Json& owner, std::string_view key, std::string_view place,
                              Need need) {
    const Json* v = Find(owner, key, place, need);
    // The pointer leads into the caller's document, so it is good only as long as that document
    // lives and is not changed.
    return v && IsArray(*v, Quoted(key), place) ? v : nullptr;
}

const Json* JsonReader::Object(const Json& owner, std::string_view key, std::string_view place,
                               Need need) {
    const Json* v = Find(owner, key, place, need);
    return v && IsObject(*v, Quoted(key), place) ? v : nullptr;
}

}  // namespace engine
