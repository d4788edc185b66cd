/*
 * Passes reports to whichever sink a single process-wide pointer holds. The pointer starts out
 * null, and each report checks it first.
 */
#include "engine/services/Analytics.h"

namespace engine {
namespace {
AnalyticsSink* gSink = nullptr;
}

// Because the earlier sink comes back, a caller can restore it when done.
AnalyticsSink* Analytics::Use(AnalyticsSink* sink) {
    AnalyticsSink* before = gSink;
    gSink = sink;
    return before;
}

AnalyticsSink* Analytics::Sink() {
    return gSink;
}

void Analytics::LogEvent(std::string_view name) {
    if (gSink) gSink->LogEvent(name);
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName,
                         std::string_view value) {
    if (gSink) gSink->LogEvent(name, parameterName, value);
}

void Analytics::TrackEvent(std::string_view token) {
    if (gSink) gSink->TrackEvent(token);
}

}  // namespace engine
