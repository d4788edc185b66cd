/*
 * Checks content files on disk, prints the problems and warnings it finds, and ends with a
 * summary. RunValidateCommand collects the files, either one or a whole folder, and hands each to
 * the Validator method for its extension; these lean on the engine's and the game's own readers.
 * The Validator carries state from file to file: the sprite table has to be loaded before the maps
 * that are checked against it, and the level table is compared with the maps only once every file
 * is read. Sprite definitions sit in engine::SpriteLibrary, outside the Validator, so it resets
 * them when it is destroyed.
 */
#include "app/ValidateCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/TiledMap.h"
#include "engine/render/SpriteLibrary.h"
#include "game/localisation/CustomLocalization.h"
#include "game/progression/LevelProgressData.h"

#if defined(FROSTFIRE_HAVE_PUGIXML)
#include <pugixml.hpp>
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

// Exit codes. Warnings alone still give 0; 2 stands for a bad command line or a folder that cannot
// be listed.
constexpr int kOk = 0;
constexpr int kProblems = 1;
constexpr int kUsageError = 2;

// Tests each part of the path, so "a/.cache/x.json" is hidden because of its folder. It expects a
// path relative to the checked folder; otherwise a dot folder above that one would hide
// everything.
bool Hidden(const fs::path& relative) {
    for (const fs::path& part : relative)
        if (!part.empty() && part.string()[0] == '.' && part != "." && part != "..") return true;
    return false;
}

// An empty file gives an empty string, not nullopt: inserting nothing sets the failure flag on the
// string stream, not on `in`.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// The library's messages start with a tag such as "[json.exception.parse_error.101] "; the text
// after the first "] " is kept. A message without that mark is returned whole.
std::string JsonError(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    return what;
}

// A reader's error line, led by the file's name.
std::string InFile(const std::string& name, const std::string& line) {
    return line.rfind(name, 0) == 0 ? line : fmt::format("{}: {}", name, line);
}

struct Tally {
    int maps = 0;
    int json = 0;
    int xml = 0;
    // XML files met by a build without the XML reader. They are not problems and do not affect the
    // exit code.
    int unchecked = 0;
    std::size_t problems = 0;
    std::size_t warnings = 0;
};

class Validator {
public:
    Validator(const engine::PrefabRegistry& prefabs, std::ostream& out)
        : prefabs_(prefabs), out_(out) {}
    // The check replaced the loaded sprite definitions: the game reads them again on next use.
    ~Validator() { engine::SpriteLibrary::Reset(); }
    // A copy's destructor would reset the sprite library while the other Validator still needed
    // it.
    Validator(const Validator&) = delete;
    Validator& operator=(const Validator&) = delete;

    void Problem(const std::string& line) {
        out_ << line << '\n';
        ++tally.problems;
    }
    void Warn(const std::string& line) {
        out_ << "warning: " << line << '\n';
        ++tally.warnings;
    }

    // Loads one map and checks it against the prefabs and, when a table is loaded, the sprites. If
    // the map does not load, only the reader's own report is printed.
    void Map(const fs::path& file, const std::string& name) {
        ++tally.maps;
        engine::MapReport report;
        auto map = engine::TiledMap::Load(file, report, name);
        if (map) {
            engine::PrefabRegistry::SpriteCheck spriteExists;
            // Without a loaded sprite table, as when a single file is checked, spriteExists stays
            // empty and is passed on that way.
            if (spritesLoaded_)
                spriteExists = [](std::string_view sprite) {
                    return engine::SpriteLibrary::Find(sprite) != nullptr;
                };
            prefabs_.Validate(*map, report, spriteExists);
            // The name must match in full and is relative to the checked folder:
            // "levels/level_007.tmj" is recorded under 7, while "level_007.tmj", as named when the
            // levels folder itself is checked, is not recorded. The regex is static, so it is
            // built once.
            static const std::regex levelMap(R"(levels/level_(\d{3})\.tmj)");
            std::smatch m;
            if (std::regex_match(name, m, levelMap))
                levelMaps_[std::stoi(m[1].str())] =
                    std::any_of(map->objects.begin(), map->objects.end(),
                                [](const engine::TiledObject& o) { return o.type == "Cage"; });
        }
        for (const std::string& w : report.warnings())
            Warn(w);
        for (const std::string& e : report.ErrorLines())
            out_ << e << '\n';
        tally.problems += report.errorCount();  // also those past the list's cap
    }

