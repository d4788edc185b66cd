#pragma once
// frostfire replay (--level N|FILE | --scene NAME_OR_INDEX) --input SCRIPT [--frames N] [--json]
//
// Plays an input script (docs/replays.md) headless: no window, no sound device, a NullBackend
// under the render system and the UI. The run starts at the given scene of the scene table
// (--scene: a name, else a build index; --level N: the scene of level N), or at a level map
// file loaded with game::LoadLevel (--level FILE, anything that is not a whole number), and follows
// every scene load the game makes, so a script may start at the start-up scene and go on from
// there. It runs the script's length, or --frames N frames (frames past the script's end run with
// nothing held, at the script's frameTime), then prints a summary: what was played, the final
// scene, the scenes loaded, the clicks made, deaths and final positions of both characters,
// coins and hearts, analytics records written and the profile's values. --json prints it as one
// JSON object (the fields are listed in docs/replays.md).
//
// The run reads and writes the bound profile (engine::Prefs) and reports to the bound analytics
// sink, counting what passes through it.
//
// Exit codes: 0 played; 1 the script is unreadable or refused (each of the parser's messages on
// err; a folder or a file that cannot be opened is named with the reason), the scene did not
// load, or a scripted click could not be made (the summary is still printed), the level map is
// a folder, cannot be opened or has problems (each on err); 2 a bad command line (unknown
// argument, no or both selectors, an unknown scene or level number).
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {
class SceneTable;
class World;
}  // namespace engine

namespace app {

struct Options;

// "" when `file` can be opened for reading; else one line naming it and the reason:
// "<file>: is a folder, not <what>" or "<file>: cannot be read (<reason>)".
std::string FileProblem(const std::filesystem::path& file, std::string_view what);

// The input script in `file`, as engine::InputScript::Load reads it; a folder or a file that
// cannot be opened is refused first with FileProblem's line.
std::optional<engine::InputScript> LoadInputScript(const std::filesystem::path& file,
                                                   std::vector<std::string>& errors);

class ReplayCommand {
public:
    // Where the run's scenes and services come from.
    struct Setup {
        // Fills the world's scene table.
        std::function<void(engine::SceneTable&)> registerScenes;
        // The build index of the scene that sets the game up itself.
        int startUpScene = 0;
        // Run before the first scene loads when that is not the start-up scene (the game
        // builds the objects that live across loads there). May be empty.
        std::function<void(engine::World&)> prepare;
        // When set, the desktop services of a headless run are built from these options for
        // the run (remote configuration, ads, ...), with their files in dataDir.
        const Options* services = nullptr;
        std::filesystem::path dataDir;
    };

    // The game's scene table, its persistent objects and the desktop services of `options`.
    static Setup GameSetup(const Options& options, const std::filesystem::path& dataDir);

    // `args`: the words after "replay". Summary to out, messages to err.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const Setup& setup);
};

}  // namespace app
