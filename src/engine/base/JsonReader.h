#pragma once
// Reading the fields of a JSON document with type checks, collecting one error line per fault
// instead of throwing. Every content reader of the engine (skeletons, clip animators, sprites,
// input scripts, input bindings, Tiled maps) reads through it, so a wrong field reads the same
// everywhere:
//
//   sprites.json: sprite 'Box', shape 2: 'fill' must be text, not 12
//   run.json: axes[0]: 'name' is missing
//   m.tmj: not valid JSON (line 3, column 9: the number 1e400 is out of range)
//
// A line is "<source>: <place>: <problem>", the place naming the item or the path of the object
// that holds the field ("bone 'arm'", "axes[2]"). No call throws, whatever the document holds:
// nlohmann's own exceptions (a parse error, a number beyond a double like 1e400, which nlohmann
// refuses while parsing) become error lines, and numbers beyond the range a caller stores
// (a float, an int) are errors, never an undefined conversion.
//
//   JsonReader read("sprites.json");
//   auto doc = read.Parse(text);                  // nullopt after one error line
//   auto size = read.Float(*doc, "size", "map");  // nullopt when absent or wrong
//   if (!read.ok()) for (auto& e : read.errors()) ...
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    using Json = nlohmann::json;

    // Absent: Optional and OrNull give nullopt without an error (OrNull also for a null value);
    // Required records "'key' is missing".
    enum class Need { Optional, OrNull, Required };
    static constexpr Need kOptional = Need::Optional;
    static constexpr Need kOrNull = Need::OrNull;
    static constexpr Need kRequired = Need::Required;

    // `source` names the document in every line (empty: lines start at the place). Past
    // `maxErrors` lines (0: no cap) one "more errors left out" line ends the list; count()
    // still counts every error.
    explicit JsonReader(std::string source, int maxErrors = 0);

    // The document, or nullopt after one error "<source>: not valid JSON (line L, column C: why)".
    std::optional<Json> Parse(std::string_view text);

    // Records "<source>: <place>: <problem>" (and hands it to the sink, when one is set).
    void Error(std::string_view place, std::string_view problem);
    // Called with every line kept, as it is recorded (a log, a map report).
    void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    // Appended to every line recorded from now on ("; left out" while reading an item that any
    // fault leaves out); empty for none.
    void SetSuffix(std::string suffix) { suffix_ = std::move(suffix); }

    int count() const { return count_; }
    bool ok() const { return count_ == 0; }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& source() const { return source_; }

    // Fields of `owner` (which must be an object; anything else counts as holding no fields).
    // A wrong type records "'key' must be <type>, not <what it holds>" and gives nullopt.
    // Int takes whole numbers, also written 3.0; Number and Float take finite numbers (Float
    // also only within a float's range). A value outside lo..hi is an error naming both.
    std::optional<std::int64_t> Int(const Json& owner, std::string_view key, std::string_view place,
                                    Need need = kOptional,
                                    std::int64_t lo = std::numeric_limits<int>::min(),
                                    std::int64_t hi = std::numeric_limits<int>::max());
    std::optional<double> Number(const Json& owner, std::string_view key, std::string_view place,
                                 Need need = kOptional,
                                 double lo = -std::numeric_limits<double>::max(),
                                 double hi = std::numeric_limits<double>::max());
    std::optional<float> Float(const Json& owner, std::string_view key, std::string_view place,
                               Need need = kOptional);
    std::optional<bool> Bool(const Json& owner, std::string_view key, std::string_view place,
                             Need need = kOptional);
    std::optional<std::string> String(const Json& owner, std::string_view key,
                                      std::string_view place, Need need = kOptional);
    // nullptr when absent or not of that type.
    const Json* Array(const Json& owner, std::string_view key, std::string_view place,
                      Need need = kOptional);
    const Json* Object(const Json& owner, std::string_view key, std::string_view place,
                       Need need = kOptional);

    // The same checks on a value that is not a field (an array entry, a key's value): `what`
    // names it in the problem ("a value must be true or false, not 1").
    std::optional<std::int64_t> IntValue(const Json& v, std::string_view what,
                                         std::string_view place,
                                         std::int64_t lo = std::numeric_limits<int>::min(),
                                         std::int64_t hi = std::numeric_limits<int>::max());
    std::optional<double> NumberValue(const Json& v, std::string_view what, std::string_view place,
                                      double lo = -std::numeric_limits<double>::max(),
                                      double hi = std::numeric_limits<double>::max());
    std::optional<float> FloatValue(const Json& v, std::string_view what, std::string_view place);
    std::optional<bool> BoolValue(const Json& v, std::string_view what, std::string_view place);
    std::optional<std::string> StringValue(const Json& v, std::string_view what,
                                           std::string_view place);
    bool IsArray(const Json& v, std::string_view what, std::string_view place);
    bool IsObject(const Json& v, std::string_view what, std::string_view place);

    // "an object", "an array", "text", "a number", "true or false", "null".
    static std::string KindOf(const Json& v);
    // A short view of a value for messages: numbers, true/false and null as written, text
    // quoted (cut after 40 characters), arrays and objects by kind.
    static std::string Describe(const Json& v);
    // "axes[3]", "sprites.Box": a place one step further into the document.
    static std::string Index(std::string_view place, std::size_t index);
    static std::string Member(std::string_view place, std::string_view key);

private:
    // The field, or nullptr when absent (recording "missing" when required).
    const Json* Find(const Json& owner, std::string_view key, std::string_view place, Need need);
    void WrongType(const Json& v, std::string_view what, std::string_view place,
                   std::string_view expected);

    std::string source_;
    int maxErrors_;
    int count_ = 0;
    std::vector<std::string> errors_;
    std::string suffix_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace engine