    // Every .json file is counted, even one that cannot be read. A sprites.json goes to the sprite
    // library's loader; the rest must parse as JSON, and two known names get a further check.
    void Json(const fs::path& file, const std::string& name) {
        ++tally.json;
        auto text = ReadFile(file);
        if (!text) {
            Problem(fmt::format("{}: cannot read the file", name));
            return;
        }
        if (fs::path(name).filename() == "sprites.json") {
            // True for a sprites.json in a subfolder, and in a single-file run, where no table was
            // loaded beforehand. Loading it replaces the library's contents, so the content's
            // table is put back for the maps still to come.
            if (name != spriteTable_) {
                Sprites(*text, name);
                RestoreSpriteTable();
            }
            for (const std::string& line : spriteLines_)
                Problem(line);
            return;
        }
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(*text);
        } catch (const nlohmann::json::exception& e) {
            Problem(fmt::format("{}: not valid JSON: {}", name, JsonError(e)));
            return;
        }
        // An array or a bare number is valid JSON and gets past the parser, so the object
        // requirement needs its own test.
        if (fs::path(name).filename() == "remote_defaults.json" && !doc.is_object())
            Problem(fmt::format("{}: must hold a JSON object of remote values", name));
        // Only the last folder counts, so both "levels/progress.json" and a longer path ending
        // that way are level tables. A file with broken JSON has already returned above and never
        // reaches LevelTable.
        const fs::path asGiven(name);
        if (asGiven.filename() == "progress.json" && asGiven.parent_path().filename() == "levels")
            LevelTable(*text, name);
    }

    // The level table, read by the game's own reader; checked against the maps at the end.
    void LevelTable(const std::string& text, const std::string& name) {
        std::vector<std::string> problems;
        levelTable_ = game::ReadLevelProgress(text, name, problems);
        levelTableName_ = name;
        for (const std::string& line : problems)
            Problem(line);
    }

    // Once every file is read: the level table against the folder's level maps.
    void CheckLevelTable() {
        // Stays unset when no level table was read, and then there is nothing to compare.
        if (!levelTable_) return;
        std::function<bool(std::string_view)> spriteExists;
        if (spritesLoaded_)
            spriteExists = [](std::string_view s) {
                return engine::SpriteLibrary::Find(s) != nullptr;
            };
        for (const std::string& line : game::CheckLevelProgressAgainstMaps(
                 *levelTable_, levelTableName_, levelMaps_, spriteExists))
            Problem(line);
    }

    // Loads the content's sprite table before the maps, which are then checked against it;
    // its problems are listed in the file's turn.
    void LoadSpriteTable(const fs::path& file, const std::string& name) {
        spriteTable_ = name;
        if (auto text = ReadFile(file)) {
            // Sprites must read the text before the next line moves it away. The text is kept so
            // that RestoreSpriteTable can load it again without going back to the disk.
            Sprites(*text, name);
            spriteText_ = std::move(*text);
            // Set even when some sprites failed to load; maps are then checked against those that
            // did.
            spritesLoaded_ = true;
        }
    }

    // After another sprites.json was read: the content's table again.
    void RestoreSpriteTable() {
        engine::SpriteLibrary::Reset();
        // With no content table to return to, the library is left reset.
        if (!spritesLoaded_) return;
        engine::LogCapture quiet;  // its lines were taken when it first loaded
        engine::SpriteLibrary::LoadFromText(spriteText_, spriteTable_);
    }

    // The sprite library's own loading of the text; its problems go to spriteLines_.
    void Sprites(const std::string& text, const std::string& name) {
        spriteLines_.clear();
        int errors = 0;
        {
            // Collects what the library logs while it loads. The block ends the capture before the
            // lines below are added.
            engine::LogCapture capture;  // the library's own error lines
            errors = engine::SpriteLibrary::LoadFromText(text, name);
            // Warnings count as well as errors; only Info lines are dropped.
            for (const auto& line : capture.lines())
                if (line.level != engine::LogLevel::Info)
                    spriteLines_.push_back(InFile(name, line.text));
        }
        // Makes sure there is at least one line for each reported error: with 3 errors and 2
        // captured lines, one general line is added. With as many lines as errors, or more, the
        // loop does nothing.
        for (int i = static_cast<int>(spriteLines_.size()); i < errors; ++i)
            spriteLines_.push_back(fmt::format("{}: a sprite failed to load", name));
        if (errors == 0 && engine::SpriteLibrary::Names().empty())
            spriteLines_.push_back(fmt::format(
                "{}: holds no sprites; the game draws everything from this table", name));
    }

    // The game's own reader of the language table, after the check that the XML is well formed.
    void LanguageTable(const std::string& text, const std::string& name) {
        // The capture must exist before CheckTable runs, because the reader's findings arrive as
        // log lines.
        engine::LogCapture capture;
        game::CustomLocalization::CheckTable(text, name);
        // The reader's own lead-in is swapped for the plain file name, so "Language table
        // Language.xml: " becomes "Language.xml: ", in the form of the other problem lines. A line
        // starting with "Node: " is reported as a skipped row, and the rest go through InFile.
        const std::string own = "Language table " + name + ": ";
        for (const auto& line : capture.lines()) {
            if (line.level == engine::LogLevel::Info) continue;
            if (line.text.rfind(own, 0) == 0)
                Problem(name + ": " + line.text.substr(own.size()));
            else if (line.text.rfind("Node: ", 0) == 0)
                Problem(fmt::format("{}: row skipped: {}", name, line.text.substr(6)));
            else
                Problem(InFile(name, line.text));
        }
    }

    void Xml(const fs::path& file, const std::string& name) {
#if defined(FROSTFIRE_HAVE_PUGIXML)
        ++tally.xml;
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_file(file.c_str());
        if (!result) {
            Problem(fmt::format("{}: not well-formed XML: {} (at byte {})", name,
                                result.description(), result.offset));
            return;
        }
        // The file is read a second time because the language reader takes text, not the parsed
        // document.
        if (fs::path(name).filename() == "Language.xml") {
            if (auto text = ReadFile(file))
                LanguageTable(*text, name);
            else
                Problem(fmt::format("{}: cannot read the file", name));
        }
#else
        (void)file;
        ++tally.unchecked;
        out_ << fmt::format("{}: not checked (this build has no XML reader)\n", name);
#endif
    }

    Tally tally;

