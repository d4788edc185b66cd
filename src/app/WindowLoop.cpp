#include "app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioDeviceScope.h"
#include "engine/input/CameraShakeSetting.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyboardSource.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/services/GamepadHaptics.h"
#include "engine/ui/UiSdlInput.h"
#include "engine/ui/UiSystem.h"

namespace app {

int RunWindowed(engine::World& world, const WindowLoopOptions& options, std::ostream& err) {
    engine::SdlWindow::Options wo;
    wo.title = options.title;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    std::string error;
    auto window = engine::SdlWindow::Open(wo, &error);
    if (!window) {
        err << "frostfire: " << error << "\n";
        return 1;
    }
    auto backend = engine::SdlBackend::CreateForWindow(window->window(), options.vsync, &error);
    if (!backend) {
        err << "frostfire: " << error << "\n";
        return 1;
    }
    engine::RenderSystem renderer(world, *backend);
    engine::EventPump& pump = engine::EventPump::Main();
    pump.ClearQuit();
    pump.BindWorld(&world);
    window->AttachHotkeys(pump);

    // The UI draws over the world and takes the pointers it is hit by, before any device.
    engine::UiSystem ui(world);
    int drawW = options.width, drawH = options.height;
    SDL_GetRendererOutputSize(backend->renderer(), &drawW, &drawH);
    ui.SetScreenSize({static_cast<float>(drawW), static_cast<float>(drawH)});
    engine::UiSdlInput uiInput(ui);
    uiInput.Attach(pump);
    const int resized = pump.OnResized([&ui](int w, int h) {
        ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    });

    // Keyboard and gamepads, with the player's bindings from the profile.
    engine::InputBindings bindings;
    bindings.Load();
    engine::KeyboardSource keyboard(bindings);
    engine::GamepadSource gamepad(bindings);
    engine::GamepadHaptics haptics(gamepad);
    engine::Haptics* const previousHaptics = engine::Haptics::Use(&haptics);
    world.input().AddSource(&keyboard);
    world.input().AddSource(&gamepad);
    const int keyboardHandler =
        pump.AddHandler([&keyboard](const SDL_Event& e) { return keyboard.HandleEvent(e); },
                        engine::EventPump::kPriorityInput);
    const int gamepadHandler =
        pump.AddHandler([&gamepad](const SDL_Event& e) { return gamepad.HandleEvent(e); },
                        engine::EventPump::kPriorityInput);
    const int focusListener = pump.OnFocusChanged([&world](bool focused) {
        if (!focused) world.input().ReleaseAll();  // also lets go of the on-screen controls
    });

    engine::FollowCamera::SetShakeScale(engine::CameraShakeSetting::Get());
    const int shakeListener = engine::CameraShakeSetting::AddListener(
        [](float scale) { engine::FollowCamera::SetShakeScale(scale); });

    // Sound only in a window run: headless runs never open a device.
    engine::AudioDeviceScope audio;

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend->renderer(), &info);
    const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    constexpr double kTarget = 1.0 / 60.0;
    std::int64_t frames = 0;
    while (!pump.quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        pump.Pump();
        if (pump.quitRequested()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp((now - last) / freq, 0.0, 0.25);
        last = now;
        world.Frame(dt);
        ++frames;
        Uint32 flags = SDL_GetWindowFlags(window->window());
        double spent = (SDL_GetPerformanceCounter() - frameStart) / freq;
        if ((flags & SDL_WINDOW_MINIMIZED) || !pump.focused()) {
            SDL_Delay(16);
        } else if (!vsynced && spent < kTarget) {
            // No vsync: pace to ~60 frames per second.
            SDL_Delay(static_cast<Uint32>((kTarget - spent) * 1000.0));
        }
    }
    engine::CameraShakeSetting::RemoveListener(shakeListener);
    pump.RemoveHandler(keyboardHandler);
    pump.RemoveHandler(gamepadHandler);
    pump.RemoveFocusListener(focusListener);
    pump.RemoveResizeListener(resized);
    world.input().RemoveSource(&keyboard);
    world.input().RemoveSource(&gamepad);
    engine::Haptics::Use(previousHaptics);
    uiInput.Detach();
    pump.BindWorld(nullptr);
    return 0;
}

}  // namespace app
