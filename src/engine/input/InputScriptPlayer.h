#pragma once
// Plays an input script into a world, frame by frame, with each frame's recorded time step.
//
//   InputScriptPlayer player(world, *script);
//   while (player.Step()) {}            // or player.Run(maxFrames)
//   for (auto& e : player.errors()) ... // clicks that could not be made
//
// Step() runs one frame of the script: first the clicks of that frame (as pointer taps through
// the UI, before the frame polls its input, as a player's clicks arrive), then
// World::Frame(that frame's step). The frame's axes and buttons are handed to a ScriptedInput
// source just for that frame, so the script holds exactly what it says on every frame: the
// game's Input::ReleaseAll() does not cut a scripted range short (a recording already shows
// the release as the frames where nothing was held). Frames must be run through Step (a frame
// run elsewhere shifts the script). The player is not part of the world: it goes on across
// scene loads.
//
// A click names a UI object. It is made at the centre of that object's screen rect, and only
// when the UI's topmost target there is that object or one inside it; otherwise the click is
// not made and an error names the frame, the object and what is wrong (no active object of that
// name, not a UI object, several such objects that can be clicked, covered by another object,
// no UI).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

class ScriptedInput;
class UiSystem;
class World;
class GameObject;

class InputScriptPlayer {
public:
    // ui: the UI that takes the clicks (default: UiSystem::Current() when a click comes).
    InputScriptPlayer(World& world, InputScript script, UiSystem* ui = nullptr);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    const InputScript& script() const { return script_; }
    // Frames of the script run so far.
    std::int64_t frame() const { return frame_; }
    bool finished() const { return frame_ >= script_.length(); }
    // The step the next frame runs with.
    double NextFrameTime() const { return script_.FrameTimeAt(frame_ + 1); }

    // Runs the next frame; false (and nothing run) once the script has ended.
    bool Step();
    // Runs up to maxFrames frames (all that are left when negative); returns how many ran.
    std::int64_t Run(std::int64_t maxFrames = -1);

    int clicksMade() const { return clicksMade_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void Click(const InputScript::Click& click);
    void Fail(const InputScript::Click& click, const std::string& what);

    World& world_;
    InputScript script_;
    UiSystem* ui_;
    std::unique_ptr<ScriptedInput> input_;
    std::int64_t frame_ = 0;
    std::size_t nextClick_ = 0;
    int clicksMade_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace engine
