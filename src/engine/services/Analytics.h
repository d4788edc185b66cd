#pragma once
// The process-wide analytics binding: the one sink every report of the game goes to.
//
// The app binds the desktop sink at start (Use(&jsonLines)); tests bind a RecordingAnalytics.
// With no sink bound (before the app binds one, or after Use(nullptr)) every report is dropped
// silently: reports are fire-and-forget and a missing service loses them, never the game.
//
// The binding does not own the sink: whoever binds it keeps it alive and unbinds it
// (Use(nullptr)) before destroying it. Main thread only.
#include <string_view>

#include "engine/services/AnalyticsSink.h"

namespace engine {

class Analytics {
public:
    Analytics() = delete;

    // Binds `sink` (nullptr unbinds); returns the sink bound before.
    static AnalyticsSink* Use(AnalyticsSink* sink);
    // The bound sink, or nullptr.
    static AnalyticsSink* Sink();

    // Reports to the bound sink; nothing when none is bound.
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName,
                         std::string_view value);
    static void TrackEvent(std::string_view token);
};

}  // namespace engine
