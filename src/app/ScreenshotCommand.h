#pragma once
// frostfire screenshot --scene NAME_OR_INDEX [--input SCRIPT] [--frames K] [--size WxH]
//                      --out FILE.png
//
// Builds the scene from the game's scene table in a world of its own, runs K frames (default
// 30, or the input script's length) at 1/60 s, playing the input script on them when one is
// given (its clicks, axes and buttons; docs/replays.md), draws it offscreen (SDL's "offscreen" video driver and software renderer,
// never a window, audio driver "dummy") at WxH (default 1280x720) and saves the PNG.
// Returns 0 on success, 2 for bad arguments, 1 when the scene or the file fails.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ReplayCommand.h"

namespace engine {
class SceneTable;
}

namespace app {

// Same, with the scenes registered by registerScenes instead of the game's table.
int RunScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         const std::function<void(engine::SceneTable&)>& registerScenes);
// With the game's set-up (ReplayCommand::GameSetup): the persistent objects are made first when
// the scene is not the start-up scene, and the run has the desktop services of its options.
int RunScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         const ReplayCommand::Setup& setup);

}  // namespace app
