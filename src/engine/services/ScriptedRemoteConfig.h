#pragma once
// Remote configuration for tests: the test sets the document the next fetch delivers and
// decides when the fetch ends and how.
#include "engine/services/RemoteConfig.h"

namespace engine {

class ScriptedRemoteConfig : public RemoteConfig {
public:
    // The values a successful fetch delivers.
    void SetServerValues(Values values) { server_ = std::move(values); }

    // Remembers onDone; the fetch stays pending until CompleteFetch.
    void FetchAsync(FetchDone onDone) override;
    // Ends the pending fetch: on success the server values replace the remote ones. Calls every
    // waiting callback with Completed or Failed. False when no fetch was pending.
    bool CompleteFetch(bool ok);
    // Ends the pending fetch as refused for coming too often, until `until`: Failed.
    bool ThrottleFetch(std::chrono::system_clock::time_point until);
    // Ends the pending fetch as the service shutting down would: the status is a failure, the
    // callbacks hear Canceled.
    bool CancelFetch();

    bool fetchPending() const { return !waiting_.empty(); }
    int fetchCount() const { return fetchCount_; }

private:
    bool End(RemoteFetchOutcome outcome);

    Values server_;
    std::vector<FetchDone> waiting_;
    int fetchCount_ = 0;
};

}  // namespace engine
