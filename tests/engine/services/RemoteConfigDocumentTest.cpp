/*
 * Checks how a JSON text becomes a map of string values, how bundled default values are loaded
 * through it, and how a scripted config source fetches. The parsing tests pass text straight to
 * Parse and compare either the whole map or the error. The bundled tests point the process-wide
 * content root at a folder, load from it and read the captured log for failures. The scripted test
 * stands apart from both: it holds defaults and server values, and the values change only when the
 * test ends the fetch.
 */
#include "engine/services/RemoteConfigDocument.h"

#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(RemoteConfigDocumentTest, KeepsStringsAsTheirContentsAndOtherValuesAsJsonText) {
    std::string error;
    // The string "s" comes back unescaped with its inner space kept, while the object "o" is
    // written out again compactly: {"b": [1, 2]} becomes {"b":[1,2]}.
    auto values = RemoteConfigDocument::Parse(
        R"({"s": "{\"a\": 1}", "o": {"b": [1, 2]}, "n": 2.5, "t": true, "z": null, "e": ""})",
        &error);
    ASSERT_TRUE(values) << error;
    RemoteConfig::Values expected{{"s", "{\"a\": 1}"}, {"o", "{\"b\":[1,2]}"}, {"n", "2.5"},
                                  {"t", "true"},       {"z", "null"},          {"e", ""}};
    EXPECT_EQ(*values, expected);
}

TEST(RemoteConfigDocumentTest, AValueWithANumberBeyondADoubleKeepsItsTextAndTheOthersAreRead) {
    std::string error;
    // 1e400 does not fit a double, so "a" and "d" must keep their source text, "a" with its spaces
    // and "d" without the newline after it. "b" holds no such number and is compacted as usual.
    // Its string contains }, a comma, [ and an escaped quote, so finding where values end by
    // counting brackets without skipping strings would cut it wrongly.
    auto values = RemoteConfigDocument::Parse(
        "{\"a\": {\"x\": [1, 1e400]} , \"b\": {\"y\": \"},[\\\"\"}, \"c\": \"text\", \"d\": "
        "-1e400\n}",
        &error);
    ASSERT_TRUE(values) << error;
    RemoteConfig::Values expected{
        {"a", "{\"x\": [1, 1e400]}"}, {"b", "{\"y\":\"},[\\\"\"}"}, {"c", "text"}, {"d", "-1e400"}};
    EXPECT_EQ(*values, expected);
    // The rest of the document must still be an object of values.
    for (const char* text : {"{\"a\": 1e400, \"b\": }", "{\"a\": 1e400} x", "{\"a\": [1e400}",
                             "[1e400]", "{\"a\": \"1e400}"}) {
        EXPECT_FALSE(RemoteConfigDocument::Parse(text, &error)) << text;
        EXPECT_EQ(error, "not valid JSON") << text;
    }
}

