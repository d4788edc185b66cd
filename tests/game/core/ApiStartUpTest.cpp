// The facade's start-up: the remote configuration service is started, its defaults registered,
// the fetch awaited, and the fetched records replace the scene's before the ad manager starts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "../../engine/services/LocalHttpServer.h"
#include "ApiTestWorld.h"
#include "engine/services/HttpRemoteConfig.h"
#include "game/ads/MaxManager.h"

namespace game {
namespace {

using engine::LogLevel;

// Drives the facade from waking to its first ad start and checks flags, live records, log lines
// and ad calls on the way. A test binds a remote service, builds the facade on recognisable scene
// records, steps frames until the fetch is pending, ends that fetch in a chosen way and steps
// again. The first tests use a scripted service whose fetch ends on demand; the later ones fetch
// over HTTP from a server inside the test process. The service is bound through a static, so it
// has to be set before the facade wakes and unbound before a service local to a test dies.
class ApiStartUpTest : public testing_support::ApiTestWorld {
protected:
    // Scene values that differ from the built-in ones, to tell them apart.
    static void SceneRecords(API& api) {
        // The values are picked so that a kept scene record, a built-in default and a served value
        // can be told apart. MagnetTime, for instance, is 60 here, while the tests serve 30, 45 or
        // 1.
        api.AndroidApiInfor = AdSettings();
        api.AndroidApiInfor.versionCode = 5;
        api.gameRemoteDF.MagnetTime = 60;
        api.levelRemoteDF.MergeLevelMax = 2;
        api.skinShopRemoteDF.isUseLevelShop = false;
        api.bannerConfigDF.useBanner = true;
    }

    // The facade made with the scene records, its first fetch ended with `values` served.
    API& StartWithServerValues(engine::RemoteConfig::Values values) {
        // The service is bound before MakeApi because the facade looks for it during its start-up.
        API::UseRemoteConfig(&remote);
        remote.SetServerValues(std::move(values));
        API& api = MakeApi(SceneRecords);
        // Two frames are needed before a fetch is pending: the dependency check is still open
        // after the first and done after the second. With fewer steps CompleteFetch would find
        // nothing to end.
        run.Step(2);
        EXPECT_TRUE(remote.CompleteFetch(true)) << "no fetch was pending";
        // Gives the facade a frame to act on the ended fetch, so callers get it with the records
        // applied or refused.
        run.Step(1);
        return api;
    }

    // Lines written with the facade's tag, in order.
    std::vector<std::string> FacadeLines() const {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the line, which makes it a prefix
        // test. The tag with its trailing space is 15 characters long, so substr(15) leaves just
        // the message.
        for (const auto& line : log.lines())
            if (line.text.rfind("Tag Zantik log ", 0) == 0) out.push_back(line.text.substr(15));
        return out;
    }
};

// The completed flag means that the check has ended, not that it went well; success is a separate
// flag. With no service no fetch begins, so the fetch flag stays false even after 120 frames.
TEST_F(ApiStartUpTest, WithoutARemoteServiceTheGameRunsOnTheSceneRecordsAndAdsStayOff) {
    API& api = MakeApi(SceneRecords);
    run.Step(120);
    EXPECT_TRUE(api.IsRemoteInitCompleted);
    EXPECT_FALSE(api.IsRemoteInitSuccess);
    EXPECT_FALSE(api.IsRemoteFetchCompleted);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Tag Zantik log Could not resolve all remote configuration dependencies: "
                        "UnavailableOther (no remote configuration service)"));
    EXPECT_FALSE(log.AnyContaining("Fetching data..."));
    EXPECT_FALSE(log.AnyContaining("Get data..."));
    // The scene's records are live; the ad manager exists but was never started.
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 60);
    EXPECT_EQ(api.levelRemote.MergeLevelMax, 2);
    EXPECT_EQ(api.ApiInfor_.versionCode, 5);
    ASSERT_TRUE(api.maxManager);
    // An empty call list shows more than a missing Initialize: nothing at all was asked of the ad
    // network.
    EXPECT_TRUE(ads.calls().empty());
}

