// The JSON field reader every content reader uses: one wording per fault, errors collected
// rather than thrown, and no nlohmann exception or out-of-range conversion escaping.
#include "engine/base/JsonReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::JsonReader;
using Json = JsonReader::Json;

// Runs a table of single reads, each on a reader of its own, and compares the whole message: file,
// place, field, what was expected and what was found.
TEST(JsonReader, EachFieldTypeNamesFilePlaceAndFault) {
    // Each key holds a value that is wrong for some read or just at the edge of being right: 3.0
    // passes as a whole number, 1e300 fits a double but not a float, and big is past even a signed
    // 64-bit integer. The long text is quoted only up to its fortieth character.
    const Json doc = Json::parse(R"({"n": "ten", "i": 2.5, "b": 1, "s": 12, "a": {}, "o": [1],
        "big": 18446744073709551615, "huge": 1e300, "whole": 3.0, "neg": -4, "null": null,
        "long": "an entry name far longer than forty characters, cut short"})");
    struct Case {
        std::function<bool(JsonReader&)> read;  // true when a value came back, or none was due
        std::string error;                      // "" for none
    };
    const std::vector<Case> cases = {
        {[&](JsonReader& r) { return r.Number(doc, "n", "sprite 'Box'").has_value(); },
         "f.json: sprite 'Box': 'n' must be a number, not \"ten\""},
        {[&](JsonReader& r) { return r.Int(doc, "i", "p").has_value(); },
         "f.json: p: 'i' must be a whole number, not 2.5"},
        {[&](JsonReader& r) { return r.Int(doc, "whole", "p") == 3; }, ""},
        {[&](JsonReader& r) { return r.Int(doc, "big", "p").has_value(); },
         "f.json: p: 'big' is 18446744073709551615, outside -2147483648..2147483647"},
        {[&](JsonReader& r) {
             // The limits belong to the allowed range, and the message repeats them in place of
             // the int limits.
             return r.Int(doc, "neg", "p", JsonReader::kOptional, 0, 9).has_value();
         },
         "f.json: p: 'neg' is -4, outside 0..9"},
        {[&](JsonReader& r) { return r.Number(doc, "huge", "p") == 1e300; }, ""},
        {[&](JsonReader& r) { return r.Float(doc, "huge", "p").has_value(); },
         "f.json: p: 'huge' is 1e+300, outside -3.40282e+38..3.40282e+38"},
        {[&](JsonReader& r) { return r.Bool(doc, "b", "p").has_value(); },
         "f.json: p: 'b' must be true or false, not 1"},
        {[&](JsonReader& r) { return r.String(doc, "s", "p").has_value(); },
         "f.json: p: 's' must be text, not 12"},
        {[&](JsonReader& r) { return r.Array(doc, "a", "p") != nullptr; },
         "f.json: p: 'a' must be an array, not an object"},
        {[&](JsonReader& r) { return r.Object(doc, "o", "p") != nullptr; },
         "f.json: p: 'o' must be an object, not an array"},
        {[&](JsonReader& r) { return r.Int(doc, "long", "p").has_value(); },
         "f.json: p: 'long' must be a whole number, not \"an entry name far longer than forty "
         "char...\""},
        {[&](JsonReader& r) { return !r.String(doc, "gone", "p").has_value(); }, ""},
        {[&](JsonReader& r) {
             // A missing field is an error only when asked for as required; the case before reads
             // the same key without a complaint.
             return r.String(doc, "gone", "p", JsonReader::kRequired).has_value();
         },
         "f.json: p: 'gone' is missing"},
        {[&](JsonReader& r) {
             // Null counts as no value only with this flag. The next case reads the same field
             // without it and gets a type error.
             return !r.String(doc, "null", "p", JsonReader::kOrNull).has_value();
         },
         ""},
        {[&](JsonReader& r) { return r.String(doc, "null", "p").has_value(); },
         "f.json: p: 'null' must be text, not null"},
        {[&](JsonReader& r) { return r.BoolValue(doc["o"][0], "a value", "p[0]").has_value(); },
         "f.json: p[0]: a value must be true or false, not 1"},
    };
    for (const Case& c : cases) {
        // A new reader for each case, since errors collect in it and exactly one is expected.
        JsonReader read("f.json");
        const bool got = c.read(read);
        SCOPED_TRACE(c.error);
        // A read must not do both: a case with an expected error gives no value, and one without
        // an error returns true.
        EXPECT_EQ(got, c.error.empty());
        if (c.error.empty()) {
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(read.ok()) << read.errors().front();
        } else {
            ASSERT_EQ(read.errors().size(), 1u);
            EXPECT_EQ(read.errors()[0], c.error);
        }
    }
}

TEST(JsonReader, ParseFaultsAreOneLineWithTheirPositionNeverAnException) {
    // The second text is the start of the expected line. Where it stops after the position, the
    // rest is the parser's own wording, which the test leaves open. In the first case two spaces,
    // the key, the colon and a space put the brace in column 8.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"a\": 1,\n  \"b\": }", "m.json: not valid JSON (line 2, column 8: "},
        // nlohmann refuses a number beyond a double while parsing (out_of_range.406).
        {"{\"a\": 1,\n  \"b\": -1e400}",
         "m.json: not valid JSON (line 2, column 8: the number -1e400 is out of range)"},
        {"[1e999]", "m.json: not valid JSON (line 1, column 2: the number 1e999 is out of range)"},
        {"", "m.json: not valid JSON (line 1, column 1: "},
    };
    for (const auto& [text, start] : cases) {
        JsonReader read("m.json");
        EXPECT_FALSE(read.Parse(text)) << text;
        ASSERT_EQ(read.errors().size(), 1u) << text;
        // Compares only as many characters as the expected start has.
        EXPECT_EQ(read.errors()[0].substr(0, start.size()), start) << read.errors()[0];
    }
    JsonReader read("m.json");
    ASSERT_TRUE(read.Parse("{\"tiny\": 1e-400}"));  // underflow is a plain 0
    EXPECT_TRUE(read.ok());
}

TEST(JsonReader, TheCapKeepsTheFirstLinesButCountsEveryErrorAndFeedsTheSink) {
    // Room for two lines. Five errors then give those two and a single closing line, while count()
    // still says 5.
    JsonReader read("f.json", 2);
    std::vector<std::string> sunk;
    // Set before the first error so that it sees every line. It gets what errors() keeps, three
    // lines here, not one for each fault.
    read.SetSink([&](const std::string& line) { sunk.push_back(line); });
    for (int i = 0; i < 5; ++i)
        read.Error(JsonReader::Index("axes", i), "bad");
    // Set after the errors, so the lines already written must stay without it.
    read.SetSuffix("; left out");
    EXPECT_EQ(read.count(), 5);
    EXPECT_EQ(read.errors(),
              (std::vector<std::string>{"f.json: axes[0]: bad", "f.json: axes[1]: bad",
                                        "f.json: more errors left out"}));
    EXPECT_EQ(sunk, read.errors());
    JsonReader item("");
    item.SetSuffix("; left out");
    // Here the suffix was set first and ends the line. Member joins the names with a dot, where
    // Index puts the number in brackets.
    item.Error(JsonReader::Member("actions", "Jump"), "bad");
    EXPECT_EQ(item.errors().front(), "actions.Jump: bad; left out");
}

}  // namespace
