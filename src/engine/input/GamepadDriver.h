#pragma once
// What GamepadSource needs from the platform's game controller layer: opening a controller
// when SDL reports it, closing it when it goes, and rumble. GamepadSdlDriver is the real one;
// tests give the source a driver of their own, so hot-plug runs without any device or SDL
// initialisation.
#include <cstdint>
#include <string>

#include <SDL_joystick.h>

namespace engine {

class GamepadDriver {
public:
    virtual ~GamepadDriver() = default;
    // Opens the controller at this device index (the `which` of SDL_CONTROLLERDEVICEADDED).
    // Returns its instance id (the `which` of its later events), or -1 when it cannot be opened.
    virtual SDL_JoystickID Open(int deviceIndex) = 0;
    virtual void Close(SDL_JoystickID id) = 0;
    // A name for log lines and the options screen.
    virtual std::string Name(SDL_JoystickID id) const = 0;
    virtual bool HasRumble(SDL_JoystickID id) const = 0;
    // Starts rumble (0..65535 per motor) for ms milliseconds; false when the pad refused.
    virtual bool Rumble(SDL_JoystickID id, std::uint16_t lowFreq, std::uint16_t highFreq,
                        std::uint32_t ms) = 0;
};

}  // namespace engine
