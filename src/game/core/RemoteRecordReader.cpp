/*
 * Parses and type-checks JSON records for reading, and builds them for writing. The reader's
 * constructor parses the text once and leaves either a JSON object in doc_ or a reason in error_.
 * Each Read then looks up its member, checks the type and only then assigns the field. error_ is
 * what links the calls: once it is set, Member returns null and later reads change nothing. The
 * writer gathers members in an ordered object, which Text turns into a string.
 */
#include "game/core/RemoteRecordReader.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// " at byte N" (1-based) for the number quoted in the parser's message, "" when not found.
std::string NumberPlace(std::string_view text, std::string_view message) {
    // The parser puts the offending number between single quotes. With {"a":1e400} the quoted
    // 1e400 is found at offset 5, which gives " at byte 6". One quote alone, or nothing between
    // two, gives no place.
    const auto open = message.find('\'');
    const auto close = message.rfind('\'');
    if (open == std::string_view::npos || close <= open + 1) return {};
    const auto at = text.find(message.substr(open + 1, close - open - 1));
    return at == std::string_view::npos ? std::string() : fmt::format(" at byte {}", at + 1);
}

}  // namespace

RemoteRecordReader::RemoteRecordReader(std::string_view text) {
    // These four are JSON's whitespace characters, so blank text gets its own message rather than
    // a syntax error.
    if (text.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        error_ = "empty value";
        return;
    }
    // Records are flat; a hostile nesting depth is refused while parsing.
    bool tooDeep = false;
    // A false return makes the parser drop the value and go on, not stop. The flag stays set, so
    // the refusal is still known after the parse.
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        doc_ = std::make_unique<nlohmann::json>(
            nlohmann::json::parse(text.begin(), text.end(), limitDepth));
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it read; only the position is kept.
        error_ = fmt::format("not valid JSON (at byte {})", e.byte);
        return;
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double (1e400): the parser names the number, never its place.
        error_ = "not valid JSON (a number does not fit" + NumberPlace(text, e.what()) + ")";
        return;
    } catch (const nlohmann::json::exception&) {
        error_ = "not valid JSON";
        return;
    }
    // Tested before the object check, because dropped values can change the root and would hide
    // the real reason.
    if (tooDeep) {
        error_ = fmt::format("nested deeper than {} levels", kMaxDepth);
        return;
    }
    if (!doc_->is_object()) error_ = "not a JSON object";
}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
RemoteRecordReader::~RemoteRecordReader() = default;

const nlohmann::json* RemoteRecordReader::Member(const char* name) {
    // Also guards the dereference below: doc_ is null after blank text or a failed parse. The
    // returned pointer refers into doc_ and lives no longer than the reader.
    if (!ok()) return nullptr;
    auto it = doc_->find(name);
    return it == doc_->end() ? nullptr : &*it;
}

// Reached only after Member has found a value, hence with error_ still empty, so the first failure
// is the one kept.
void RemoteRecordReader::Fail(const char* name, std::string_view expected) {
    error_ = fmt::format("member \"{}\" is not {}", name, expected);
}

namespace {

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
// kind gets its own range check. 2147483647 passes, 2147483648 does not, and 5.0 is refused as a
// floating-point number.
bool IsInt(const nlohmann::json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    return false;
}

}  // namespace

void RemoteRecordReader::Read(const char* name, bool& field) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_boolean()) return Fail(name, "true or false");
    field = v->get<bool>();
}

void RemoteRecordReader::Read(const char* name, int& field) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!IsInt(*v)) return Fail(name, "a whole number");
    field = v->get<int>();
}

void RemoteRecordReader::Read(const char* name, float& field) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_number()) return Fail(name, "a number");
    const double d = v->get<double>();
    // 1e39 fits a double but exceeds the float maximum of about 3.4e38, and casting it would be
    // undefined behaviour.
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
        return Fail(name, "a number in the range of a float");
    field = static_cast<float>(d);
}

void RemoteRecordReader::Read(const char* name, std::string& field) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_string()) return Fail(name, "a string");
    field = v->get<std::string>();
}

void RemoteRecordReader::Read(const char* name, std::vector<int>& field) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_array()) return Fail(name, "a list of whole numbers");
    // Items gather in a local list, so a bad one, as in [3, "x"], leaves the field untouched. An
    // empty array is valid and replaces the default with an empty list.
    std::vector<int> out;
    out.reserve(v->size());
    for (const auto& item : *v) {
        if (!IsInt(item)) return Fail(name, "a list of whole numbers");
        out.push_back(item.get<int>());
    }
    field = std::move(out);
}

void RemoteRecordReader::Read(const char* name, std::vector<std::string>& field) {
    const nlohmann::json* v = Member(name);
    if (!v) return;
    if (!v->is_array()) return Fail(name, "a list of strings");
    std::vector<std::string> out;
    out.reserve(v->size());
    for (const auto& item : *v) {
        if (!item.is_string()) return Fail(name, "a list of strings");
        out.push_back(item.get<std::string>());
    }
    field = std::move(out);
}

namespace {

// A float as the JSON number with its shortest decimal form (2.5f -> 2.5, 0.1f -> 0.1).
double ShortestDouble(float value) {
    // Widening 0.1f directly gives about 0.100000001490116, and the dump would show those digits.
    // Going through the float's shortest text yields the double 0.1 instead.
    const std::string text = fmt::format("{}", value);
    double out = value;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

}  // namespace

// Starting from an object rather than null makes a record without members read as {}. The ordered
// type keeps members in the order written.
RemoteRecordWriter::RemoteRecordWriter()
    : doc_(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}

RemoteRecordWriter::~RemoteRecordWriter() = default;

// Writing a name again replaces its value and keeps its first position.
void RemoteRecordWriter::Write(const char* name, bool value) {
    (*doc_)[name] = value;
}
void RemoteRecordWriter::Write(const char* name, int value) {
    (*doc_)[name] = value;
}
void RemoteRecordWriter::Write(const char* name, float value) {
    (*doc_)[name] = ShortestDouble(value);
}
void RemoteRecordWriter::Write(const char* name, const std::string& value) {
    (*doc_)[name] = value;
}
void RemoteRecordWriter::Write(const char* name, const std::vector<int>& value) {
    (*doc_)[name] = value;
}
void RemoteRecordWriter::Write(const char* name, const std::vector<std::string>& value) {
    (*doc_)[name] = value;
}

std::string RemoteRecordWriter::Text() const {
    return doc_->dump();
}

}  // namespace game
