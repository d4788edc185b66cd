/*
 * Runs the program from its arguments to its exit code. Main checks the options, the command name
 * and --now before it creates the data directory, so a mistyped command leaves no files behind. It
 * then opens the log, seeds the random numbers and binds the preference store and analytics
 * globally before handing over to a tool command or to RunGame. RunGame builds a world with its
 * desktop services, loads the first scene and tries a window; without one it steps the same world
 * on a null renderer.
 */
#include "app/Application.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/DesktopServices.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/ProfileCommand.h"
#include "app/ReplayCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/ValidateCommand.h"
#include "app/WindowLoop.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Reachability.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/DateClock.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneIndex.h"
#include "game/home/StartUpScene.h"
#include "game/level/GamePrefabs.h"

namespace app {
namespace {

constexpr std::int64_t kDemoFrames = 600;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

// The start-up scene, or the one --scene names (by name, else by build index).
bool LoadFirstScene(engine::World& world, const Options& options) {
    if (!options.scene) return world.LoadSceneNow(game::kStartUpScene);
    const std::string& s = *options.scene;
    // A name wins over a number: text that is the name of a scene never reaches the index lookup
    // below.
    if (world.scenes().Find(s)) {
        game::BuildPersistentObjects(world);
        return world.LoadSceneNow(s);
    }
    int index = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
    // The whole text has to be a number: "3" leaves end at the end of the string, while "3x"
    // parses as 3 but stops at the x and is refused. Empty or overflowing text sets ec.
    if (ec == std::errc() && end == s.data() + s.size() && world.scenes().Find(index)) {
        game::BuildPersistentObjects(world);
        return world.LoadSceneNow(index);
    }
    std::cerr << "frostfire: --scene: there is no scene named or numbered '" << s << "'\n";
    return false;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

int RunGame(const Options& options, const std::filesystem::path& dataDir,
            std::chrono::steady_clock::time_point started) {
    // Declared first and so destroyed last: the services, the listener guard and the headless
    // systems below all refer to the world.
    engine::World world;
    const bool windowed = !options.headless && HasDisplay();
    std::string error;
    auto services = DesktopServices::Create(world, options, windowed, dataDir, &error);
    if (!services) {
        std::cerr << "frostfire: " << error << "\n";
        return 2;
    }
    RegisterGameScenes(world.scenes());
    // Every scene the run enters is in the log (tools that drive a window follow it there).
    const int loadLog = world.AddSceneLoadedListener([&world](int index) {
        const engine::SceneInfo* info = world.scenes().Find(index);
        engine::Log::Infof("scene {} \"{}\" loaded", index, info ? info->name : std::string());
    });
    // Removes the listener on every way out of RunGame. It is declared after the services, so it
    // runs before they are destroyed, with the world still alive.
    struct ListenerEnd {
        engine::World& world;
        int id;
        ~ListenerEnd() { world.RemoveSceneLoadedListener(id); }
    } loadLogEnd{world, loadLog};
    if (!LoadFirstScene(world, options)) return 2;
    if (!options.headless) {
        if (windowed) {
            WindowLoopOptions window;
            window.maxFrames = options.frames.value_or(-1);
            window.startedAt = started;
            // Any result but 0 falls through to the headless loop, which goes on with this world
            // and the scene already loaded in it.
            if (RunWindowed(world, window, std::cerr) == 0) return 0;
            std::cout << "frostfire: no window could be opened; running the headless demo\n";
        } else {
            std::cout << "frostfire: no display found; running the headless demo\n";
        }
    }
    // Headless: no SDL video or audio at all; renderers and the UI still run their logic.
    engine::NullBackend backend;
    engine::RenderSystem renderer(world, backend);
    engine::UiSystem ui(world);
    engine::HeadlessRunner runner(world);
    // A headless run is repeatable: a remote configuration fetch hands its outcome over on the
    // frame after it began, however long the worker takes.
    const std::int64_t frames = options.frames.value_or(kDemoFrames);
    // One frame per Step lets the wait run ahead of each frame. Without --frames this makes 600
    // passes; a count of 0 makes none and goes straight to the summary.
    for (std::int64_t i = 0; i < frames; i++) {
        services->WaitForRemoteConfig();
        runner.Step(1);
        if (i == 0)
            engine::Log::Infof("first frame run {:.1f} ms after start", MillisecondsSince(started));
    }
    std::cout << "frostfire: ran " << runner.framesRun() << " frames; scene "
              << world.activeSceneIndex() << " (" << world.activeSceneName() << ")\n";
    return 0;
}

}  // namespace

int Main(const std::vector<std::string>& argv) {
    // Taken before the options are parsed, so the time logged for the first frame includes all of
    // the setup.
    const auto started = std::chrono::steady_clock::now();
    Options options;
    if (auto error = ParseOptions(argv, options)) {
        std::cerr << "frostfire: " << *error << "\n\n" << UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!options.command.empty() && options.command != "profile" &&
        options.command != "screenshot" && options.command != "validate" &&
        options.command != "replay") {
        std::cerr << "frostfire: unknown command '" << options.command << "'\n\n" << UsageText();
        return 2;
    }

    // Parsed here so that a bad time ends the run early; it takes effect at DateClock::Fix, once
    // the log is open.
    std::optional<engine::DateClock::TimePoint> now;
    if (options.now) {
        std::string error;
        now = engine::DateClock::ParseIso(*options.now, &error);
        if (!now) {
            std::cerr << "frostfire: --now: " << error << "\n";
            return 2;
        }
    }

    std::filesystem::path dataDir = options.dataDir.value_or(DefaultDataDir());
    std::error_code ec;
    // A directory that is already there is no error; a path that cannot be made is reported
    // through ec instead of an exception.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "frostfire: cannot create the data directory " << dataDir << ": "
                  << ec.message() << "\n";
        return 1;
    }
    engine::Log::OpenFile(dataDir / "frostfire.log");
    engine::Content::UseDefaultRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    // Runs without a window are repeatable: they keep the fixed default seed unless told.
    if (options.seed)
        engine::Random::Seed(*options.seed);
    else if (!options.command.empty() || options.headless)
        engine::Random::Seed(engine::Random::kDefaultSeed);
    else
        engine::Log::Infof("random seed {}", engine::Random::SeedFromEntropy());
    if (now) engine::DateClock::Fix(*now);
    if (options.offline) engine::Reachability::SetReachable(false);

