#pragma once
// `frostfire validate [DIR | FILE]`: checks every content file under DIR (default: the content
// folder), or the one FILE, without starting the game. `frostfire validate --prefab-table`
// prints the prefabs as the Markdown table of docs/levels.md (PrefabRegistry::MarkdownTable),
// with a picture of each (PrefabPicture: docs/prefabs/<Type>.png, drawn by
// tools/prefab_pictures.py).
//
//   *.tmj            read as a level map and checked against the game's prefabs (types,
//                    property types, required properties, references, shapes, limits): the
//                    loader's own check, so a map that passes loads; a property naming a
//                    sprite must name one of DIR's sprites.json (when there is one)
//   sprites.json     read as the sprite definitions (every sprite must load, and there must be
//                    at least one); a folder with a levels/ folder must have one
//   other *.json     must be valid JSON (remote_defaults.json: a JSON object)
//   levels/progress.json  read by the game's reader of the level table; then checked against
//                    the folder's level maps and sprites (game::CheckLevelProgressAgainstMaps:
//                    an entry for every map, with its scene, Rescue exactly where a map has a
//                    cage and where the game ends a level with one, icons that are sprites)
//   *.xml            must be well-formed XML, when this build has an XML reader (otherwise
//                    the file is listed as not checked); Language.xml is then read by the
//                    game's own reader of the language table (CustomLocalization), whose every
//                    error line is a problem
//
// Hidden files and folders (names starting with '.') are skipped. Every problem is one line on
// `out` ("path: message", paths relative to DIR, or FILE as given); warnings are lines starting
// "warning: ". The last line sums up. Exit code: 0 no problem, 1 problems found, 2 usage error
// (an argument that is neither a folder nor a content file, too many arguments).
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class PrefabRegistry;
}

namespace app {

// A prefab type's picture, relative to the docs folder: "prefabs/<Type>.png".
std::string PrefabPicture(const std::string& type);

// `args` are the words after "validate".
int RunValidateCommand(const engine::PrefabRegistry& prefabs, const std::vector<std::string>& args,
                       std::ostream& out, std::ostream& err);

}  // namespace app
