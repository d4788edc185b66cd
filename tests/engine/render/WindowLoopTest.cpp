// The windowed frame loop, run on SDL's offscreen video driver: it opens its window, runs
// frames with real frame times, draws through the render system and lets SDL go at the end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "app/WindowLoop.h"
#include "engine/platform/EventPump.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

class FrameCounter : public engine::Component {
public:
    int updates = 0;
    double seen = 0;

protected:
    void Update() override {
        ++updates;
        seen += world().time().unscaledDeltaTime;
    }
};

TEST(WindowLoop, RunsFramesInAWindowAndStopsOnQuit) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // No GL driver in tests: the software renderer, and a plain window framebuffer under it.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    engine::World world;
    world.CreateObject("cam").AddComponent<engine::Camera>();
    auto& counter = world.CreateObject("counter").AddComponent<FrameCounter>();
    app::WindowLoopOptions options;
    options.width = 320;
    options.height = 180;
    options.vsync = false;
    options.maxFrames = 5;
    std::ostringstream err;
    ASSERT_EQ(app::RunWindowed(world, options, err), 0) << err.str();
    EXPECT_EQ(counter.updates, 5);
    EXPECT_GT(counter.seen, 0.0);  // real frame times
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(engine::EventPump::Main().boundWorld(), nullptr);

    // A quit event ends the loop before its frame.
    options.maxFrames = -1;
    // Post the quit once the loop's window (and SDL's event queue) exists: from a frame.
    struct Quitter : engine::Component {
        void Update() override {
            SDL_Event q{};
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
        }
    };
    world.CreateObject("quitter").AddComponent<Quitter>();
    counter.updates = 0;
    ASSERT_EQ(app::RunWindowed(world, options, err), 0) << err.str();
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
