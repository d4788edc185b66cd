#pragma once
// Where the game's reports go: an analytics service (named events with at most one text
// parameter) and an attribution service (events identified by a short token).
//
// Reports are fire-and-forget: a sink never throws, never blocks the game on a failure and
// never reads anything back. Names, parameters, values and tokens are kept exactly as given
// (any bytes, including quotes, newlines and NUL); a sink rejects nothing.
//
// Implementations: JsonLinesAnalytics (the desktop one, a JSON-lines file) and
// RecordingAnalytics (keeps the records in memory, for tests). The game reaches the bound sink
// through engine::Analytics. Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One report as a sink receives it.
struct AnalyticsRecord {
    enum class Kind {
        Analytics,    // LogEvent: `event` is the event name, with an optional parameter
        Attribution,  // TrackEvent: `event` is the attribution token; no parameter
    };

    Kind kind = Kind::Analytics;
    std::string event;
    // The parameter's name and its value as text, when the event has one.
    std::optional<std::string> param;
    std::string value;

    bool operator==(const AnalyticsRecord&) const = default;

    // "analytics" or "attribution" (the "kind" member of a JSON line).
    static std::string_view KindName(Kind kind);
    // A readable one-line form for messages, e.g. `analytics RewardVideoAd Completed=Revive`.
    std::string Describe() const;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink();

    // An analytics event without a parameter.
    void LogEvent(std::string_view name);
    // An analytics event with one text parameter.
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    // An attribution event identified by its token.
    void TrackEvent(std::string_view token);

protected:
    // Receives every report. Must not throw.
    virtual void Write(const AnalyticsRecord& record) = 0;
};

}  // namespace engine
