/*
 * Checks how analytics events reach a JSON Lines file and how the process-wide binding routes
 * them. The file tests log through a sink and read the file back, comparing raw bytes or parsing
 * each line. Several of them make writing fail, by a blocked path or a file size limit, and then
 * check that the sink warns once, drops the lost records and recovers by itself. The clock is
 * fixed for these tests, since each record carries the time. The last test binds an in-memory
 * recorder in place of a file.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/time/DateClock.h"
#include "support/TempDir.h"

namespace {

using engine::Analytics;
using engine::AnalyticsRecord;
using engine::DateClock;
using engine::JsonLinesAnalytics;
using engine::LogCapture;
using engine::LogLevel;
using engine::RecordingAnalytics;
using nlohmann::json;
using testing_support::TempDir;

// Binary mode keeps carriage returns and zero bytes as they were written.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at \n only. The newline at the end of the file adds no empty entry, but a last piece
// without a newline still counts as a line, which the cut-short test relies on.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    // The fixed time makes the expected text exact. It applies to the whole process, so TearDown
    // has to release it for the other tests.
    void SetUp() override { DateClock::Fix(*DateClock::ParseIso("2026-12-23T10:00:00Z")); }
    void TearDown() override { DateClock::Release(); }
    TempDir dir;
    // The fixture does not make the data folder, so the sink has to create it.
    std::filesystem::path file = dir / "data" / "analytics.jsonl";
};

TEST_F(JsonLinesAnalyticsTest, WritesOneJsonObjectPerLineAtOnce) {
    JsonLinesAnalytics sink(file);
    sink.LogEvent("Lv_Com3");
    sink.LogEvent("RewardVideoAd", "Completed", "Revive");
    sink.TrackEvent("lv05c7");

    // Read while the sink is still open: nothing waits in a buffer.
    EXPECT_EQ(
        ReadAll(file),
        "{\"time\":\"2026-12-23T10:00:00Z\",\"kind\":\"analytics\",\"event\":\"Lv_Com3\"}\n"
        "{\"time\":\"2026-12-23T10:00:00Z\",\"kind\":\"analytics\",\"event\":"
        "\"RewardVideoAd\",\"param\":\"Completed\",\"value\":\"Revive\"}\n"
        "{\"time\":\"2026-12-23T10:00:00Z\",\"kind\":\"attribution\",\"event\":\"lv05c7\"}\n");
    EXPECT_FALSE(sink.failing());
}

TEST_F(JsonLinesAnalyticsTest, KeepsAnyTextExactlyThroughEscaping) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes: without it the string would be built from a C string and
    // end at the first one.
    const std::vector<std::string> texts = {
        "say \"hi\"",   "back\\slash", "two\nlines", "cr\rlf\n", "tab\tend",
        "nul\0inside"s, "\0"s,         "",           "café ☃",   "\x01\x1f control",
    };
    {
        JsonLinesAnalytics sink(file);
        for (const std::string& t : texts)
            sink.LogEvent(t, t, t);
    }
    const std::vector<std::string> lines = Lines(file);
    // Two of the texts contain newlines; if these were written unescaped there would be more lines
    // than records.
    ASSERT_EQ(lines.size(), texts.size()) << ReadAll(file);
    for (size_t i = 0; i < texts.size(); i++) {
        SCOPED_TRACE(lines[i]);
        const json j = json::parse(lines[i]);
        EXPECT_EQ(j.at("event"), texts[i]);
        EXPECT_EQ(j.at("param"), texts[i]);
        EXPECT_EQ(j.at("value"), texts[i]);
    }
}

TEST_F(JsonLinesAnalyticsTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    {
        JsonLinesAnalytics sink(file);
        sink.LogEvent("bad\xff\xfe", "p", "v\xc3");
        sink.LogEvent("after");
    }
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    // Each invalid byte is replaced separately by U+FFFD (EF BF BD in UTF-8), so \xff\xfe gives
    // two of them; the lone lead byte \xc3 at the end of the value gives one.
    EXPECT_EQ(json::parse(lines[0]).at("event"), "bad\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(json::parse(lines[0]).at("value"), "v\xEF\xBF\xBD");
    EXPECT_EQ(json::parse(lines[1]).at("event"), "after");
}

TEST_F(JsonLinesAnalyticsTest, AppendsAcrossReopen) {
    { JsonLinesAnalytics(file).LogEvent("first"); }
    {
        JsonLinesAnalytics sink(file);
        sink.LogEvent("second");
        sink.LogEvent("third", "n", "1");
    }
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[0]).at("event"), "first");
    EXPECT_EQ(json::parse(lines[1]).at("event"), "second");
    EXPECT_EQ(json::parse(lines[2]).at("event"), "third");
}

TEST_F(JsonLinesAnalyticsTest, UnwritablePathWarnsOnceAndLosesOnlyTheRecords) {
    // The data folder is a regular file: nothing can be created below it.
    std::ofstream(dir / "blocked") << "x";
    const std::filesystem::path bad = dir / "blocked" / "analytics.jsonl";
    LogCapture log;
    JsonLinesAnalytics sink(bad);
    for (int i = 0; i < 5; i++)
        sink.LogEvent("Lv_Start" + std::to_string(i), "p", "v");
    sink.TrackEvent("lv01c7");

    int warnings = 0;
    for (const auto& line : log.lines()) {
        if (line.level != LogLevel::Warning) continue;
        warnings++;
        EXPECT_NE(line.text.find(bad.string()), std::string::npos) << line.text;
    }
    // Six records were lost, but only the first failure is reported.
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(sink.failing());
}

TEST_F(JsonLinesAnalyticsTest, WritesAgainOnceThePathBecomesWritable) {
    // Opening the path for writing fails while a folder has its name; the folder is empty, so the
    // remove below can clear it.
    std::filesystem::create_directories(file);  // a folder where the file should be
    LogCapture log;
    JsonLinesAnalytics sink(file);
    sink.LogEvent("lost1");
    sink.LogEvent("lost2");
    std::filesystem::remove(file);
    // The sink tries the path again with each record. The two lost ones are not kept for later, so
    // the file ends up with this record alone.
    sink.LogEvent("kept");

    EXPECT_FALSE(sink.failing());
    EXPECT_EQ(log.Count("Analytics: writing " + file.string() + " again"), 1);
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(json::parse(lines[0]).at("event"), "kept");
}

TEST_F(JsonLinesAnalyticsTest, RecordAfterAWriteCutShortStartsOnItsOwnLine) {
    JsonLinesAnalytics sink(file);
    sink.LogEvent("whole");
    const auto size = std::filesystem::file_size(file);

    // Let only 10 more bytes fit in a file (as a full disk would), then lift the limit again.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default, SIGXFSZ ends the process when a write goes over the limit; ignored, the write
    // fails with an error the sink can handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered: raising it again up to the unchanged hard limit needs no
    // privileges.
    small.rlim_cur = size + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        LogCapture log;
        sink.LogEvent("cut short by the limit");
        int warnings = 0;
        for (const auto& line : log.lines())
            warnings += line.level == LogLevel::Warning;
        EXPECT_EQ(warnings, 1);
    }
    // Restored before the checks and the next record, as the limit covers every file the process
    // writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(sink.failing());

    sink.LogEvent("next");
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u) << ReadAll(file);
    EXPECT_EQ(json::parse(lines[0]).at("event"), "whole");
    // The 10 bytes that still fitted, with no newline of their own. The sink has to end this piece
    // before it writes the next record, or both would share one unreadable line.
    EXPECT_EQ(lines[1].size(), 10u);  // the fragment
    EXPECT_EQ(json::parse(lines[2]).at("event"), "next");
}

TEST(AnalyticsBinding, ReportsGoToTheBoundSinkAndNowhereWithoutOne) {
    // The binding is shared by the process, so a sink left over from another test would spoil what
    // follows.
    ASSERT_EQ(Analytics::Sink(), nullptr);
    Analytics::LogEvent("dropped");  // nothing bound: silently dropped
    Analytics::TrackEvent("dropped");

    RecordingAnalytics rec;
    // Use returns the sink that was bound before, here none; the later call with nullptr gets &rec
    // back and unbinds it while rec still exists.
    EXPECT_EQ(Analytics::Use(&rec), nullptr);
    Analytics::LogEvent("Lv_Start1");
    Analytics::LogEvent("SkipLevel", "Level_2", "1");
    Analytics::TrackEvent("lv01c7");
    EXPECT_EQ(Analytics::Use(nullptr), &rec);
    Analytics::LogEvent("after unbinding");

    using Kind = AnalyticsRecord::Kind;
    const std::vector<AnalyticsRecord> expected = {
        {Kind::Analytics, "Lv_Start1", std::nullopt, ""},
        {Kind::Analytics, "SkipLevel", "Level_2", "1"},
        {Kind::Attribution, "lv01c7", std::nullopt, ""},
    };
    EXPECT_EQ(rec.records(), expected);
    EXPECT_EQ(rec.Described(),
              (std::vector<std::string>{"analytics Lv_Start1", "analytics SkipLevel Level_2=1",
                                        "attribution lv01c7"}));
}

}  // namespace
