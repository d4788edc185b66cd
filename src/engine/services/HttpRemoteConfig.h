#pragma once
// Remote configuration fetched from a URL setting: a local file (file:///absolute/path) or a web
// server (http:// or https://, through libcurl). The document format is RemoteConfigDocument's.
//
// A fetch runs on a worker thread; the thread never touches the values or the log. It reads the
// document, removes every '\r', parses it and hands the outcome to the main thread through
// World::PostToMainThread; only there do the new values replace the old ones, so nothing ever
// reads a half-fetched document. A server that is down, too slow, answers other than 200, sends
// more than maxBytes or malformed JSON keeps the current values and logs a warning naming the
// URL (with any query string, fragment and user name masked).
//
// Refused at once, without a worker and with a warning: schemes other than file/http/https,
// file URLs naming another host, and http(s) while Reachability says offline. Web redirects are
// followed (at most 5) only to https, or to http or https from an http URL.
//
// Fetches that come too often are throttled: a fetch asked for while maxFetchesPerWindow
// fetches were already asked for within the last throttleWindowSeconds is refused at once, without
// a worker, as Failed with throttledUntil() = when the oldest of them leaves the window (a call
// that joins a running fetch is not a new one).
//
// The World must outlive this object. Destroying it cancels a running fetch (within ~50 ms)
// and joins the worker; a result already queued for the main thread is then dropped, and
// every caller still waiting hears Canceled at once, from the destructor.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/RemoteConfig.h"

namespace engine {

class World;

struct HttpRemoteConfigSettings {
    std::string url;
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 10;
    std::size_t maxBytes = 1 << 20;
    int maxFetchesPerWindow = 5;
    double throttleWindowSeconds = 60;
};

class HttpRemoteConfig : public RemoteConfig {
public:
    HttpRemoteConfig(World& world, HttpRemoteConfigSettings settings);
    ~HttpRemoteConfig() override;
    HttpRemoteConfig(const HttpRemoteConfig&) = delete;
    HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

    void FetchAsync(FetchDone onDone) override;

    const HttpRemoteConfigSettings& settings() const { return settings_; }
    // A fetch was started and its outcome has not reached the main thread yet.
    bool fetchPending() const { return pending_; }
    // Blocks until the worker has handed its outcome to the main-thread queue (the values change
    // only when the queue runs). True when no worker is busy by then.
    bool WaitForWorker(double timeoutSeconds);

    // The URL as it may be logged: query string and fragment replaced by "***", user
    // information by "***@".
    static std::string MaskedUrl(std::string_view url);

private:
    struct Outcome {
        bool ok = false;
        Values values;
        std::string error;
    };
    void Finish(Outcome outcome);
    void Run(std::string url, std::weak_ptr<bool> alive);
    Outcome Fetch(const std::string& url) const;

    World& world_;
    HttpRemoteConfigSettings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<FetchDone> waiting_;
    bool pending_ = false;
    std::deque<std::chrono::steady_clock::time_point> recentFetches_;  // starts in the window
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::mutex workerMutex_;
    std::condition_variable workerDoneCv_;
    bool workerBusy_ = false;
};

}  // namespace engine
