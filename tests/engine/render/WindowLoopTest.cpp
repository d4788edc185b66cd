// The windowed frame loop, run on SDL's offscreen video driver: it opens its window, runs
// frames with real frame times, draws through the render system and lets SDL go at the end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "app/WindowLoop.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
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

// A window run on SDL's dummy audio driver plays its sounds to nobody: no device opens and the
// music it starts is never synthesised (a real driver would synthesise it on its first play).
TEST(WindowLoop, ADummyAudioDriverOpensNoDeviceAndSynthesisesNothing) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    engine::World world;
    world.CreateObject("cam").AddComponent<engine::Camera>();
    engine::SoundRecipe tune{"tune", {engine::SoundNote{}}};
    auto clip = engine::AudioClip::FromRecipe(tune, 8000);
    world.CreateObject("music").AddComponent<engine::AudioSource>(clip, true);
    const auto before = engine::AudioSynth::synthesisCount();
    app::WindowLoopOptions options;
    options.width = 160;
    options.height = 90;
    options.vsync = false;
    options.maxFrames = 3;
    std::ostringstream err;
    ASSERT_EQ(app::RunWindowed(world, options, err), 0) << err.str();
    EXPECT_FALSE(engine::AudioMixer::Voices().empty());  // it plays, as far as the game knows
    EXPECT_FALSE(clip->synthesised());
    EXPECT_EQ(engine::AudioSynth::synthesisCount(), before);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    engine::AudioMixer::Reset();
}

}  // namespace
