#include "app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/Options.h"
#include "engine/audio/AudioDeviceScope.h"
#include "engine/base/Log.h"
#include "engine/input/CameraShakeSetting.h"
#include "engine/input/GamepadSource.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputScriptRecorder.h"
#include "engine/input/KeyboardSource.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/services/GamepadHaptics.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"
#include "engine/ui/UiPointerHandler.h"
#include "engine/ui/UiSdlInput.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// The object that takes a press at `hit`: the nearest one, from hit up, with an enabled
// pointer handler that handles presses (as the UI finds it); nullptr when none does.
engine::GameObject* PressTarget(engine::GameObject* hit) {
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<engine::UiPointerHandler*>(c.get());
            if (h && h->HandlesPress()) return &t->gameObject();
        }
    return nullptr;
}

// F9 records the player's input into an input script, saved on the next F9 (or when the window
// closes) as recordings/<date-time>.json in the data directory.
class InputRecording {
public:
    InputRecording(engine::World& world, engine::UiSystem& ui) : world_(world), ui_(ui) {}
    ~InputRecording() { Stop(); }

    bool HandleEvent(const SDL_Event& e) {
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F9) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (recorder_)
                    Stop();
                else
                    Start();
            }
            return true;
        }
        // Mouse clicks on the UI, seen before the UI takes them: a press and a release on the
        // same press target is the click the UI makes.
        if (recorder_ && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
            e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            const glm::vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            engine::GameObject* target = PressTarget(ui_.Raycast(p));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                pressed_ = target;
            } else {
                if (target && pressed_ == target) recorder_->RecordClick(target->name());
                pressed_.reset();
            }
        }
        return false;
    }

    // After each frame, with the step the frame was run with.
    void AfterFrame(double dt) {
        if (recorder_) recorder_->RecordFrame(dt);
    }

private:
    void Start() {
        recorder_ = std::make_unique<engine::InputScriptRecorder>(world_);
        pressed_.reset();
        engine::Log::Info("recording input (F9 again to stop and save)");
    }

    void Stop() {
        if (!recorder_) return;
        engine::InputScript script = recorder_->Finish();
        recorder_.reset();
        if (script.length() == 0) {
            engine::Log::Info("recording stopped before any frame ran; nothing saved");
            return;
        }
        const std::filesystem::path dir = RecordingsDir();
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            engine::Log::Errorf("cannot create the recordings folder {}: {}; recording not saved",
                                dir.string(), ec.message());
            return;
        }
        const engine::DateClock::Fields t = engine::DateClock::Local(engine::DateClock::Now());
        const std::string stem = fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", t.year, t.month,
                                             t.day, t.hour, t.minute, t.second);
        // Two recordings within one second never overwrite each other.
        std::filesystem::path file = dir / (stem + ".json");
        for (int n = 2; std::filesystem::exists(file, ec); n++)
            file = dir / fmt::format("{}-{}.json", stem, n);
        std::string error;
        if (!script.Save(file, &error)) {
            engine::Log::Errorf("recording not saved: {}", error);
            return;
        }
        engine::Log::Infof("recording saved to {} ({} frames)", file.string(), script.length());
    }

    // recordings/ in the data directory: the folder the profile is kept in.
    static std::filesystem::path RecordingsDir() {
        const std::filesystem::path& profile = engine::Prefs::Store().path();
        return (profile.empty() ? DefaultDataDir() : profile.parent_path()) / "recordings";
    }

    engine::World& world_;
    engine::UiSystem& ui_;
    std::unique_ptr<engine::InputScriptRecorder> recorder_;
    engine::Ref<engine::GameObject> pressed_;
};

}  // namespace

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
    InputRecording recording(world, ui);
    const int recordingHandler =
        pump.AddHandler([&recording](const SDL_Event& e) { return recording.HandleEvent(e); },
                        engine::EventPump::kPriorityUi - 1);
    const int focusListener = pump.OnFocusChanged([&world](bool focused) {
        if (!focused) world.input().ReleaseAll();  // also lets go of the on-screen controls
    });

    engine::FollowCamera::SetShakeScale(engine::CameraShakeSetting::Get());
    const int shakeListener = engine::CameraShakeSetting::AddListener(
        [](float scale) { engine::FollowCamera::SetShakeScale(scale); });

    // Sound only in a window run: headless runs never open a device. Nor does a run on SDL's
    // dummy or disk driver, which play to nobody: its sounds are never synthesised either.
    const char* audioDriver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const std::string silentDriver = audioDriver ? audioDriver : "";
    std::optional<engine::AudioDeviceScope> audio;
    if (silentDriver == "dummy" || silentDriver == "disk")
        engine::Log::Infof("audio driver '{}' plays to nobody: no sound device opened",
                           silentDriver);
    else
        audio.emplace();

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
        uiInput.Tick(SDL_GetTicks());  // held d-pad and stick repeats
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::clamp((now - last) / freq, 0.0, 0.25);
        last = now;
        world.Frame(dt);
        recording.AfterFrame(dt);
        if (++frames == 1 && options.startedAt)
            engine::Log::Infof("first frame presented {:.1f} ms after start",
                               std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now() - *options.startedAt)
                                   .count());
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
    pump.RemoveHandler(recordingHandler);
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