TEST_F(ApiStartUpTest, DefaultsAreRegisteredAndFetchedValuesReplaceTheRecordsOnceTheFetchEnds) {
    API::UseRemoteConfig(&remote);
    std::vector<std::string> seenKeys;
    // The hook gets the defaults table by reference before it is registered, so a key added here
    // reaches the service as well. The keys are collected before the extra one goes in, which is
    // why five are seen and six are registered.
    API::OnSetDefault.push_back([&](engine::RemoteConfig::Values& table) {
        for (const auto& [key, value] : table)
            seenKeys.push_back(key);
        table["moregameInfor_tandrel_android"] = "[]";
    });
    // Counts the hook's runs so that the end of the test can show it ran once and was not repeated
    // by later frames.
    int fetchCompleted = 0;
    API::OnFetchCompleted.push_back([&] { fetchCompleted++; });
    // Carriage returns everywhere, one inside a string where only their removal makes it JSON.
    remote.SetServerValues({
        {kAppKey, "{\r\n\"versionCode\": 9,\r\n\"AppName\": \"Fire\rIce\", \"BannerId\": \"b\"}"},
        {"game_remote", "{\"MagnetTime\": 30,\r\n\"UseFreeSpin\": false}"},
        {"level_remote", "{\"MergeLevelMax\": 12}"},
        {"new_shop_remote", "{\"skinIndex\": [1, 2, 3]}"},
        {"Using_Banner_Android", "{\"inGameBanner\": true}"},
    });
    API& api = MakeApi(SceneRecords);
    // The key of the app record carries the facade's Prefix, which MakeApi sets to "test_" before
    // the object wakes.
    EXPECT_EQ(api.AppRecordKey(), kAppKey);

    run.Step(1);
    EXPECT_FALSE(api.IsRemoteInitCompleted) << "the dependency check ends on a later frame";
    run.Step(1);
    EXPECT_TRUE(api.IsRemoteInitCompleted);
    EXPECT_TRUE(api.IsRemoteInitSuccess);
    // The table is walked in byte order of its keys, so the capital U sorts before the lower-case
    // names and the prefixed app key comes last.
    EXPECT_EQ(seenKeys, (std::vector<std::string>{"Using_Banner_Android", "game_remote",
                                                  "level_remote", "new_shop_remote", kAppKey}));
    ASSERT_EQ(remote.defaults().size(), 6u);
    // The defaults are the scene's records written as JSON. This is what lets a failed fetch, or a
    // key the server lacks, lead back to the scene values.
    EXPECT_EQ(remote.defaults().at(kAppKey), api.AndroidApiInfor.ToJson());
    EXPECT_EQ(remote.defaults().at("game_remote"), api.gameRemoteDF.ToJson());
    EXPECT_EQ(remote.defaults().at("moregameInfor_tandrel_android"), "[]");
    EXPECT_EQ(remote.fetchCount(), 1);

    // While the fetch runs the scene's records are live and the game goes on.
    run.Step(30);
    EXPECT_FALSE(api.IsRemoteFetchCompleted);
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 60);
    EXPECT_EQ(fetchCompleted, 0);
    EXPECT_TRUE(ads.calls().empty());

    // The completed flag is already true when CompleteFetch returns. The hook and the live records
    // are looked at one frame later.
    ASSERT_TRUE(remote.CompleteFetch(true));
    EXPECT_TRUE(api.IsRemoteFetchCompleted);
    run.Step(1);
    EXPECT_EQ(fetchCompleted, 1);
    EXPECT_EQ(api.ApiInfor_.versionCode, 9);
    EXPECT_EQ(api.ApiInfor_.AppName, "FireIce");
    // The scene has "inter-1" here. A fetched record is built on the built-in defaults and
    // replaces the live one whole; it is not merged over the scene's values.
    EXPECT_EQ(api.ApiInfor_.InterstitialId, "") << "members the server leaves out are defaults";
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 30);
    EXPECT_FALSE(api.gameRemote.UseFreeSpin);
    EXPECT_EQ(api.levelRemote.MergeLevelMax, 12);
    EXPECT_EQ(api.skinShopRemote.skinIndex, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(api.bannerConfig.inGameBanner);
    // Same rule as for the app record: the scene had useBanner on, the served text names only
    // inGameBanner, so useBanner falls back to its built-in false.
    EXPECT_FALSE(api.bannerConfig.useBanner);
    // The scene's records stay as they were.
    EXPECT_FLOAT_EQ(api.gameRemoteDF.MagnetTime, 60);

    const auto lines = FacadeLines();
    // Stops the test before the fixed indexes below could read past the end of a shorter list.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Fetching data...");
    EXPECT_EQ(lines[1], "Fetch completed successfully!");
    EXPECT_EQ(lines[2].rfind("Remote data loaded and ready (last fetch time ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "Get data...");
    // Only the start of the app record's line is compared, since this record is not logged as
    // served: its SDK key is masked.
    EXPECT_EQ(lines[4].rfind(std::string(kAppKey) + " {", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5], "Using_Banner_Android {\"inGameBanner\": true}");
    // The served text had a carriage return and a newline between the members. Only the carriage
    // return is taken out, so the logged value still spans two lines.
    EXPECT_EQ(lines[6], "game_remote {\"MagnetTime\": 30,\n\"UseFreeSpin\": false}");
    EXPECT_EQ(lines[7], "new_shop_remote {\"skinIndex\": [1, 2, 3]}");
    EXPECT_EQ(lines[8], "level_remote {\"MergeLevelMax\": 12}");

    // Then the ad manager starts with the applied app record.
    ASSERT_TRUE(api.maxManager);
    // The scene's unit id was "banner-1", so "b" shows that the ad manager was started after the
    // fetched record had been applied.
    EXPECT_EQ(api.maxManager->bannerID, "b");
    EXPECT_EQ(ads.CountCalls("Initialize"), 1);
    run.Step(60);
    EXPECT_EQ(fetchCompleted, 1);
    EXPECT_EQ(ads.CountCalls("Initialize"), 1);
}

// The server holds MagnetTime 1 and the scene 60. Reading 60 afterwards shows that a failed fetch
// lets nothing of the served values through, while the ads still start.
TEST_F(ApiStartUpTest, AFailedFetchAppliesTheRegisteredDefaultsAndStillStartsTheAds) {
    API::UseRemoteConfig(&remote);
    remote.SetServerValues({{"game_remote", "{\"MagnetTime\": 1}"}});
    API& api = MakeApi(SceneRecords);
    run.Step(2);
    ASSERT_TRUE(remote.CompleteFetch(false));
    run.Step(1);
    EXPECT_TRUE(api.IsRemoteFetchCompleted);
    EXPECT_TRUE(log.Has("Tag Zantik log Fetch encountered an error."));
    EXPECT_TRUE(log.Has("Tag Zantik log Fetch failed for unknown reason"));
    EXPECT_FALSE(log.AnyContaining("Remote data loaded"));
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 60);
    EXPECT_EQ(api.ApiInfor_.versionCode, 5);
    EXPECT_TRUE(api.bannerConfig.useBanner);
    EXPECT_EQ(ads.CountCalls("Initialize"), 1);
}

// A throttled and a canceled fetch are logged in their own words; the defaults apply as after
// any failed fetch.
TEST_F(ApiStartUpTest, AThrottledOrCanceledFetchIsLoggedAsSuchAndTheDefaultsApply) {
    // 2026-12-23 10:00:30 UTC.
    const auto until = std::chrono::system_clock::time_point(std::chrono::seconds(1798020030));
    // One way for a fetch to end: `end` finishes the pending fetch and tells whether there was
    // one, and `lines` holds the two messages expected right after "Fetching data...".
    struct Case {
        const char* name;
        std::function<bool(engine::ScriptedRemoteConfig&)> end;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"throttled",
         [&](engine::ScriptedRemoteConfig& r) { return r.ThrottleFetch(until); },
         {"Fetch encountered an error.", "Fetch throttled until 2026-12-23 10:00:30 UTC"}},
        {"canceled",
         [](engine::ScriptedRemoteConfig& r) { return r.CancelFetch(); },
         {"Fetch canceled.", "Fetch failed for unknown reason"}},
    };
    for (const Case& c : cases) {
        API::UseRemoteConfig(&remote);
        // A start-up switches the debug lines by its app record, so they are turned on again for
        // each round; the messages compared below depend on them.
        API::SetDebugLines(true);
        remote.SetServerValues({{"game_remote", "{\"MagnetTime\": 1}"}});
        // Drops the lines of the round before, so that index 0 is this round's "Fetching data...".
        log.Clear();
        API& api = MakeApi(SceneRecords);
        run.Step(2);
        ASSERT_TRUE(c.end(remote)) << c.name;
        run.Step(1);
        EXPECT_TRUE(api.IsRemoteFetchCompleted) << c.name;
        const auto lines = FacadeLines();
        ASSERT_GE(lines.size(), 3u) << c.name;
        EXPECT_EQ(lines[0], "Fetching data...") << c.name;
        // The range from begin + 1 to begin + 3 is half-open and takes the elements 1 and 2, which
        // ASSERT_GE above has made sure exist.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 3), c.lines)
            << c.name;
        EXPECT_FALSE(log.AnyContaining("Remote data loaded")) << c.name;
        EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 60) << c.name;
        EXPECT_EQ(ads.CountCalls("Initialize"), 1) << c.name;
        // Each round leaves the fixture as it found it. The calls are cleared so that the next
        // count of Initialize starts at zero, and the extra frame is there because a destroyed
        // object goes only at the end of a frame.
        ads.ClearCalls();
        world.Destroy(api.gameObject());
        run.Step(1);
        API::UseRemoteConfig(nullptr);
    }
}

