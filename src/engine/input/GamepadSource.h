#pragma once
// Game controllers as one input source. Every connected pad contributes, so several pads
// merge (axes by largest magnitude, buttons by any pad holding them):
//   left stick x  -> "Horizontal", with a dead zone: |x| below it reads 0, above it the value
//                    is rescaled so that it rises smoothly from 0 at the edge to 1 at the stop;
//   pad buttons   -> the actions of the player's InputBindings (defaults: d-pad left/right
//                    "Horizontal" -1/+1, A "Jump" axis and button, Y or a shoulder "Swap",
//                    B "Back", Start "Pause").
//
// Events arrive through HandleEvent (the window loop registers it with the EventPump at
// kPriorityInput; tests feed SDL_Event structs and give the source a GamepadDriver of their
// own). Hot-plug: SDL_CONTROLLERDEVICEADDED opens the pad through the driver,
// SDL_CONTROLLERDEVICEREMOVED closes it and lets go of all it held. A button pressed and
// released between two frames still counts for one frame. Losing the window's focus releases
// everything (SDL stops sending pad events to a window in the background, so a release could
// be missed); so does ReleaseAll. Released buttons stay up until pressed again, a released
// stick reads 0 until it next moves. Joysticks that SDL does not know as game controllers are
// not used.
//
// Pointers are none of this source's business; see KeyboardSource.h for the contract.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "engine/input/GamepadDriver.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"

namespace engine {

class GamepadSource : public InputSource {
public:
    static constexpr float kDefaultDeadZone = 0.25f;

    // `bindings` is not owned and must outlive the source. Without a driver the source uses
    // SDL's game controllers (GamepadSdlDriver).
    explicit GamepadSource(const InputBindings& bindings,
                           std::unique_ptr<GamepadDriver> driver = nullptr);
    ~GamepadSource() override;
    GamepadSource(const GamepadSource&) = delete;
    GamepadSource& operator=(const GamepadSource&) = delete;

    // Takes controller events. Returns true for a button or axis event of a connected pad;
    // hot-plug and focus events are left for later handlers as well.
    bool HandleEvent(const SDL_Event& event);

    void Poll(InputFrame& frame) override;
    void ReleaseAll() override;

    // Fraction of the stick's travel (0..0.95) that reads as rest.
    void SetDeadZone(float deadZone);
    float deadZone() const { return deadZone_; }
    // The stick's value after the dead zone, -1..1, for a raw SDL axis value.
    float ShapeStick(std::int16_t raw) const;

    // Shakes every connected pad that can: motor strengths 0..1 (clamped), for ms
    // milliseconds. Pads without rumble are left alone. Returns how many pads rumbled.
    int Rumble(float lowFreq, float highFreq, std::uint32_t ms);

    int padCount() const { return static_cast<int>(pads_.size()); }
    bool connected(SDL_JoystickID id) const;

private:
    struct Pad {
        SDL_JoystickID id;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> fresh{};   // pressed since the last Poll
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> tapped{};  // ... and released already
        std::int16_t stickX = 0;
    };
    Pad* Find(SDL_JoystickID id);

    const InputBindings* bindings_;
    std::unique_ptr<GamepadDriver> driver_;
    std::vector<Pad> pads_;
    std::vector<const InputBindings::Action*> actions_;  // scratch for Poll
    float deadZone_ = kDefaultDeadZone;
};

}  // namespace engine