private:
    // Both references are borrowed, so the registry and the stream must outlive the Validator.
    const engine::PrefabRegistry& prefabs_;
    std::ostream& out_;
    std::string spriteTable_;  // the name of the sprite table loaded for the maps
    std::string spriteText_;   // ... and its text
    bool spritesLoaded_ = false;
    std::vector<std::string> spriteLines_;  // the problems of the last sprite table read
    std::map<int, bool> levelMaps_;         // levels/level_NNN.tmj read: whether it has a cage
    std::optional<game::LevelProgressData> levelTable_;
    std::string levelTableName_;
};

constexpr const char* kUsage =
    "usage: frostfire validate [DIR | FILE]\n       frostfire validate --prefab-table\n";

using FileList = std::vector<std::pair<fs::path, std::string>>;  // each file, its name

// The files under `dir` (hidden ones left out), named relative to it, sorted; false (with a
// line on `err`) when `dir` is not a folder or cannot be listed.
bool ListFolder(const fs::path& dir, FileList& files, std::ostream& err) {
    std::error_code ec;
    // `dir` is empty when no argument was given and no content root is set; that case gets its own
    // message.
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        err << "validate: "
            << (dir.empty() ? std::string("no content folder found")
                            : dir.string() + " is not a folder or a file")
            << '\n'
            << kUsage;
        return false;
    }
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        err << "validate: cannot list " << dir.string() << ": " << ec.message() << '\n';
        return false;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            err << "validate: cannot list " << dir.string() << ": " << ec.message() << '\n';
            return false;
        }
        fs::path relative = it->path().lexically_relative(dir);
        if (Hidden(relative)) {
            // Leaving out the folder's own entry is not enough: without this call the iterator
            // would still go down into it.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // generic_string uses forward slashes on every platform, which the comparison with
        // "sprites.json" and the level map pattern depend on.
        if (it->is_regular_file(ec)) files.emplace_back(it->path(), relative.generic_string());
    }
    // Directory iteration has no fixed order; sorting by path makes the output the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return true;
}

}  // namespace

