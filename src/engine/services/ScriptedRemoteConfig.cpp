#include "engine/services/ScriptedRemoteConfig.h"

namespace engine {

void ScriptedRemoteConfig::FetchAsync(FetchDone onDone) {
    if (waiting_.empty()) {
        fetchCount_++;
        MarkPending();
    }
    waiting_.push_back(onDone ? std::move(onDone) : FetchDone([](bool) {}));
}

bool ScriptedRemoteConfig::CompleteFetch(bool ok) {
    if (waiting_.empty()) return false;
    if (ok)
        ApplyFetched(server_);
    else
        MarkFailed();
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& fn : waiting)
        fn(ok);
    return true;
}

}  // namespace engine
