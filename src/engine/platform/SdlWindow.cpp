/*
 * Opens and closes the SDL window and keeps a fullscreen flag in step with it. A successful open
 * holds one reference on the SDL subsystems, which the destructor gives back after destroying the
 * window. The hotkey handler captures the window object and the destructor unregisters it, so the
 * pump must outlive the window.
 */
#include "engine/platform/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/platform/EventPump.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    // The destructor skips its subsystem release when window_ is null, so this path has to give
    // the reference back itself.
    if (!w->window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    return w;
}

SdlWindow::~SdlWindow() {
    if (pump_) pump_->RemoveHandler(hotkeyHandler_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(kSubsystems);
    }
}

glm::ivec2 SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warningf("cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
        return;
    }
    // Reached only once SDL accepted the switch; after a failure the flag keeps the old mode, and
    // the next toggle tries again.
    fullscreen_ = on;
}

void SdlWindow::AttachHotkeys(EventPump& pump) {
    // Only the latest id is kept, so an earlier registration must go now; the destructor could no
    // longer find it.
    if (pump_) pump_->RemoveHandler(hotkeyHandler_);
    pump_ = &pump;
    hotkeyHandler_ = pump.AddHandler(
        [this](const SDL_Event& e) {
            // A held key sends repeats, which would flip the mode back and forth; they pass on
            // unconsumed.
            if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
            SDL_Keycode k = e.key.keysym.sym;
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                ToggleFullscreen();
                return true;
            }
            return false;
        },
        EventPump::kPriorityUi - 100);
}

}  // namespace engine
