/*
 * Turns each report call into one AnalyticsRecord and hands it to the virtual Write, so a concrete
 * sink has a single method to implement. The views are copied into the record's own strings first.
 */
#include "engine/services/AnalyticsSink.h"

#include <fmt/format.h>

namespace engine {

std::string_view AnalyticsRecord::KindName(Kind kind) {
    return kind == Kind::Attribution ? "attribution" : "analytics";
}

std::string AnalyticsRecord::Describe() const {
    // An empty parameter name still counts as a parameter: event "a" with value "b" gives
    // "analytics a =b".
    if (!param) return fmt::format("{} {}", KindName(kind), event);
    return fmt::format("{} {} {}={}", KindName(kind), event, *param, value);
}

AnalyticsSink::~AnalyticsSink() = default;

void AnalyticsSink::LogEvent(std::string_view name) {
    AnalyticsRecord r;
    r.event = std::string(name);
    Write(r);
}

void AnalyticsSink::LogEvent(std::string_view name, std::string_view parameterName,
                             std::string_view value) {
    AnalyticsRecord r;
    r.event = std::string(name);
    r.param = std::string(parameterName);
    r.value = std::string(value);
    Write(r);
}

void AnalyticsSink::TrackEvent(std::string_view token) {
    AnalyticsRecord r;
    r.kind = AnalyticsRecord::Kind::Attribution;
    r.event = std::string(token);
    Write(r);
}

}  // namespace engine
