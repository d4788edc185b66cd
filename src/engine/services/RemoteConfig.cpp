/*
 * Answers lookups from two tables, fetched values before registered defaults, and installs the
 * values of a successful fetch together with its status and time.
 */
#include "engine/services/RemoteConfig.h"

namespace engine {

void RemoteConfig::SetDefaults(Values defaults) {
    defaults_ = std::move(defaults);
}

std::string RemoteConfig::GetString(std::string_view key) const {
    // A remote entry wins even when its text is empty, so "" may be a real value; HasValue tells
    // that from a missing key.
    if (auto it = remote_.find(key); it != remote_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

bool RemoteConfig::HasValue(std::string_view key) const {
    return Source(key) != RemoteValueSource::None;
}

RemoteValueSource RemoteConfig::Source(std::string_view key) const {
    if (remote_.find(key) != remote_.end()) return RemoteValueSource::Remote;
    if (defaults_.find(key) != defaults_.end()) return RemoteValueSource::Default;
    return RemoteValueSource::None;
}

void RemoteConfig::ApplyFetched(Values values) {
    remote_ = std::move(values);
    status_ = RemoteFetchStatus::Success;
    throttledUntil_.reset();
    lastFetchTime_ = std::chrono::system_clock::now();
}

}  // namespace engine