// One readable value stands beside four that fail in different ways. Each record is decided on its
// own, so a refusal neither stops the ones after it nor keeps the ads from starting.
TEST_F(ApiStartUpTest, AnUnreadableValueForOneKeyKeepsThatRecordAndTheOthersStillApply) {
    API& api = StartWithServerValues({
        {kAppKey, "{\"versionCode\": 8}"},
        {"Using_Banner_Android", "{\"inUIBanner\": tru"},  // malformed
        {"game_remote", "{\"MagnetTime\": \"long\"}"},     // wrong type
        {"new_shop_remote", ""},                           // empty
        {"level_remote", "[3]"},                           // not an object
    });
    EXPECT_EQ(api.ApiInfor_.versionCode, 8);
    EXPECT_TRUE(api.bannerConfig.useBanner);
    EXPECT_FALSE(api.bannerConfig.inUIBanner);
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 60);
    EXPECT_FALSE(api.skinShopRemote.isUseLevelShop);
    // SceneRecords leaves skinIndex alone, so the 17 entries are the built-in list. The empty
    // value has not emptied it.
    EXPECT_EQ(api.skinShopRemote.skinIndex.size(), 17u);
    EXPECT_EQ(api.levelRemote.MergeLevelMax, 2);
    // The malformed text is 18 bytes long and breaks off inside "true". Byte 19, counted from 1,
    // is the position just past its end, where the parser ran out of input.
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Tag Zantik log remote value of \"Using_Banner_Android\" refused (not "
                        "valid JSON (at byte 19)); the current record is kept"));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Tag Zantik log remote value of \"game_remote\" refused (member "
                        "\"MagnetTime\" is not a number); the current record is kept"));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Tag Zantik log remote value of \"new_shop_remote\" refused (empty "
                        "value); the current record is kept"));
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Tag Zantik log remote value of \"level_remote\" refused (not a JSON "
                        "object); the current record is kept"));
    EXPECT_EQ(ads.CountCalls("Initialize"), 1);
}

