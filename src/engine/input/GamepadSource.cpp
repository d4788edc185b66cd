/*
 * Turns SDL controller events into per-pad state and writes that state into the input frame once
 * per Poll. HandleEvent only records what is held, tapped or tilted; Poll looks up the bound
 * actions and feeds them on, one pad after the other. Pads enter and leave the list through the
 * hot-plug events, and events from a pad not in the list are ignored. ReleaseAll clears the
 * recorded state but keeps the pads open.
 */
#include "engine/input/GamepadSource.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/GamepadSdlDriver.h"
#include "engine/input/InputBindings.h"

namespace engine {

GamepadSource::GamepadSource(const InputBindings& bindings, std::unique_ptr<GamepadDriver> driver)
    : bindings_(&bindings),
      driver_(driver ? std::move(driver) : std::make_unique<GamepadSdlDriver>()) {}

GamepadSource::~GamepadSource() {
    // The driver is a member, so it still exists while this body runs.
    for (const Pad& p : pads_)
        driver_->Close(p.id);
}

GamepadSource::Pad* GamepadSource::Find(SDL_JoystickID id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

bool GamepadSource::connected(SDL_JoystickID id) const {
    return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
}

bool GamepadSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index; in the removal, button and axis events it
            // is the instance id.
            const SDL_JoystickID id = driver_->Open(event.cdevice.which);
            if (id < 0 || Find(id)) return false;  // not usable, or already known
            pads_.push_back(Pad{id});
            Log::Infof("gamepad connected: {}", driver_->Name(id));
            return false;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const SDL_JoystickID id = event.cdevice.which;
            if (!Find(id)) return false;
            // The name is asked for before Close, since GamepadSdlDriver forgets the pad there.
            Log::Infof("gamepad disconnected: {}", driver_->Name(id));
            driver_->Close(id);
            std::erase_if(pads_, [&](const Pad& p) { return p.id == id; });
            return false;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            if (!pad) return false;
            const int b = event.cbutton.button;
            if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return true;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                // A repeated down event for a held button is not a new press, so held is tested
                // before it is set.
                if (!pad->held[b]) pad->fresh[b] = true;
                pad->held[b] = true;
            } else if (pad->held[b]) {
                pad->held[b] = false;
                // Press and release between two Polls leave held false and tapped true, so the
                // next Poll still sees the button. If a Poll came in between, fresh is already
                // false and the release adds no extra frame.
                if (pad->fresh[b]) pad->tapped[b] = true;
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            if (!pad) return false;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                ReleaseAll();
            return false;
        default:
            return false;
    }
}

void GamepadSource::SetDeadZone(float deadZone) {
    // The upper limit keeps the divisor 1 - deadZone_ in ShapeStick at 0.05 or more.
    deadZone_ = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.95f) : kDefaultDeadZone;
}

float GamepadSource::ShapeStick(std::int16_t raw) const {
    // SDL's range is -32768..32767; both ends read as full travel.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float mag = std::fabs(v);
    if (mag <= deadZone_) return 0.0f;
    // With the dead zone at 0.25, a raw 16384 is about 0.5 and gives (0.5 - 0.25) / 0.75, about
    // 0.33; copysign restores the direction.
    return std::copysign((mag - deadZone_) / (1.0f - deadZone_), v);
}

void GamepadSource::Poll(InputFrame& frame) {
    for (Pad& pad : pads_) {
        actions_.clear();
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            // ForButton returns null for a button without an action; Feed skips those entries.
            if (pad.held[b] || pad.tapped[b])
                actions_.push_back(bindings_->ForButton(static_cast<SDL_GameControllerButton>(b)));
        }
        pad.fresh.fill(false);
        pad.tapped.fill(false);
        InputBindings::Feed(actions_, frame);
        // Feed has already written "Horizontal" from the buttons of this pad; the stick is a
        // second contribution to the same axis.
        frame.Axis("Horizontal", ShapeStick(pad.stickX));
    }
}

void GamepadSource::ReleaseAll() {
    for (Pad& pad : pads_) {
        pad.held.fill(false);
        pad.fresh.fill(false);
        pad.tapped.fill(false);
        pad.stickX = 0;
    }
}

int GamepadSource::Rumble(float lowFreq, float highFreq, std::uint32_t ms) {
    auto motor = [](float v) {
        if (!std::isfinite(v)) return std::uint16_t{0};
        // The clamp keeps the result within 16 bits: 1 gives 65535, and 0.5 gives 32767.5, rounded
        // to 32768.
        return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
    };
    int rumbled = 0;
    for (const Pad& pad : pads_) {
        if (driver_->HasRumble(pad.id) &&
            driver_->Rumble(pad.id, motor(lowFreq), motor(highFreq), ms))
            ++rumbled;
    }
    return rumbled;
}

}  // namespace engine