TEST(RemoteConfigDocumentTest, RefusesWhatIsNotAnObjectOfValues) {
    // Each expected reason is only part of the message, since the check below searches for it. An
    // array or a bare string is valid JSON and so gets a different reason than broken text.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not valid JSON"},
        {"{\"a\": ", "not valid JSON"},
        {"{\"a\": \"x\r\"}", "not valid JSON"},  // a raw CR inside a string
        {"[]", "not a JSON object"},
        {"\"text\"", "not a JSON object"},
        {"{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper"},
        // Hostile depth: refused without exhausting the stack.
        {std::string(200000, '[') + std::string(200000, ']'), "nested deeper"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(RemoteConfigDocument::Parse(text, &error)) << text.substr(0, 40);
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    std::string error;
    // The same raw CR that was refused inside a string above parses once carriage returns are
    // removed; the CR of the final line ending goes too.
    EXPECT_TRUE(RemoteConfigDocument::Parse(
        RemoteConfigDocument::RemoveCarriageReturns("{\"a\": \"x\r\"}\r\n"), &error));
}

class BundledDefaultsTest : public ::testing::Test {
protected:
    // The content root is static state, so it is cleared here, before the temporary folder it may
    // point to is destroyed and before another test can see it.
    void TearDown() override { Content::ClearRoot(); }
    testing_support::TempDir dir;
    LogCapture log;
};

TEST_F(BundledDefaultsTest, LoadsTheFileAndNamesItWhenBroken) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load reads the file. The CRLF line endings must not stop it from parsing.
    std::ofstream(dir / "remote_defaults.json")
        << "{\r\n\"level_remote\": {\"MergeLevelMax\": 0}\r\n}";
    ASSERT_TRUE(Content::SetRoot(dir.path()));
    auto values = RemoteConfigDocument::LoadBundledDefaults();
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("level_remote"), "{\"MergeLevelMax\":0}");

    // Opening the stream again truncates the file, leaving only the broken text. The root is
    // unchanged, so a false result here also shows that the file is read on each load and not
    // remembered.
    std::ofstream(dir / "remote_defaults.json") << "{\"level_remote\": ";
    EXPECT_FALSE(RemoteConfigDocument::LoadBundledDefaults());
    EXPECT_TRUE(log.AnyContaining("remote_defaults.json: not valid JSON"));

    log.Clear();
    EXPECT_FALSE(RemoteConfigDocument::LoadBundledDefaults("absent_defaults"));
    EXPECT_TRUE(log.AnyContaining("absent_defaults"));
}

TEST_F(BundledDefaultsTest, TheShippedDefaultsHoldEveryRecordAsAnObject) {
    ASSERT_TRUE(Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR));
    auto values = RemoteConfigDocument::LoadBundledDefaults();
    ASSERT_TRUE(values);
    for (const char* key : {"frostfire_apiInfor_android", "game_remote", "level_remote",
                            "new_shop_remote", "Using_Banner_Android"}) {
        // The presence check has to come first and be fatal, because at() throws on a key that is
        // absent.
        ASSERT_TRUE(values->count(key)) << key;
        EXPECT_TRUE(nlohmann::json::parse(values->at(key)).is_object()) << key;
    }
    auto shop = nlohmann::json::parse(values->at("new_shop_remote"));
    // The two lists must have equal lengths.
    EXPECT_EQ(shop["skinIndex"].size(), shop["skinPercent"].size());
}

TEST(ScriptedRemoteConfigTest, FetchEndsWhenTheTestSaysAndFailureKeepsTheValues) {
    ScriptedRemoteConfig config;
    config.SetDefaults({{"game_remote", "default"}});
    config.SetServerValues({{"game_remote", "remote"}});
    int calls = 0;
    bool lastOk = false;
    // One callback serves all the fetches; it counts the answers and remembers the last outcome,
    // so the test can tell a missing answer from a failed one.
    auto record = [&](RemoteFetchOutcome outcome) {
        calls++;
        lastOk = outcome == RemoteFetchOutcome::Completed;
    };
    config.FetchAsync(record);
    // A second request during a pending fetch joins it: one fetch is counted, yet both callbacks
    // are answered when it ends. Until then the defaults are still what is read.
    config.FetchAsync(record);
    EXPECT_EQ(config.fetchCount(), 1);
    EXPECT_EQ(config.lastFetchStatus(), RemoteFetchStatus::Pending);
    EXPECT_EQ(config.GetString("game_remote"), "default");
    ASSERT_TRUE(config.CompleteFetch(true));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(config.GetString("game_remote"), "remote");
    EXPECT_FALSE(config.CompleteFetch(true));  // nothing pending

    // The server now offers nothing, but the fetch fails, so the value from the earlier successful
    // fetch must remain instead of falling back to "default".
    config.SetServerValues({});
    config.FetchAsync(record);
    config.CompleteFetch(false);
    EXPECT_FALSE(lastOk);
    EXPECT_FALSE(config.lastFetchOk());
    EXPECT_EQ(config.GetString("game_remote"), "remote");
}

}  // namespace
}  // namespace engine
