#pragma once
// An input script: the input of a run, frame by frame, as JSON (docs/replays.md gives the
// format). Frames are counted from 1, the first frame of the replay.
//
//   std::vector<std::string> errors;
//   std::optional<InputScript> script = InputScript::Load("solution.json", errors);
//   if (!script) for (auto& e : errors) Log::Error(e);
//
// Parsing checks the whole document and collects every error (up to kMaxErrors), each naming
// the file, the entry and the field ("solution.json: axes[2].to: 5 is before from (9)"); a
// script with any error is refused whole. Overlapping ranges of one axis or one button are
// errors (the value of such a frame would be ambiguous), and so are overlapping frame-time
// ranges.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputScript {
public:
    static constexpr int kVersion = 1;
    static constexpr int kMaxErrors = 50;
    // Frames past this are refused (over 19 days at 60 frames a second).
    static constexpr std::int64_t kMaxFrame = 100'000'000;

    struct AxisRange {
        std::string name;  // "Horizontal" -1..1, "Jump" 0..1, other axes -1..1
        float value = 0.0f;
        std::int64_t first = 1, last = 1;  // inclusive
        bool operator==(const AxisRange&) const = default;
    };
    struct ButtonRange {
        std::string name;                  // "Jump", "Swap", "Back", "Pause", ...
        std::int64_t first = 1, last = 1;  // held on these frames, inclusive
        bool operator==(const ButtonRange&) const = default;
    };
    struct Click {
        std::int64_t frame = 1;  // made just before this frame runs
        std::string object;      // the UI object's name
        bool operator==(const Click&) const = default;
    };
    struct FrameTimeRange {
        std::int64_t first = 1, last = 1;
        double seconds = 1.0 / 60.0;
        bool operator==(const FrameTimeRange&) const = default;
    };

    // Where the script came from (a file name), for messages.
    std::string source = "<script>";
    // The step of every frame no frameTimes range covers.
    double frameTime = 1.0 / 60.0;
    // The length in frames; 0: up to the last frame any entry mentions.
    std::int64_t frames = 0;
    std::vector<AxisRange> axes;
    std::vector<ButtonRange> buttons;
    std::vector<Click> clicks;
    std::vector<FrameTimeRange> frameTimes;

    // Parses a document; errors are appended to `errors`. `source` names it in messages.
    static std::optional<InputScript> Parse(std::string_view text, std::string_view source,
                                            std::vector<std::string>& errors);
    // Reads and parses a file (an unreadable file is one error naming it).
    static std::optional<InputScript> Load(const std::filesystem::path& file,
                                           std::vector<std::string>& errors);
    // The document, pretty-printed; Parse(ToJson()) gives this script back.
    std::string ToJson() const;
    // Writes the document; false with *error naming the file when it cannot.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

    // The number of frames a replay runs.
    std::int64_t length() const;
    // The values the script gives on a frame.
    double FrameTimeAt(std::int64_t frame) const;
    float AxisAt(std::string_view name, std::int64_t frame) const;
    bool ButtonAt(std::string_view name, std::int64_t frame) const;

    bool operator==(const InputScript& o) const {
        return frameTime == o.frameTime && frames == o.frames && axes == o.axes &&
               buttons == o.buttons && clicks == o.clicks && frameTimes == o.frameTimes;
    }
};

}  // namespace engine