// 1e400 is valid JSON grammar but lies beyond the largest double, about 1.8e308. The text is
// refused while the number is read, before it matters that useBanner is not a number at all.
TEST_F(ApiStartUpTest, ANumberTooLargeInOneRecordKeepsThatRecordAndTheLaterOnesStillApply) {
    API& api = StartWithServerValues({
        {kAppKey, "{\"versionCode\": 8}"},
        {"Using_Banner_Android", "{\"inUIBanner\": true, \"useBanner\": 1e400}"},
        {"game_remote", "{\"MagnetTime\": 45}"},
        {"new_shop_remote", "{\"isUseLevelShop\": true}"},
        {"level_remote", "{\"MergeLevelMax\": 7}"},
    });
    EXPECT_EQ(api.ApiInfor_.versionCode, 8);
    EXPECT_TRUE(api.bannerConfig.useBanner);
    // inUIBanner stands before the bad number and is served as true. It stays false because a
    // record is taken over whole or not at all.
    EXPECT_FALSE(api.bannerConfig.inUIBanner);
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 45);
    EXPECT_TRUE(api.skinShopRemote.isUseLevelShop);
    EXPECT_EQ(api.levelRemote.MergeLevelMax, 7);
    // Byte 35 is where 1e400 begins: the first member with its comma and space ends at byte 21,
    // and the next name, its colon and a space fill bytes 22 to 34.
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Tag Zantik log remote value of \"Using_Banner_Android\" refused (not "
                        "valid JSON (a number does not fit at byte 35)); the current record is "
                        "kept"));
    EXPECT_EQ(ads.CountCalls("Initialize"), 1);
}

