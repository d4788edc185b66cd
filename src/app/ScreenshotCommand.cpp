/*
 * Turns a command line into one picture of a scene: it parses the arguments, creates an offscreen
 * backend, a world and the systems that draw it, loads the scene, runs its frames and writes the
 * PNG. The overload that takes only a scene registrar wraps it in a Setup and hands over to the
 * other one, which does the work. A malformed command line returns 2 before anything is created;
 * later failures, from an unreadable script to an unsaved picture, return 1. Scenes must be
 * registered before the lookup, and a requested view is framed only after the last frame, when the
 * game can no longer move the camera.
 */
#include "app/ScreenshotCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/DesktopServices.h"
#include "app/GameScenes.h"
#include "app/ReplayCommand.h"
#include "engine/content/Content.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneIndex.h"

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: frostfire screenshot --scene NAME_OR_INDEX [--input SCRIPT] [--frames K] [--size WxH] "
    "[--view X,Y,W,H] --out FILE.png\n";

// The whole string must be one decimal integer: from_chars stops at the first character it cannot
// use, so "12a" ends short and is refused. An empty string, a leading plus or space, and a value
// too large for long long give nullopt too.
std::optional<long long> ParseInt(const std::string& s) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// A region of the world to frame: its top-left corner (x, y) and its size, in world units.
struct View {
    float x, y, w, h;
};

// "X,Y,W,H" with four finite numbers and a size above zero.
std::optional<View> ParseView(const std::string& s) {
    float v[4];
    const char* p = s.data();
    const char* end = s.data() + s.size();
    // Each number is read from where the last one ended. In "0,10,16,9" the first three must be
    // followed by a comma, which is stepped over; after the fourth, p must stand at the end, so a
    // fifth value or trailing text is refused below.
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = std::from_chars(p, end, v[i]);
        // from_chars accepts "inf" and "nan" for floats, hence the separate finite test.
        if (ec != std::errc() || !std::isfinite(v[i])) return std::nullopt;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    if (p != end || v[2] <= 0.0f || v[3] <= 0.0f) return std::nullopt;
    return View{v[0], v[1], v[2], v[3]};
}

// Points the main camera at the view, seeing all of it (the picture's aspect may show more on
// two sides), with its following stopped, and hides the screen's UI; false with no camera.
bool FrameView(engine::World& world, const View& view, glm::vec2 pixels) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::GameObject& object = camera->gameObject();
    if (auto* follow = object.GetComponent<engine::FollowCamera>()) follow->SetEnabled(false);
    // A shake still under way would shift the picture off the requested region.
    camera->shakeOffset = {0.0f, 0.0f};
    // World y grows upward, so the centre lies half a height below the top edge: the view 2,10,8,4
    // has its centre at (6, 8).
    object.transform().SetPosition({view.x + view.w / 2.0f, view.y - view.h / 2.0f});
    const float aspect = pixels.x / pixels.y;
    // size is half the visible height, and the larger need wins. The view 2,10,8,4 at 1280x720
    // needs 2 for its height and 4 / 1.78 = 2.25 for its width, so 2.25 is used and the picture
    // shows 4.5 units vertically instead of 4.
    camera->size = std::max(view.h / 2.0f, view.w / 2.0f / aspect);
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>())
        canvas->gameObject().SetActive(false);
    return true;
}

}  // namespace

int RunScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         const std::function<void(engine::SceneTable&)>& registerScenes) {
    ReplayCommand::Setup setup;
    // The other Setup fields keep their defaults, so this route prepares no persistent objects and
    // starts no desktop services.
    setup.registerScenes = registerScenes;
    return RunScreenshotCommand(args, out, err, setup);
}

int RunScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         const ReplayCommand::Setup& setup) {
    std::string scene, file, input;
    std::optional<long long> framesAsked;
    std::optional<View> view;
    int width = 1280, height = 720;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves i onto it, so the loop's own ++i goes on to
        // the next option. On nullopt the message is already printed and the caller only has to
        // return 2.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                err << "frostfire screenshot: " << a << " needs " << what << "\n" << kUsage;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--scene") {
            auto v = value("a scene name or build index");
            if (!v) return 2;
            scene = *v;
        } else if (a == "--out") {
            auto v = value("a file name");
            if (!v) return 2;
            file = *v;
        } else if (a == "--input") {
            auto v = value("an input script");
            if (!v) return 2;
            input = *v;
        } else if (a == "--frames") {
            auto v = value("a number of frames");
            if (!v) return 2;
            auto n = ParseInt(*v);
            if (!n || *n < 0 || *n > 1000000) {
                err << "frostfire screenshot: --frames '" << *v
                    << "' is not a number of frames (0 to 1000000)\n";
                return 2;
            }
            framesAsked = *n;
        } else if (a == "--size") {
            auto v = value("WxH");
            if (!v) return 2;
            // "640x480" splits at the first x into "640" and "480". With "1x2x3" the second half
            // is "2x3", which ParseInt refuses, as it does an empty half.
            auto x = v->find('x');
            auto w = x == std::string::npos ? std::nullopt : ParseInt(v->substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ParseInt(v->substr(x + 1));
            if (!w || !h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192) {
                err << "frostfire screenshot: --size '" << *v
                    << "' is not WxH with sides of 1 to 8192 pixels\n";
                return 2;
            }
            width = static_cast<int>(*w);
            height = static_cast<int>(*h);
        } else if (a == "--view") {
            auto v = value("X,Y,W,H");
            if (!v) return 2;
            view = ParseView(*v);
            if (!view) {
                err << "frostfire screenshot: --view '" << *v
                    << "' is not X,Y,W,H: the top-left corner and the size of a region in world "
                       "units, with a width and height above 0\n";
                return 2;
            }
        } else {
            err << "frostfire screenshot: unknown argument '" << a << "'\n" << kUsage;
            return 2;
        }
    }
    // An option given an empty word counts as missing. When both are absent, only --scene is
    // named.
    if (scene.empty() || file.empty()) {
        err << "frostfire screenshot: " << (scene.empty() ? "--scene" : "--out") << " is required\n"
            << kUsage;
        return 2;
    }

    std::optional<engine::InputScript> script;
    if (!input.empty()) {
        std::vector<std::string> errors;
        script = LoadInputScript(input, errors);
        if (!script) {
            for (const std::string& e : errors)
                err << "frostfire screenshot: " << e << "\n";
            return 1;
        }
    }
    // Without a script 30 frames; with one, the script's own length.
    const long long frames = framesAsked.value_or(script ? script->length() : 30);

    // Never a window, never a sound device, pixels from the software renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL reads these variables when it picks its drivers, so they must be set before the backend
    // is created. The last argument, 1, overrides values already in the environment.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

