/*
 * Turns the stored records into text lines, one Describe() result per record, in stored order.
 */
#include "engine/services/RecordingAnalytics.h"

namespace engine {

std::vector<std::string> RecordingAnalytics::Described() const {
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (const AnalyticsRecord& r : records_)
        out.push_back(r.Describe());
    return out;
}

}  // namespace engine