TEST_F(ApiStartUpTest, TheSdkKeyNeverReachesTheLog) {
    const std::string key = "sk-4f8a1c9e-live";
    struct Case {
        const char* name;
        std::string text;
        bool applies;
    };
    // The key is in the served text in every case. The three texts differ in how far reading gets:
    // accepted, valid JSON with a string where a number belongs, and broken by a missing comma.
    const Case cases[] = {
        {"readable", "{\"AdSdkKey\": \"" + key + "\", \"versionCode\": 3}", true},
        {"wrong type", "{\"AdSdkKey\": \"" + key + "\", \"versionCode\": \"3\"}", false},
        {"malformed", "{\"AdSdkKey\": \"" + key + "\" \"versionCode\"", false},
    };
    API::UseRemoteConfig(&remote);
    for (const Case& c : cases) {
        API::SetDebugLines(true);  // the previous start-up switched them by its record
        log.Clear();
        remote.SetServerValues({{kAppKey, c.text}});
        // The key is put into the scene's record too, so it also travels through the registered
        // defaults. It is therefore the expected live value whether the served record is applied
        // or refused.
        API& api = MakeApi([&](API& a) {
            SceneRecords(a);
            a.AndroidApiInfor.AdSdkKey = key;
        });
        run.Step(2);
        ASSERT_TRUE(remote.CompleteFetch(true)) << c.name;
        run.Step(1);
        ASSERT_TRUE(api.IsRemoteFetchCompleted) << c.name;
        // Makes sure that the app record was mentioned in the log, as the search below would also
        // pass if nothing had been written about it.
        EXPECT_TRUE(log.AnyContaining(kAppKey)) << c.name;
        // Only the middle part of the key is searched for, so a line that shows the key cut short
        // or without its ends is caught as well.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find("4f8a1c9e"), std::string::npos) << c.name << ": " << line.text;
        EXPECT_EQ(api.ApiInfor_.AdSdkKey, key) << c.name;
        if (c.applies) {
            EXPECT_EQ(api.ApiInfor_.versionCode, 3);
            // The served text has a space after the colon and the expected line has none: the app
            // record is logged in the facade's own JSON form with the key masked, not as the text
            // that came in.
            EXPECT_TRUE(log.AnyContaining("\"AdSdkKey\":\"***\""));
        } else {
            EXPECT_EQ(api.ApiInfor_.versionCode, 5) << "the refused record keeps the live one";
            // A refused app record is logged by its key name alone, because the raw text would
            // carry the SDK key with it. This holds for the wrong type as much as for the
            // malformed text.
            EXPECT_TRUE(log.Has(std::string("Tag Zantik log ") + kAppKey + " (not readable)"))
                << c.name;
        }
        // The key went to the ad network, which does not log it either.
        EXPECT_EQ(ads.CountCalls("SetSdkKey <set>"), 1);
        ads.ClearCalls();
        world.Destroy(api.gameObject());
        run.Step(1);
    }
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for any free port. The number is known only after bind, which is why
    // getsockname fills the address again.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class ApiOverHttpTest : public ApiStartUpTest {
protected:
    // The base set-up runs first because it resets the facade's statics. The routes are registered
    // before the server starts, and a failed ASSERT_TRUE here keeps the test body from running.
    void SetUp() override {
        ApiStartUpTest::SetUp();
        auto& s = server.server();
        s.Get("/config", [](const httplib::Request&, httplib::Response& res) {
            // The two ways a record may be served are mixed on purpose: game_remote is a nested
            // object, level_remote is a string that itself holds JSON. The banner and shop records
            // are left out to exercise the defaults.
            res.set_content(
                "{\r\n"
                "  \"game_remote\": {\"MagnetTime\": 30},\r\n"
                "  \"level_remote\": \"{\\\"MergeLevelMax\\\": 4}\",\r\n"
                "  \"test_apiInfor_android\": {\"AppName\": \"Remote\"}\r\n"
                "}\r\n",
                "application/json");
        });
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "{\"Using_Banner_Android\": {\"inUIBanner\": 1e400},"
                " \"game_remote\": {\"MagnetTime\": 30}, \"level_remote\": {\"MergeLevelMax\": 4}}",
                "application/json");
        });
        // Holds the reply back so that the client's timeout or a shutdown ends the fetch first.
        // MagnetTime 1 would show up in the live record if the late answer were still applied.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.SleepUntilReleased(5);
            res.set_content("{\"game_remote\": {\"MagnetTime\": 1}}", "application/json");
        });
        ASSERT_TRUE(server.Start());
    }
    // The caller owns the service and has to keep it alive for as long as the facade is bound to
    // it. The short timeouts let the slow and unreachable cases end within a fraction of a second.
    std::unique_ptr<engine::HttpRemoteConfig> Service(std::string url) {
        engine::HttpRemoteConfigSettings settings;
        settings.url = std::move(url);
        settings.connectTimeoutSeconds = 0.3;
        settings.totalTimeoutSeconds = 0.3;
        return std::make_unique<engine::HttpRemoteConfig>(world, settings);
    }

    testing_support::LocalHttpServer server;
};

