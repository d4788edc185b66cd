#include "app/Application.h"

#include <cstdlib>
#include <iostream>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/ProfileCommand.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"

namespace app {
namespace {

constexpr std::int64_t kDemoFrames = 600;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunGame(const Options& options) {
    engine::World world;
    RegisterGameScenes(world.scenes());
    world.LoadSceneNow(kStartUpScene);
    std::int64_t frames = options.frames.value_or(kDemoFrames);
    if (!options.headless) {
        if (HasDisplay())
            std::cout << "frostfire: this build has no window yet; running headless\n";
        else
            std::cout << "frostfire: no display found; running the headless demo\n";
    }
    engine::HeadlessRunner runner(world);
    runner.Step(frames);
    std::cout << "frostfire: ran " << runner.framesRun() << " frames; scene "
              << world.activeSceneIndex() << " (" << world.activeSceneName() << ")\n";
    return 0;
}

}  // namespace

int Main(const std::vector<std::string>& argv) {
    Options options;
    if (auto error = ParseOptions(argv, options)) {
        std::cerr << "frostfire: " << *error << "\n\n" << UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!options.command.empty() && options.command != "profile") {
        std::cerr << "frostfire: unknown command '" << options.command << "'\n\n" << UsageText();
        return 2;
    }

    std::filesystem::path dataDir = options.dataDir.value_or(DefaultDataDir());
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "frostfire: cannot create the data directory " << dataDir << ": "
                  << ec.message() << "\n";
        return 1;
    }
    engine::Log::OpenFile(dataDir / "frostfire.log");
    auto store = engine::PrefStore::Open(dataDir / "profile.db");
    engine::Prefs::Use(store.get());

    int code = 0;
    if (options.command == "profile")
        code = RunProfileCommand(*store, options.args, std::cout, std::cerr);
    else
        code = RunGame(options);

    engine::Prefs::Use(nullptr);
    engine::Log::CloseFile();
    return code;
}

}  // namespace app
