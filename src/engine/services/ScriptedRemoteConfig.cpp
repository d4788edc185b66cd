/*
 * Holds a fetch open until the test ends it. Each ending call sets the status first and then has
 * End run the callbacks, which therefore see the final state.
 */
#include "engine/services/ScriptedRemoteConfig.h"

namespace engine {

void ScriptedRemoteConfig::FetchAsync(FetchDone onDone) {
    // Only the first caller starts a fetch: three calls before an ending count as one fetch with
    // three callbacks.
    if (waiting_.empty()) {
        fetchCount_++;
        MarkPending();
    }
    // An empty callback becomes a no-op, because a non-empty waiting_ is what marks a fetch as
    // pending.
    waiting_.push_back(onDone ? std::move(onDone) : FetchDone([](RemoteFetchOutcome) {}));
}

bool ScriptedRemoteConfig::CompleteFetch(bool ok) {
    if (waiting_.empty()) return false;
    if (ok)
        ApplyFetched(server_);
    else
        MarkFailed();
    return End(ok ? RemoteFetchOutcome::Completed : RemoteFetchOutcome::Failed);
}

bool ScriptedRemoteConfig::ThrottleFetch(std::chrono::system_clock::time_point until) {
    if (waiting_.empty()) return false;
    MarkThrottled(until);
    return End(RemoteFetchOutcome::Failed);
}

bool ScriptedRemoteConfig::CancelFetch() {
    if (waiting_.empty()) return false;
    MarkFailed();
    return End(RemoteFetchOutcome::Canceled);
}

bool ScriptedRemoteConfig::End(RemoteFetchOutcome outcome) {
    // Emptied before the callbacks run, so a FetchAsync made inside one starts a new fetch and
    // leaves this loop's list alone.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& fn : waiting)
        fn(outcome);
    return true;
}

}  // namespace engine
