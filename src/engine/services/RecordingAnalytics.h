#pragma once
// An analytics sink for tests: keeps every report in memory, in order, exactly as reported.
// Bind it with engine::Analytics::Use(&recording) and read records() back.
#include <string>
#include <vector>

#include "engine/services/AnalyticsSink.h"

namespace engine {

class RecordingAnalytics : public AnalyticsSink {
public:
    const std::vector<AnalyticsRecord>& records() const { return records_; }
    void Clear() { records_.clear(); }

    // The records as Describe() lines, for readable test failures.
    std::vector<std::string> Described() const;

protected:
    void Write(const AnalyticsRecord& record) override { records_.push_back(record); }

private:
    std::vector<AnalyticsRecord> records_;
};

}  // namespace engine
