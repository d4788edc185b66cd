#pragma once
// Turns live input back into an input script, so a designer records a solution by playing.
//
//   InputScriptRecorder recorder(world);
//   ... each frame:  world.Frame(dt);  recorder.RecordFrame(dt);
//   ... a UI click:  recorder.RecordClick(clickedObject.name());   // before the next frame
//   recorder.Finish().Save("solution.json");
//
// RecordFrame(dt) takes what the world's input held in the frame that just ran (the axes and
// buttons listed below, as every source gave them when the frame polled its input, before game
// code could release anything) and the step that frame was run with, exactly as given to
// World::Frame, so a replay runs the same frames. The recorder reads the polled values as an
// input source of its own kept last among the world's sources (it moves itself back to the end
// at every RecordFrame; a source added after it misses one frame). Equal values on consecutive
// frames become one range; an axis at 0 and a button not held are left out. RecordClick names a
// click the UI took since the last frame; it is replayed just before the next frame (a click after
// the last recorded frame adds one frame, at the last frame's step, to run it before).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace engine {

class World;

class InputScriptRecorder {
public:
    explicit InputScriptRecorder(World& world);
    ~InputScriptRecorder();
    InputScriptRecorder(const InputScriptRecorder&) = delete;
    InputScriptRecorder& operator=(const InputScriptRecorder&) = delete;

    // What is recorded: the game's virtual axes and its buttons.
    std::vector<std::string> axes = {"Horizontal", "Jump", "Vertical"};
    std::vector<std::string> buttons = {"Jump", "Swap", "Back", "Pause"};

    void RecordFrame(double realDeltaSeconds);
    void RecordClick(std::string objectName);

    std::int64_t frames() const { return frame_; }
    // The script recorded so far (recording may go on).
    InputScript Finish() const;

private:
    struct Open {
        float value;
        std::int64_t first;
    };
    void Extend(std::map<std::string, Open>& open, const std::string& name, float value, bool held,
                bool button);

    // Reads what the sources before it contributed to the frame being polled.
    class Tap : public InputSource {
    public:
        explicit Tap(InputScriptRecorder& owner) : owner_(owner) {}
        void Poll(InputFrame& frame) override;

    private:
        InputScriptRecorder& owner_;
    };

    World& world_;
    std::unique_ptr<Tap> tap_;
    std::map<std::string, float> polledAxes_;
    std::map<std::string, bool> polledButtons_;
    std::int64_t frame_ = 0;
    InputScript script_;
    std::map<std::string, Open> openAxes_, openButtons_;
    bool timeOpen_ = false;
    InputScript::FrameTimeRange time_;
};

}  // namespace engine
