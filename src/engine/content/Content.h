#pragma once
// Resources by name, read from the content folder (levels, skeletons, sprites, the language
// table, remote defaults).
//
// A resource name is the file's path relative to the content folder without its extension,
// with '/' between folders: "Language", "sprites", "levels/level_001". A bare file stem
// ("level_001") also works while it is unique in the whole folder; an ambiguous name is an
// error line listing the candidates. Names and relative paths stay inside the content folder:
// '..' and absolute paths are refused with an error line. Hidden files and folders (a name
// starting with '.') are not resources.
//
// The content folder: SetRoot(path), or on first use the default one, looked for in order:
//   1. the environment variable FROSTFIRE_CONTENT_DIR
//   2. <folder of the executable>/content
//   3. <folder of the executable>/../share/frostfire/content
//   4. the fallback given to UseDefaultRoot (the program passes its source tree's content)
// The index of names is built on first use and rebuilt by Refresh() (and SetRoot).
//
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Content {
public:
    // Uses this folder; false (with an error line, the root unchanged) when it is not one.
    static bool SetRoot(const std::filesystem::path& root);
    // Looks for the default folder (see above) and uses it; false with an error line when
    // there is none.
    static bool UseDefaultRoot(const std::filesystem::path& fallback = {});
    // The default folder that UseDefaultRoot would take.
    static std::optional<std::filesystem::path> FindDefaultRoot(
        const std::filesystem::path& fallback = {});
    // The folder in use (the default one is looked for on first use); empty when none.
    static const std::filesystem::path& root();

    // root()/relative, for a relative path that stays inside; whether the file exists is not
    // checked. nullopt (with an error line) for a refused path or no content folder.
    static std::optional<std::filesystem::path> Path(std::string_view relative);
    // The file of a resource name, or of a relative path with its extension. With extension
    // (".tmj" or "tmj") only files of that kind count. nullopt with an error line naming the
    // resource when it is missing, ambiguous or refused.
    static std::optional<std::filesystem::path> Find(std::string_view name,
                                                     std::string_view extension = {});
    // The text of a resource (by name or relative path). nullopt with an error line naming the
    // file when it is missing or cannot be read.
    static std::optional<std::string> ReadText(std::string_view relativeOrName,
                                               std::string_view extension = {});
    // Relative paths ('/' separated, sorted) of every resource file under folder ("" = all),
    // optionally only of one extension.
    static std::vector<std::string> Files(std::string_view folder = {},
                                          std::string_view extension = {});

    // Forgets the index; the next lookup scans the folder again.
    static void Refresh();
    // Forgets the folder too: the next use looks for the default one again.
    static void ClearRoot();

    // The folder of the running program (empty when the system cannot tell).
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
