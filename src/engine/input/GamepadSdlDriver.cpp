/*
 * Opens SDL game controllers and keeps their handles in a map keyed by instance id. Open takes a
 * device index, which SDL may renumber as pads come and go, so the other calls use the id it
 * returns. Each map entry owns one SDL reference, given back by Close or by the destructor. For an
 * id not in the map, the calls do nothing or return false or an empty name.
 */
#include "engine/input/GamepadSdlDriver.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

GamepadSdlDriver::~GamepadSdlDriver() {
    for (auto& [id, pad] : open_)
        SDL_GameControllerClose(pad);
}

SDL_JoystickID GamepadSdlDriver::Open(int deviceIndex) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        Log::Warningf("gamepad {}: game controllers are not initialised; it is ignored",
                      deviceIndex);
        return -1;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warningf("gamepad {}: cannot be opened ({}); it is ignored", deviceIndex,
                      SDL_GetError());
        return -1;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (open_.contains(id)) {
        // SDL hands out the same controller again with one more reference: give it back.
        SDL_GameControllerClose(pad);
        // The id, not -1, because the pad is usable; the caller can tell from it that the pad is
        // already known.
        return id;
    }
    open_.emplace(id, pad);
    return id;
}

void GamepadSdlDriver::Close(SDL_JoystickID id) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
}

std::string GamepadSdlDriver::Name(SDL_JoystickID id) const {
    auto it = open_.find(id);
    if (it == open_.end()) return {};
    const char* name = SDL_GameControllerName(it->second);
    return name ? name : "unnamed controller";
}

bool GamepadSdlDriver::HasRumble(SDL_JoystickID id) const {
    auto it = open_.find(id);
    return it != open_.end() && SDL_GameControllerHasRumble(it->second) == SDL_TRUE;
}

bool GamepadSdlDriver::Rumble(SDL_JoystickID id, std::uint16_t lowFreq, std::uint16_t highFreq,
                              std::uint32_t ms) {
    auto it = open_.find(id);
    // SDL answers 0 for success, so the comparison turns it into true.
    return it != open_.end() && SDL_GameControllerRumble(it->second, lowFreq, highFreq, ms) == 0;
}

}  // namespace engine
