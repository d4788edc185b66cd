#pragma once
// The real-time frame loop in a desktop window.
//
// Opens the window (SdlWindow), draws the world through an SdlBackend (vsync) and a
// RenderSystem, and runs world.Frame(real seconds since the last frame) until the window is
// closed (or maxFrames frames, when given). Every frame first pumps SDL's events through
// EventPump::Main() (which is bound to the world, so focus loss pauses it). The frame time is
// capped at 0.25 s (a stall, a debugger stop) so the game never leaps; without working vsync
// the loop sleeps to about 60 frames per second; while the window is minimised or in the
// background it sleeps ~16 ms a frame instead of drawing flat out.
//
// The log says which renderer draws, and when the first frame was presented (see startedAt).
//
// Returns 0 on a normal close, 1 when the window cannot be opened (with the reason on err).
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class World;
}

namespace app {

struct WindowLoopOptions {
    std::string title = "Frostfire";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::int64_t maxFrames = -1;  // < 0: until closed
    // When the program started: the first presented frame is logged as so many ms after it.
    std::optional<std::chrono::steady_clock::time_point> startedAt;
};

int RunWindowed(engine::World& world, const WindowLoopOptions& options, std::ostream& err);

}  // namespace app
