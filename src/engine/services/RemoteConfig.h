#pragma once
// The remote configuration service: a table from remote key to text (normally the JSON text of
// one configuration record). Registered defaults answer until a fetch succeeds; a successful
// fetch replaces the whole set of remote values (a key the new document lacks falls back to its
// default); a failed fetch keeps whatever was there.
//
// A fetch task ends in one of three ways (RemoteFetchOutcome): completed, failed (the status
// says why: throttledUntil() when fetches came too often, else an error), or canceled (the
// service shut down before the fetch ended).
//
// Values are handed over as raw text: GetString never parses, so a key whose text is broken
// JSON is the reader's concern and the other keys are unaffected.
//
// The desktop implementation is HttpRemoteConfig, the test double ScriptedRemoteConfig.
// Main thread only; fetch callbacks come back on the main thread.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RemoteValueSource { None, Default, Remote };
enum class RemoteFetchStatus { NoFetchYet, Pending, Success, Failure };
enum class RemoteFetchOutcome { Completed, Failed, Canceled };

class RemoteConfig {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    using FetchDone = std::function<void(RemoteFetchOutcome outcome)>;

    virtual ~RemoteConfig() = default;

    // Replaces the registered defaults.
    void SetDefaults(Values defaults);
    const Values& defaults() const { return defaults_; }

    // Starts a fetch; onDone(outcome) is called once, on the main thread, when it is over (never
    // from inside FetchAsync). A call while a fetch is running joins it: every caller is told.
    virtual void FetchAsync(FetchDone onDone) = 0;

    // The remote value, else the default, else "".
    std::string GetString(std::string_view key) const;
    bool HasValue(std::string_view key) const;
    RemoteValueSource Source(std::string_view key) const;
    // The remote values of the last successful fetch.
    const Values& remoteValues() const { return remote_; }

    RemoteFetchStatus lastFetchStatus() const { return status_; }
    bool lastFetchOk() const { return status_ == RemoteFetchStatus::Success; }
    // When the last successful fetch ended; nullopt before one.
    std::optional<std::chrono::system_clock::time_point> lastFetchTime() const {
        return lastFetchTime_;
    }
    // When the last fetch failed because fetches came too often: until when new ones are
    // refused. nullopt after any other outcome.
    std::optional<std::chrono::system_clock::time_point> throttledUntil() const {
        return throttledUntil_;
    }

protected:
    // For implementations, on the main thread.
    void MarkPending() {
        status_ = RemoteFetchStatus::Pending;
        throttledUntil_.reset();
    }
    void ApplyFetched(Values values);
    void MarkFailed() {
        status_ = RemoteFetchStatus::Failure;
        throttledUntil_.reset();
    }
    void MarkThrottled(std::chrono::system_clock::time_point until) {
        status_ = RemoteFetchStatus::Failure;
        throttledUntil_ = until;
    }

private:
    Values defaults_;
    Values remote_;
    RemoteFetchStatus status_ = RemoteFetchStatus::NoFetchYet;
    std::optional<std::chrono::system_clock::time_point> lastFetchTime_;
    std::optional<std::chrono::system_clock::time_point> throttledUntil_;
};

}  // namespace engine
