#pragma once
// Virtual input: named axes ("Horizontal" -1..1, "Jump" 0..1, "Vertical" -1..1) and named buttons
// ("Jump", "Swap", "Back", ...), fed at once by every attached source (keyboard, gamepad, on-screen
// controls, a script). Each frame the system asks every source for its values; an axis reads
// the value of largest magnitude among the sources, a button is held when any source holds
// it. Game code reads them through the Input statics.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputFrame;

// A device or script that contributes values every frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Writes this source's current values into frame (Axis/Press).
    virtual void Poll(InputFrame& frame) = 0;
    // Lets go of everything this source holds (on-screen controls, held keys).
    virtual void ReleaseAll() {}
};

// The values gathered for one frame.
class InputFrame {
public:
    // Contributes an axis value; the largest magnitude wins.
    void Axis(std::string_view name, float value);
    void Press(std::string_view name);
    float axis(std::string_view name) const;
    bool pressed(std::string_view name) const;
    void Clear();

private:
    friend class InputSystem;
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, bool, std::less<>> buttons_;
};

class InputSystem {
public:
    // Sources are kept in order; the system does not own them unless given ownership.
    void AddSource(InputSource* source);
    void AddSource(std::unique_ptr<InputSource> source);
    void RemoveSource(InputSource* source);

    // Called by the frame loop at the start of each frame.
    void BeginFrame();
    // Releases every control of every source and clears the current values, as if every
    // key, button and on-screen control had been let go.
    void ReleaseAll();

    float GetAxis(std::string_view name) const { return current_.axis(name); }
    bool GetButton(std::string_view name) const { return current_.pressed(name); }
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // Names seen held this frame (for recording).
    const InputFrame& current() const { return current_; }

private:
    std::vector<InputSource*> sources_;
    std::vector<std::unique_ptr<InputSource>> owned_;
    InputFrame current_;
    InputFrame previous_;
};

// Game-facing statics over the current world's input.
class Input {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void ReleaseAll();
    static void Bind(InputSystem* system) { system_ = system; }

private:
    static inline InputSystem* system_ = nullptr;
};

}  // namespace engine
