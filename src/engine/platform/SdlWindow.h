#pragma once
// The game's desktop window. Open() starts SDL's video, events and game controller
// subsystems (refcounted: closing the window stops them again) and opens a resizable window.
// Fullscreen is the desktop-sized kind; AttachHotkeys registers F11 and Alt+Enter on a pump,
// ahead of the UI, to toggle it.
#include <SDL.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class EventPump;

class SdlWindow {
public:
    struct Options {
        std::string title = "Frostfire";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
    };

    // nullptr with *error set when SDL cannot open a window (no display, no driver).
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    glm::ivec2 size() const;

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    // F11 and Alt+Enter toggle fullscreen (the key events are consumed). Removed when the
    // window closes.
    void AttachHotkeys(EventPump& pump);

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    bool fullscreen_ = false;
    EventPump* pump_ = nullptr;
    int hotkeyHandler_ = 0;
};

}  // namespace engine
