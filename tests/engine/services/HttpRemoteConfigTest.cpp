/*
 * Tests remote configuration fetched over HTTP from a local server, or read from file URLs. A
 * worker does the request and parses the document; its outcome waits in the world's main-thread
 * queue, so values change and callbacks run only when a frame or a drain empties that queue. The
 * tests use this gap to look at the state before and after the hand-over. Failures of every listed
 * kind must leave the earlier values or defaults in place and call back exactly once. Reachability
 * is shared by the process, so the fixture sets it before and after each test.
 */
#include "engine/services/HttpRemoteConfig.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Reachability.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::LocalHttpServer;
using testing_support::TempDir;

// Added to the URLs of the failing fetches, to prove that it never appears in the log.
constexpr const char* kToken = "s3cr3t-token";

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
    // Port 0 lets the system pick a free port, which getsockname then reads back. The socket is
    // closed without ever listening, so connecting to that port is refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class HttpRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reachability::SetReachable(true);
        auto& s = server.server();
        // The handlers run on the server's side while the test thread reads hits and sets
        // failNext, which is why both are atomic.
        s.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            hits++;
            if (failNext) {
                res.status = 500;
                return;
            }
            // CRLF line ends, and a raw CR inside a string that only parses once removed.
            res.set_content(
                "{\r\n"
                "  \"game_remote\": {\"MagnetTime\": 45, \"UseFreeSpin\": false},\r\n"
                "  \"level_remote\": \"{\\\"MergeLevelMax\\\": 3}\",\r\n"
                "  \"title\": \"Fire\rIce\",\r\n"
                "  \"Using_Banner_Android\": \"{broken\"\r\n"
                "}\r\n",
                "application/json");
        });
        // Cut off in the middle of an object, so the parser runs out of input.
        s.Get("/malformed", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"game_remote\": {\"MagnetTime\": ", "application/json");
        });
        s.Get("/array", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("[1, 2]", "application/json");
        });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "application/json");
        });
        s.Get("/missing",
              [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // About 5 kB: over the 1000-byte limit of the "too large" case, but far below the 1 MiB
        // that Make allows by default.
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"a\": \"" + std::string(5000, 'x') + "\"}", "application/json");
        });
        // Were the redirect followed, this valid document would be read.
        std::ofstream(dir / "local.json") << "{\"game_remote\": \"from a local file\"}";
        s.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file://" + (dir / "local.json").string());
        });
        s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/config");
        });
        s.Get("/moved",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/config"); });
        // Holds its answer far longer than the 0.3 s that Make allows, so a client either times
        // out or is destroyed while waiting.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.SleepUntilReleased(5);
            res.set_content("{\"game_remote\": \"late\"}", "application/json");
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override { Reachability::SetReachable(true); }

    // The two defaults are chosen to differ: /config supplies game_remote but not new_shop_remote,
    // so one is replaced by a fetch and the other must survive it. The short timeouts keep the
    // stalled cases quick.
    std::unique_ptr<HttpRemoteConfig> Make(std::string url, std::size_t maxBytes = 1 << 20) {
        HttpRemoteConfigSettings settings;
        settings.url = std::move(url);
        settings.connectTimeoutSeconds = 0.3;
        settings.totalTimeoutSeconds = 0.3;
        settings.maxBytes = maxBytes;
        auto config = std::make_unique<HttpRemoteConfig>(world, settings);
        config->SetDefaults({{"game_remote", "{\"MagnetTime\": 90}"},
                             {"new_shop_remote", "{\"isUseLevelShop\": true}"}});
        return config;
    }

    struct Done {
        int calls = 0;
        bool ok = false;
        RemoteFetchOutcome outcome = RemoteFetchOutcome::Failed;
    };
    // Runs frames until the fetch called back (at most ~5 s); returns the frames run.
    int RunUntilDone(const Done& done) {
        int frames = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (done.calls == 0 && std::chrono::steady_clock::now() < end) {
            world.Frame(1.0 / 60);
            frames++;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }
    // The callback refers to the caller's Done, which has to outlive the service or the fetch.
    // Calls are counted, not just flagged, so that a second callback shows up.
    static RemoteConfig::FetchDone Record(Done& done) {
        return [&done](RemoteFetchOutcome outcome) {
            done.calls++;
            done.ok = outcome == RemoteFetchOutcome::Completed;
            done.outcome = outcome;
        };
    }

    // The handlers use these: they outlive the server.
    TempDir dir;
    std::atomic<int> hits{0};
    std::atomic<bool> failNext{false};
    // The services are locals of the tests and are built on this world, so they are gone before
    // the fixture destroys it.
    World world;
    LogCapture log;
    LocalHttpServer server;
};

TEST_F(HttpRemoteConfigTest, FetchedValuesReplaceDefaultsOnlyWhenTheMainThreadQueueRuns) {
    auto config = Make(server.Url("/config"));
    Done first, second;
    config->FetchAsync(Record(first));
    // Both callers are answered by the one request: the server counts a single hit, yet each
    // callback runs once.
    config->FetchAsync(Record(second));  // joins the running fetch
    EXPECT_TRUE(config->fetchPending());
    EXPECT_EQ(config->lastFetchStatus(), RemoteFetchStatus::Pending);

    // Waits for the worker only and drains nothing, which opens the gap between a finished fetch
    // and its hand-over.
    ASSERT_TRUE(config->WaitForWorker(5));
    // The document is read and parsed, but not handed over yet.
    EXPECT_EQ(config->GetString("game_remote"), "{\"MagnetTime\": 90}");
    EXPECT_EQ(config->Source("game_remote"), RemoteValueSource::Default);
    EXPECT_FALSE(config->HasValue("title"));
    EXPECT_EQ(first.calls, 0);

    // A single frame hands over the values and runs both callbacks.
    world.Frame(1.0 / 60);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(config->lastFetchOk());
    EXPECT_TRUE(config->lastFetchTime().has_value());
    EXPECT_FALSE(config->fetchPending());
    // Objects come as their JSON text, strings as their contents; a broken record's text is
    // handed over raw for its reader to judge.
    EXPECT_EQ(config->GetString("game_remote"), "{\"MagnetTime\":45,\"UseFreeSpin\":false}");
    EXPECT_EQ(config->Source("game_remote"), RemoteValueSource::Remote);
    // This value was a JSON string, so its contents come back untouched, space included; the
    // object in game_remote was written out anew without spaces.
    EXPECT_EQ(config->GetString("level_remote"), "{\"MergeLevelMax\": 3}");
    EXPECT_EQ(config->GetString("title"), "FireIce");
    EXPECT_EQ(config->GetString("Using_Banner_Android"), "{broken");
    // Keys the document lacks keep their defaults.
    EXPECT_EQ(config->Source("new_shop_remote"), RemoteValueSource::Default);
    EXPECT_EQ(config->GetString("nothing"), "");
    EXPECT_EQ(config->Source("nothing"), RemoteValueSource::None);
    // Counts the four keys of the document; the default that stayed is not among them.
    EXPECT_TRUE(log.AnyContaining("4 values fetched"));

    // A later failing fetch keeps the values of the last good one.
    failNext = true;
    Done third;
    config->FetchAsync(Record(third));
    RunUntilDone(third);
    EXPECT_EQ(third.calls, 1);
    EXPECT_FALSE(third.ok);
    EXPECT_EQ(config->lastFetchStatus(), RemoteFetchStatus::Failure);
    EXPECT_EQ(config->GetString("title"), "FireIce");
}

TEST_F(HttpRemoteConfigTest, FollowsRedirectsOnTheSameServer) {
    auto config = Make(server.Url("/moved"));
    Done done;
    config->FetchAsync(Record(done));
    RunUntilDone(done);
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(config->GetString("title"), "FireIce");
}

TEST_F(HttpRemoteConfigTest, FailedFetchesKeepTheDefaultsLogTheMaskedUrlAndTheGameRunsOn) {
    struct Case {
        const char* name;
        std::string url;
        std::size_t maxBytes;
        const char* why;
    };
    std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/config";
    // Each row gives a URL, a size limit and the words the log must contain. All limits but one
    // are 1 MiB, so only the "too large" row can fail by its size.
    const Case cases[] = {
        {"malformed JSON", server.Url("/malformed"), 1 << 20, "malformed document"},
        {"not an object", server.Url("/array"), 1 << 20, "not a JSON object"},
        {"empty answer", server.Url("/empty"), 1 << 20, "malformed document"},
        {"HTTP 404", server.Url("/missing"), 1 << 20, "HTTP 404"},
        {"too large", server.Url("/huge"), 1000, "larger than 1000 bytes"},
        {"redirect to file", server.Url("/to-file"), 1 << 20, "Unsupported protocol"},
        {"redirect to ftp", server.Url("/to-ftp"), 1 << 20, "fetch failed"},
        {"server down", closed, 1 << 20, "fetch failed"},
        {"too slow", server.Url("/slow"), 1 << 20, "no answer within 0.3 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a warning from an earlier one cannot satisfy the checks.
        log.Clear();
        // The handlers are matched by path alone, so the added query does not change the answer;
        // it only gives the log something to hide.
        auto config = Make(c.url + "?token=" + kToken, c.maxBytes);
        Done done;
        config->FetchAsync(Record(done));
        int frames = RunUntilDone(done);
        ASSERT_EQ(done.calls, 1);
        EXPECT_FALSE(done.ok);
        // At least one frame ran, so the callback did not come from inside FetchAsync.
        EXPECT_GE(frames, 1);
        EXPECT_EQ(config->lastFetchStatus(), RemoteFetchStatus::Failure);
        EXPECT_EQ(config->GetString("game_remote"), "{\"MagnetTime\": 90}");
        EXPECT_EQ(config->Source("game_remote"), RemoteValueSource::Default);
        EXPECT_TRUE(config->remoteValues().empty());
        // The path stays readable in the warning while everything after the question mark is
        // hidden.
        std::string masked = c.url + "?***";
        EXPECT_TRUE(log.AnyContaining(masked)) << "no warning naming " << masked;
        EXPECT_TRUE(log.AnyContaining(c.why));
        EXPECT_FALSE(log.AnyContaining(kToken));
        bool warned = false;
        for (const auto& line : log.lines())
            warned |= line.level == LogLevel::Warning;
        EXPECT_TRUE(warned);
    }
}

TEST_F(HttpRemoteConfigTest, TheWorldKeepsRunningFramesWhileTheServerStalls) {
    auto config = Make(server.Url("/slow"));
    Done done;
    config->FetchAsync(Record(done));
    int frames = 0;
    // The frame limit ends the loop even if no callback comes: 5000 frames of at least 1 ms are 5
    // s or more, far beyond the 0.3 s timeout.
    while (done.calls == 0 && frames < 5000) {
        world.Frame(1.0 / 60);
        frames++;
        if (done.calls == 0) {
            // Reading while a fetch is pending must neither wait for it nor see a half-applied
            // document.
            EXPECT_EQ(config->GetString("game_remote"), "{\"MagnetTime\": 90}");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(done.calls, 1);
    EXPECT_GT(frames, 10);  // ~0.3 s of frames of ~1 ms each, not one blocked frame
}

TEST_F(HttpRemoteConfigTest, FileUrlsAreReadEvenOfflineAndOtherwiseTheyFail) {
    TempDir dir;
    std::ofstream(dir / "remote config.json", std::ios::binary)
        << "{\r\n\"game_remote\": {\"MagnetTime\": 30},\r\n\"note\": \"a\rb\"\r\n}";
    // Being offline stops web fetches only, so both file URLs below are still tried.
    Reachability::SetReachable(false);
    // The %20 has to be decoded to find the file, whose name contains a space.
    auto config = Make("file://" + (dir.path() / "remote%20config.json").string());
    Done done;
    config->FetchAsync(Record(done));
    RunUntilDone(done);
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(config->GetString("game_remote"), "{\"MagnetTime\":30}");
    EXPECT_EQ(config->GetString("note"), "ab");

    // localhost is accepted as the host of a file URL, so this fetch fails only because the file
    // is absent.
    auto missing = Make("file://localhost" + (dir.path() / "absent.json").string());
    Done failed;
    missing->FetchAsync(Record(failed));
    RunUntilDone(failed);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(log.AnyContaining("cannot open the file"));
    EXPECT_EQ(missing->Source("game_remote"), RemoteValueSource::Default);
}

TEST_F(HttpRemoteConfigTest, OfflineRefusesWebFetchesAtOnce) {
    Reachability::SetReachable(false);
    auto config = Make(server.Url("/config"));
    Done done;
    config->FetchAsync(Record(done));
    // Decided before FetchAsync returns; the callback still comes from the main-thread queue.
    EXPECT_FALSE(config->fetchPending());
    EXPECT_EQ(config->lastFetchStatus(), RemoteFetchStatus::Failure);
    EXPECT_TRUE(log.AnyContaining("offline"));
    EXPECT_EQ(done.calls, 0);
    // Empties the queue without running a whole frame, enough to deliver the callback.
    world.DrainMainThreadQueue();
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(done.ok);
    // The server was never asked: the refusal comes before any connection.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(config->Source("game_remote"), RemoteValueSource::Default);
}

TEST_F(HttpRemoteConfigTest, HostileUrlsAreRefusedWithALogLine) {
    // Schemes other than http and file, in either case of letters, a file URL naming another host,
    // an http URL with a single slash and so no host, and a file URL with a relative path.
    const char* urls[] = {
        "ftp://127.0.0.1/config",  "javascript:alert(1)",      "JavaScript://x/%0aalert(1)",
        "file://evil.example/etc", "gopher://127.0.0.1:70/",   "",
        "http:/no-authority",      "data:application/json,{}", "file:relative/path",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        log.Clear();
        auto config = Make(url);
        Done done;
        config->FetchAsync(Record(done));
        // Nothing is pending right after the call, so no worker was started for a refused URL; the
        // failure still reaches the caller through the queue.
        EXPECT_FALSE(config->fetchPending());
        EXPECT_TRUE(log.AnyContaining("refused the URL"));
        world.DrainMainThreadQueue();
        EXPECT_EQ(done.calls, 1);
        EXPECT_FALSE(done.ok);
        EXPECT_EQ(config->Source("game_remote"), RemoteValueSource::Default);
    }
}

TEST_F(HttpRemoteConfigTest, DestroyingTheServiceDropsItsPendingOutcome) {
    // Declared outside the blocks because the services' destructors still write to them through
    // the callbacks.
    Done running, queued;
    {
        auto config = Make(server.Url("/slow"));
        config->FetchAsync(Record(running));
        // Long enough for the request to get under way, yet well below the 0.3 s timeout, so the
        // fetch is still running when the service is destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }  // cancels the request and joins the worker
    {
        auto config = Make(server.Url("/config"));
        config->FetchAsync(Record(queued));
        // The worker has finished but no frame has run, so the service is destroyed with its
        // outcome still queued.
        ASSERT_TRUE(config->WaitForWorker(5));
    }  // the outcome is in the queue, the service gone
    // Both callers heard Canceled from the destructor; the queued outcome never arrives.
    EXPECT_EQ(running.calls, 1);
    EXPECT_EQ(running.outcome, RemoteFetchOutcome::Canceled);
    EXPECT_EQ(queued.calls, 1);
    EXPECT_EQ(queued.outcome, RemoteFetchOutcome::Canceled);
    // These frames drain what the second service left behind. The queued outcome must notice that
    // its service is gone: it may neither touch it nor call back again.
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_EQ(running.calls, 1);
    EXPECT_EQ(queued.calls, 1);
    EXPECT_TRUE(log.AnyContaining("fetch canceled"));
}

TEST_F(HttpRemoteConfigTest, FetchesOverTheQuotaAreThrottledUntilTheOldestLeavesTheWindow) {
    // Built without Make because the quota has to be set: at most 2 fetches within 0.4 s.
    HttpRemoteConfigSettings settings;
    settings.url = server.Url("/config");
    settings.maxFetchesPerWindow = 2;
    settings.throttleWindowSeconds = 0.4;
    HttpRemoteConfig config(world, settings);
    const auto start = std::chrono::system_clock::now();
    for (int i = 0; i < 2; i++) {
        Done done;
        config.FetchAsync(Record(done));
        RunUntilDone(done);
        EXPECT_EQ(done.outcome, RemoteFetchOutcome::Completed) << i;
    }
    // The third fetch inside the window. It fails without a request, which is why the hit count
    // below stays at 2.
    Done throttled;
    config.FetchAsync(Record(throttled));
    EXPECT_FALSE(config.fetchPending());
    EXPECT_EQ(throttled.calls, 0) << "never from inside FetchAsync";
    RunUntilDone(throttled);
    EXPECT_EQ(throttled.outcome, RemoteFetchOutcome::Failed);
    EXPECT_EQ(config.lastFetchStatus(), RemoteFetchStatus::Failure);
    ASSERT_TRUE(config.throttledUntil());
    // The block ends when the oldest fetch leaves the window: with fetches at 0 and 0.05 s it
    // lasts until 0.4 s. The end therefore lies after the start of the test and at most 0.4 s from
    // now.
    EXPECT_GT(*config.throttledUntil(), start);
    EXPECT_LE(*config.throttledUntil(),
              std::chrono::system_clock::now() + std::chrono::milliseconds(400));
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(config.GetString("title"), "FireIce") << "the fetched values stay";
    EXPECT_TRUE(log.AnyContaining("throttled"));

    // Once the window has passed, fetches go to the server again.
    std::this_thread::sleep_until(std::chrono::system_clock::time_point(*config.throttledUntil()) +
                                  std::chrono::milliseconds(20));
    Done again;
    config.FetchAsync(Record(again));
    RunUntilDone(again);
    EXPECT_EQ(again.outcome, RemoteFetchOutcome::Completed);
    // A fetch that is let through leaves no throttle time behind.
    EXPECT_FALSE(config.throttledUntil());
    EXPECT_EQ(hits, 3);
}

// MaskedUrl is static and needs neither server nor world, hence no fixture.
TEST(HttpRemoteConfigMaskTest, MasksQueriesFragmentsAndUserInformation) {
    const std::string longUser(300, 'u');
    const std::string longPath = "https://cfg.example/" + std::string(400, 'p');
    // Everything before the @ in the host part becomes ***, and so does all that follows ? or #. A
    // newline turns into a question mark, so one URL cannot pass for two log lines. The long path
    // has 20 + 400 characters: the first 300 are kept, and in the last case the mark for the query
    // is cut off with the rest.
    const std::pair<std::string, std::string> cases[] = {
        {"https://cfg.example/a/b.json", "https://cfg.example/a/b.json"},
        {"https://cfg.example/c?token=abc&x=1", "https://cfg.example/c?***"},
        {"https://cfg.example/c#key=abc", "https://cfg.example/c#***"},
        {"https://me:pw@cfg.example/c", "https://***@cfg.example/c"},
        {"https://me:pw@cfg.example?k=1", "https://***@cfg.example?***"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"http://x/\nforged line", "http://x/?forged line"},
        // User information of any length is hidden, not cut off before its '@'.
        {"https://" + longUser + ":pw@cfg.example/c?k=1", "https://***@cfg.example/c?***"},
        {"https://" + longUser + "@cfg.example", "https://***@cfg.example"},
        // What is left after masking is cut at 300 characters.
        {longPath, longPath.substr(0, 300) + "..."},
        {longPath + "?k=1", longPath.substr(0, 300) + "..."},
    };
    for (auto [url, masked] : cases)
        EXPECT_EQ(HttpRemoteConfig::MaskedUrl(url), masked) << url;
}

}  // namespace
}  // namespace engine