TEST_F(ApiOverHttpTest, FetchedRecordsApplyOnlyOnceTheMainThreadHasTheResult) {
    auto service = Service(server.Url("/config"));
    API::UseRemoteConfig(service.get());
    API& api = MakeApi(SceneRecords);
    run.Step(2);
    ASSERT_TRUE(service->fetchPending());
    // Blocks until the worker is done without running a frame, so the result is ready but not yet
    // delivered.
    ASSERT_TRUE(service->WaitForWorker(5));
    // Read and parsed on the worker, but nothing changes before the main thread's queue runs.
    EXPECT_FALSE(api.IsRemoteFetchCompleted);
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 60);
    run.Step(1);
    EXPECT_TRUE(api.IsRemoteFetchCompleted);
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 30);
    // The level record was served as a string, so 4 shows that the inner JSON was read as well.
    EXPECT_EQ(api.levelRemote.MergeLevelMax, 4);
    EXPECT_EQ(api.ApiInfor_.AppName, "Remote");
    // Keys the document lacks answer with the registered defaults: the scene's records.
    EXPECT_TRUE(api.bannerConfig.useBanner);
    EXPECT_FALSE(api.skinShopRemote.isUseLevelShop);
    EXPECT_TRUE(log.Has("Tag Zantik log Fetch completed successfully!"));
    // The service is a local of this test and dies before TearDown resets the statics, so the
    // facade has to let go of it here.
    API::UseRemoteConfig(nullptr);
}

// A served record nested in the document with a number beyond a double is refused on its own.
TEST_F(ApiOverHttpTest, ANumberBeyondADoubleInOneServedRecordLeavesTheOtherRecordsToApply) {
    auto service = Service(server.Url("/huge"));
    API::UseRemoteConfig(service.get());
    API& api = MakeApi(SceneRecords);
    run.Step(2);
    ASSERT_TRUE(service->WaitForWorker(5));
    run.Step(1);
    EXPECT_TRUE(api.IsRemoteFetchCompleted);
    EXPECT_FALSE(api.bannerConfig.inUIBanner);
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 30);
    EXPECT_EQ(api.levelRemote.MergeLevelMax, 4);
    // The position is counted inside the record, not in the whole document. In {"inUIBanner":
    // 1e400} the brace, the quoted name, the colon and the space fill bytes 1 to 15, so the number
    // begins at 16.
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Tag Zantik log remote value of \"Using_Banner_Android\" refused (not "
                        "valid JSON (a number does not fit at byte 16)); the current record is "
                        "kept"));
    EXPECT_EQ(ads.CountCalls("Initialize"), 1);
    API::UseRemoteConfig(nullptr);
}

