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
    // waiting callback with ok. False when no fetch was pending.
    bool CompleteFetch(bool ok);

    bool fetchPending() const { return !waiting_.empty(); }
    int fetchCount() const { return fetchCount_; }

private:
    Values server_;
    std::vector<FetchDone> waiting_;
    int fetchCount_ = 0;
};

}  // namespace engine
