#pragma once
// The game controllers of SDL (SDL_GameController). Needs SDL_INIT_GAMECONTROLLER, which only
// a window run initialises; without it every Open fails with a warning line and nothing else
// happens. Once the subsystem is up SDL reports every controller already plugged in with an
// SDL_CONTROLLERDEVICEADDED event, so nothing has to be enumerated at start.
#include <map>

#include <SDL_gamecontroller.h>

#include "engine/input/GamepadDriver.h"

namespace engine {

class GamepadSdlDriver : public GamepadDriver {
public:
    GamepadSdlDriver() = default;
    ~GamepadSdlDriver() override;
    GamepadSdlDriver(const GamepadSdlDriver&) = delete;
    GamepadSdlDriver& operator=(const GamepadSdlDriver&) = delete;

    SDL_JoystickID Open(int deviceIndex) override;
    void Close(SDL_JoystickID id) override;
    std::string Name(SDL_JoystickID id) const override;
    bool HasRumble(SDL_JoystickID id) const override;
    bool Rumble(SDL_JoystickID id, std::uint16_t lowFreq, std::uint16_t highFreq,
                std::uint32_t ms) override;

private:
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace engine