#ifdef FROSTFIRE_SOURCE_CONTENT_DIR
    // A content root that is already set is kept; the source folder is only a fallback.
    if (engine::Content::root().empty())
        engine::Content::UseDefaultRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
#endif
    std::string error;
    auto backend = engine::SdlBackend::CreateOffscreen(width, height, &error);
    if (!backend) {
        err << "frostfire screenshot: " << error << "\n";
        return 1;
    }
    // Locals are destroyed in reverse order, so the backend created above outlives the world and
    // the renderer built on it.
    engine::World world;
    if (setup.registerScenes) setup.registerScenes(world.scenes());
    // Declared after the world so that they go first; the services before the systems.
    std::unique_ptr<DesktopServices> services;
    if (setup.services) {
        services = DesktopServices::Create(world, *setup.services, false, setup.dataDir, &error);
        if (!services) {
            err << "frostfire screenshot: " << error << "\n";
            return 1;
        }
    }
    engine::RenderSystem renderer(world, *backend);
    engine::UiSystem ui(world);
    ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    const engine::SceneInfo* info = nullptr;
    // A whole number is looked up as a build index and anything else as a name, so a scene whose
    // name is only digits cannot be chosen by that name.
    if (auto index = ParseInt(scene)) {
        info = world.scenes().Find(static_cast<int>(*index));
        if (!info) {
            err << "frostfire screenshot: no scene with build index " << scene << "\n";
            return 1;
        }
    } else {
        info = world.scenes().Find(scene);
        if (!info) {
            err << "frostfire screenshot: no scene named '" << scene << "'\n";
            return 1;
        }
    }
    // prepare may be empty, and calling an empty std::function would throw, hence the second test.
    if (info->buildIndex != setup.startUpScene && setup.prepare) setup.prepare(world);
    const bool loaded = world.LoadSceneNow(info->buildIndex);
    if (!loaded) {
        err << "frostfire screenshot: scene '" << scene << "' did not load\n";
        return 1;
    }
    std::optional<engine::InputScriptPlayer> player;
    // The script's contents move into the player, so they must not be read from `script` after
    // this.
    if (script) player.emplace(world, std::move(*script), &ui);
    for (long long f = 0; f < frames; ++f) {
        if (services) services->WaitForRemoteConfig();
        // Without a script, or once Step returns false, a plain frame of 1/60 s runs instead. That
        // is how --frames can ask for more frames than the script has.
        if (!player || !player->Step()) world.Frame(1.0 / 60.0);
    }
    // Script errors are reported but do not end the run: the picture is still saved and the exit
    // code does not change because of them.
    if (player)
        for (const std::string& e : player->errors())
            err << "frostfire screenshot: " << e << "\n";
    if (view) {
        if (!FrameView(world, *view, {static_cast<float>(width), static_cast<float>(height)})) {
            err << "frostfire screenshot: --view: scene '" << world.activeSceneName()
                << "' has no camera to frame the region with\n";
            return 1;
        }
        // The frames were drawn with the game's own camera, so the scene is drawn again now that
        // the view is set.
        renderer.Render();
    } else if (frames == 0) {
        // With no frame run, nothing has been drawn yet. Otherwise the picture is what the last
        // frame left in the backend.
        renderer.Render();
    }
    if (!backend->SavePng(file, &error)) {
        err << "frostfire screenshot: " << error << "\n";
        return 1;
    }
    // Names the scene active at the end, which differs from the requested one if the game loaded
    // another during the frames.
    out << "frostfire screenshot: wrote " << file << " (" << width << "x" << height << ", scene "
        << world.activeSceneIndex() << " '" << world.activeSceneName() << "', " << frames
        << " frames)\n";
    return 0;
}

}  // namespace app
