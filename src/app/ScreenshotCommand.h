#pragma once
// frostfire screenshot --scene NAME_OR_INDEX [--frames K] [--size WxH] --out FILE.png
//
// Builds the scene from the game's scene table in a world of its own, runs K frames (default
// 30) at 1/60 s, draws it offscreen (SDL's "offscreen" video driver and software renderer,
// never a window, audio driver "dummy") at WxH (default 1280x720) and saves the PNG.
// Returns 0 on success, 2 for bad arguments, 1 when the scene or the file fails.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class SceneTable;
}

namespace app {

int RunScreenshotCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);
// Same, with the scenes registered by registerScenes instead of the game's table.
int RunScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         const std::function<void(engine::SceneTable&)>& registerScenes);

}  // namespace app