// The desktop service shut down while the facade's fetch runs: the facade hears it canceled.
TEST_F(ApiOverHttpTest, ShuttingTheServiceDownCancelsTheRunningFetch) {
    auto service = Service(server.Url("/slow"));
    API::UseRemoteConfig(service.get());
    API& api = MakeApi(SceneRecords);
    run.Step(2);
    ASSERT_TRUE(service->fetchPending());
    // Destroying the service reports the cancellation on the spot: the flag is checked with no
    // frame in between.
    service.reset();
    EXPECT_TRUE(api.IsRemoteFetchCompleted);
    EXPECT_TRUE(log.Has("Tag Zantik log Fetch canceled."));
    EXPECT_FALSE(log.AnyContaining("Fetch encountered an error."));
    // The bound service no longer exists, so it is unbound before another frame can run the
    // facade.
    API::UseRemoteConfig(nullptr);
    run.Step(1);
    EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 60);
}

// Fetches that come too often: the desktop service refuses the one over its quota.
TEST_F(ApiOverHttpTest, AFetchOverTheQuotaIsLoggedAsThrottled) {
    engine::HttpRemoteConfigSettings settings;
    settings.url = server.Url("/config");
    // One fetch per hour is allowed. The test spends it itself before the facade starts, so the
    // facade's own fetch is the one refused.
    settings.maxFetchesPerWindow = 1;
    settings.throttleWindowSeconds = 3600;
    engine::HttpRemoteConfig service(world, settings);
    bool first = false;
    service.FetchAsync([&](engine::RemoteFetchOutcome) { first = true; });
    ASSERT_TRUE(service.WaitForWorker(5));
    run.Step(1);
    ASSERT_TRUE(first);
    API::UseRemoteConfig(&service);
    // Taken after the first fetch ended and before the facade asks, which gives the bounds below.
    // If the first fetch was counted 0.2 s earlier, the throttle ends 3599.8 s after `asked`,
    // between 59 and 60 minutes.
    const auto asked = std::chrono::system_clock::now();
    API& api = MakeApi(SceneRecords);
    run.Step(3);
    EXPECT_TRUE(api.IsRemoteFetchCompleted);
    EXPECT_TRUE(log.Has("Tag Zantik log Fetch encountered an error."));
    ASSERT_TRUE(service.throttledUntil());
    // Until the first fetch leaves the hour's window.
    EXPECT_GT(*service.throttledUntil(), asked + std::chrono::minutes(59));
    EXPECT_LE(*service.throttledUntil(), asked + std::chrono::minutes(60));
    EXPECT_TRUE(log.AnyContaining("Tag Zantik log Fetch throttled until "));
    API::UseRemoteConfig(nullptr);
}

TEST_F(ApiOverHttpTest, AServerThatIsDownOrTooSlowLeavesTheSceneRecordsAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"down", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/config"},
        {"too slow", server.Url("/slow")},
    };
    for (const Case& c : cases) {
        auto service = Service(c.url);
        API::UseRemoteConfig(service.get());
        API::SetDebugLines(true);  // the previous start-up switched them by its record
        log.Clear();
        API& api = MakeApi(SceneRecords);
        const auto firstFrame = world.time().frameCount;
        // The deadline turns a fetch that does not end into a failed check instead of an endless
        // loop. The short sleep gives the worker real time, as stepped frames alone take hardly
        // any.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!api.IsRemoteFetchCompleted && std::chrono::steady_clock::now() < end) {
            run.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        run.Step(1);
        ASSERT_TRUE(api.IsRemoteFetchCompleted) << c.name;
        // Even a connection refused at once takes four frames: two until the fetch runs, at least
        // one to bring its result and the one after the loop.
        EXPECT_GT(world.time().frameCount - firstFrame, 3) << c.name << ": frames ran meanwhile";
        EXPECT_TRUE(log.Has("Tag Zantik log Fetch encountered an error.")) << c.name;
        EXPECT_TRUE(log.Has("Tag Zantik log Fetch failed for unknown reason")) << c.name;
        EXPECT_FLOAT_EQ(api.gameRemote.MagnetTime, 60) << c.name;
        EXPECT_EQ(api.levelRemote.MergeLevelMax, 2) << c.name;
        EXPECT_EQ(ads.CountCalls("Initialize"), 1) << c.name << ": the game goes on with ads";
        ads.ClearCalls();
        world.Destroy(api.gameObject());
        run.Step(1);
        // Unbinds before `service` goes out of scope at the end of the round.
        API::UseRemoteConfig(nullptr);
    }
}

}  // namespace
}  // namespace game