// The path is relative, so the pictures are found from wherever the table is saved with a prefabs
// folder beside it. "Gem" gives "prefabs/Gem.png".
std::string PrefabPicture(const std::string& type) {
    return "prefabs/" + type + ".png";
}

int RunValidateCommand(const engine::PrefabRegistry& prefabs, const std::vector<std::string>& args,
                       std::ostream& out, std::ostream& err) {
    if (args.size() > 1) {
        err << "validate: too many arguments\n" << kUsage;
        return kUsageError;
    }
    // Prints the table and leaves at once; no content folder is needed.
    if (!args.empty() && args[0] == "--prefab-table") {
        out << prefabs.MarkdownTable(
            [](const std::string& type) { return "![" + type + "](" + PrefabPicture(type) + ")"; });
        return kOk;
    }
    const fs::path dir = args.empty() ? engine::Content::root() : fs::path(args[0]);
    FileList files;
    std::error_code ec;
    // The error_code overload does not throw. A path that does not exist simply gives false and
    // goes on to ListFolder, which prints the message.
    const bool oneFile = !dir.empty() && fs::is_regular_file(dir, ec);
    if (oneFile) {
        // The comparison is case-sensitive, so "MAP.TMJ" is refused.
        const std::string ext = dir.extension().string();
        if (ext != ".tmj" && ext != ".json" && ext != ".xml") {
            err << "validate: " << dir.string()
                << " is not a content file (a .tmj map, a .json or an .xml file)\n"
                << kUsage;
            return kUsageError;
        }
        // A single file is named as the user gave it, not relative to a folder.
        files.emplace_back(dir, dir.string());
    } else if (!ListFolder(dir, files, err)) {
        return kUsageError;
    }

    Validator v(prefabs, out);
    // The maps of a folder are checked against its sprite table; a content folder (one with
    // levels) needs that table, the game draws with it.
    if (!oneFile) {
        // Only a table at the top of the folder matches, since names are relative;
        // "old/sprites.json" does not.
        auto sprites = std::find_if(files.begin(), files.end(),
                                    [](const auto& f) { return f.second == "sprites.json"; });
        if (sprites != files.end())
            v.LoadSpriteTable(sprites->first, sprites->second);
        else if (fs::is_directory(dir / "levels", ec))
            v.Problem("sprites.json: missing; the game draws every sprite from this table");
    }
    // Files with other extensions, such as pictures, are passed over without being counted.
    for (const auto& [file, name] : files) {
        const std::string ext = file.extension().string();
        if (ext == ".tmj")
            v.Map(file, name);
        else if (ext == ".json")
            v.Json(file, name);
        else if (ext == ".xml")
            v.Xml(file, name);
    }
    // Has to follow the loop: a level table may come before the maps it describes, and levelMaps_
    // is complete only now.
    v.CheckLevelTable();

    const Tally& t = v.tally;
    // One map, three JSON files and one XML file read "1 map, 3 JSON files, 1 XML file". The XML
    // parts appear only when their count is above zero.
    std::string checked = fmt::format("{} map{}, {} JSON file{}", t.maps, t.maps == 1 ? "" : "s",
                                      t.json, t.json == 1 ? "" : "s");
    if (t.xml) checked += fmt::format(", {} XML file{}", t.xml, t.xml == 1 ? "" : "s");
    if (t.unchecked)
        checked +=
            fmt::format(", {} XML file{} not checked", t.unchecked, t.unchecked == 1 ? "" : "s");
    out << fmt::format("validate: {}: checked {}; {} problem{}, {} warning{}\n", dir.string(),
                       checked, t.problems, t.problems == 1 ? "" : "s", t.warnings,
                       t.warnings == 1 ? "" : "s");
    return t.problems == 0 ? kOk : kProblems;
}

}  // namespace app