    // The store and the analytics below are owned by this function while raw pointers to them
    // become global, so they have to outlive the command or game run.
    auto store = engine::PrefStore::Open(dataDir / "profile.db");
    engine::Prefs::Use(store.get());
    engine::JsonLinesAnalytics analytics(dataDir / "analytics.jsonl");
    engine::Analytics::Use(&analytics);

    int code = 0;
    if (options.command == "profile") {
        code = RunProfileCommand(*store, options.args, std::cout, std::cerr);
    } else if (options.command == "screenshot") {
        std::vector<std::string> args = options.args;
        if (options.frames) {
            args.push_back("--frames");
            args.push_back(std::to_string(*options.frames));
        }
        code = RunScreenshotCommand(args, std::cout, std::cerr,
                                    ReplayCommand::GameSetup(options, dataDir));
    } else if (options.command == "replay") {
        // --scene before the command and --frames anywhere are global options: hand them on.
        std::vector<std::string> args = options.args;
        if (options.scene) args.insert(args.end(), {"--scene", *options.scene});
        if (options.frames) args.insert(args.end(), {"--frames", std::to_string(*options.frames)});
        code = ReplayCommand::Run(args, std::cout, std::cerr,
                                  ReplayCommand::GameSetup(options, dataDir));
    } else if (options.command == "validate") {
        engine::PrefabRegistry prefabs;
        game::RegisterGamePrefabs(prefabs);
        code = RunValidateCommand(prefabs, options.args, std::cout, std::cerr);
    } else {
        code = RunGame(options, dataDir, started);
    }

    // By now the game's world and services are gone. The global pointers are cleared before
    // analytics and store are destroyed at the return, so neither is left dangling.
    engine::Analytics::Use(nullptr);
    engine::Prefs::Use(nullptr);
    engine::Log::CloseFile();
    return code;
}

}  // namespace app
