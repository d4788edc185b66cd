/*
 * Resolves content names to files under one root folder, and reads or lists them. The root is
 * given by SetRoot or UseDefaultRoot, or searched for once on first use, and names pass
 * CheckRelative before they are joined to it. Find tries the literal path, then an index of the
 * folder, first by path without extension and then by bare stem; ReadText goes through Find, while
 * Files uses the index alone. The index is a snapshot built on first need, so later changes on
 * disk reach it after Refresh or a change of root.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Index {
    // Build sets this even when the listing fails or finds nothing, so that an empty index is not
    // scanned again on every lookup.
    bool built = false;
    std::vector<std::string> files;                          // relative paths, sorted
    std::map<std::string, std::vector<std::string>> byName;  // "levels/level_001" -> files
    std::map<std::string, std::vector<std::string>> byStem;  // "level_001" -> files
};

struct State {
    // Also true after a search that found nothing. The root then stays empty and is not looked for
    // again until SetRoot succeeds or ClearRoot is called.
    bool rootChosen = false;
    fs::path root;
    Index index;
};

State& S() {
    static State s;
    return s;
}

bool Hidden(const fs::path& p) {
    std::string name = p.filename().string();
    return !name.empty() && name[0] == '.';
}

// Makes the keys of byName. Only the last extension goes, so "a.b.json" gives "a.b".
std::string NameOf(const std::string& relative) {
    fs::path p(relative);
    return (p.parent_path() / p.stem()).generic_string();
}

std::string NormalExtension(std::string_view ext) {
    if (ext.empty() || ext[0] == '.') return std::string(ext);
    return "." + std::string(ext);
}

// Expects the dot that NormalExtension adds, and compares case: ".PNG" does not match ".png".
bool HasExtension(const std::string& relative, const std::string& ext) {
    return ext.empty() || fs::path(relative).extension().string() == ext;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) {
        if (!out.empty()) out += ", ";
        out += s;
    }
    return out;
}

// The name as a clean relative path, or nullopt with an error line.
std::optional<fs::path> CheckRelative(std::string_view text, const char* what) {
    if (text.empty()) {
        Log::Errorf("Content {} is empty", what);
        return std::nullopt;
    }
    fs::path p{std::string(text)};
    if (p.is_absolute() || p.has_root_directory() || p.has_root_name()) {
        Log::Errorf(
            "Content {} '{}' refused: give a path relative to the content folder, not an absolute "
            "path",
            what, text);
        return std::nullopt;
    }
    // Runs before the path is normalised, so "a/../b" is refused as well, although it would end up
    // inside the folder.
    for (const fs::path& part : p)
        if (part == "..") {
            Log::Errorf("Content {} '{}' refused: '..' would leave the content folder", what, text);
            return std::nullopt;
        }
    // Brings spellings such as "./a//b" to "a/b", the form in which the index holds its keys.
    fs::path normal = p.lexically_normal();
    if (!normal.empty() && !normal.has_filename())
        normal = normal.parent_path();  // "a/b/" -> "a/b"
    if (normal.empty() || normal == ".") {
        Log::Errorf("Content {} '{}' refused: it names the content folder itself", what, text);
        return std::nullopt;
    }
    return normal;
}

const fs::path* RootOrError() {
    const fs::path& root = Content::root();
    if (root.empty()) {
        Log::Error(
            "No content folder: set FROSTFIRE_CONTENT_DIR, or install the content folder next to "
            "the program");
        return nullptr;
    }
    return &root;
}

void Build(Index& index, const fs::path& root) {
    index = Index{};
    index.built = true;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        Log::Errorf("Cannot list the content folder {}: {}", root.string(), ec.message());
        return;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A failed step ends the walk, and what was found up to then is still indexed.
        if (ec) break;
        const fs::path& p = it->path();
        if (Hidden(p)) {
            // Skipping the entry is not enough: without this the walk would go down into the
            // hidden folder and list files whose own names have no leading dot.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // Stored relative and with forward slashes, to match the keys Find looks up and the prefix
        // Files compares.
        index.files.push_back(p.lexically_relative(root).generic_string());
    }
    // Sorting comes before the maps are filled, so their candidate lists, and the order Files
    // returns, do not depend on how the disk lists its entries.
    std::sort(index.files.begin(), index.files.end());
    for (const std::string& f : index.files) {
        index.byName[NameOf(f)].push_back(f);
        index.byStem[fs::path(f).stem().string()].push_back(f);
    }
}

Index& IndexOf(const fs::path& root) {
    Index& index = S().index;
    if (!index.built) Build(index, root);
    return index;
}

std::vector<std::string> Filter(const std::vector<std::string>& files, const std::string& ext) {
    std::vector<std::string> out;
    for (const std::string& f : files)
        if (HasExtension(f, ext)) out.push_back(f);
    return out;
}

}  // namespace

bool Content::SetRoot(const fs::path& root) {
    std::error_code ec;
    // A refused folder returns before any state is touched, so the earlier root and index stay in
    // use.
    if (root.empty() || !fs::is_directory(root, ec)) {
        Log::Errorf("Content folder {} is not a folder", root.empty() ? "(empty)" : root.string());
        return false;
    }
    State& s = S();
    // Made absolute so that a later change of the working directory does not move the content
    // folder.
    s.root = fs::absolute(root, ec).lexically_normal();
    if (ec) s.root = root;
    s.rootChosen = true;
    s.index = Index{};
    return true;
}

fs::path Content::ExecutableDir() {
    std::error_code ec;
    // This is Linux's link to the running program. Where it cannot be read the result is empty,
    // and FindDefaultRoot skips the places near the program.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

std::optional<fs::path> Content::FindDefaultRoot(const fs::path& fallback) {
    std::error_code ec;
    if (const char* env = std::getenv("FROSTFIRE_CONTENT_DIR"); env && *env) {
        if (fs::is_directory(env, ec)) return fs::path(env);
        Log::Warningf("FROSTFIRE_CONTENT_DIR is {}, which is not a folder; looking elsewhere", env);
    }
    fs::path exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // For a program in /opt/game/bin this tries /opt/game/bin/content, then
        // /opt/game/share/frostfire/content.
        for (fs::path candidate :
             {exeDir / "content", exeDir / ".." / "share" / "frostfire" / "content"})
            if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
    if (!fallback.empty() && fs::is_directory(fallback, ec)) return fallback;
    return std::nullopt;
}

bool Content::UseDefaultRoot(const fs::path& fallback) {
    auto found = FindDefaultRoot(fallback);
    if (!found) {
        Log::Error(
            "No content folder: set FROSTFIRE_CONTENT_DIR, or install the content folder next to "
            "the program");
        return false;
    }
    return SetRoot(*found);
}

const fs::path& Content::root() {
    State& s = S();
    if (!s.rootChosen) {
        s.rootChosen = true;  // look once; SetRoot can still change it
        if (auto found = FindDefaultRoot()) SetRoot(*found);
    }
    return s.root;
}

void Content::Refresh() {
    S().index = Index{};
}

void Content::ClearRoot() {
    // Goes further than Refresh: the root is forgotten too, so the next root() searches again.
    S() = State{};
}

std::optional<fs::path> Content::Path(std::string_view relative) {
    auto rel = CheckRelative(relative, "path");
    if (!rel) return std::nullopt;
    const fs::path* root = RootOrError();
    if (!root) return std::nullopt;
    // The disk is not asked, so the result may name a file that does not exist.
    return *root / *rel;
}

std::optional<fs::path> Content::Find(std::string_view name, std::string_view extension) {
    auto rel = CheckRelative(name, "name");
    if (!rel) return std::nullopt;
    const fs::path* root = RootOrError();
    if (!root) return std::nullopt;
    const std::string ext = NormalExtension(extension);
    const std::string key = rel->generic_string();

    // A relative path with its extension.
    std::error_code ec;
    // Asks the disk and not the index, so a file created after the index was built is still found
    // by its full path.
    if (rel->has_extension() && HasExtension(key, ext) && !Hidden(*rel) &&
        fs::is_regular_file(*root / *rel, ec))
        return *root / *rel;

    Index& index = IndexOf(*root);
    auto pick = [&](const std::vector<std::string>& candidates) -> std::optional<fs::path> {
        if (candidates.size() == 1) return *root / candidates[0];
        Log::Errorf("Content name '{}' is ambiguous: {}", name, Join(candidates));
        return std::nullopt;
    };
    // A file at this exact place wins over a stem match elsewhere: with hero.png in the root and
    // ui/hero.png below it, "hero" gives the first without being ambiguous. If no candidate has
    // the wanted extension, the search goes on to the stems.
    if (auto it = index.byName.find(key); it != index.byName.end()) {
        auto candidates = Filter(it->second, ext);
        if (!candidates.empty()) return pick(candidates);
    }
    // A name with a folder in it means that folder, so just bare names are searched for
    // everywhere: "level_001" can find levels/level_001.json, provided no second candidate shares
    // the stem.
    if (key.find('/') == std::string::npos) {
        if (auto it = index.byStem.find(key); it != index.byStem.end()) {
            auto candidates = Filter(it->second, ext);
            if (!candidates.empty()) return pick(candidates);
        }
    }
    if (ext.empty())
        Log::Errorf("Content '{}' not found in {}", name, root->string());
    else
        Log::Errorf("Content '{}' ({} file) not found in {}", name, ext, root->string());
    return std::nullopt;
}

std::optional<std::string> Content::ReadText(std::string_view relativeOrName,
                                             std::string_view extension) {
    auto file = Find(relativeOrName, extension);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Errorf("Cannot read content file {}: {}", file->string(), std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file makes this insertion set failbit on text, not on in, so it still comes back as
    // an empty string and not as an error.
    text << in.rdbuf();
    if (in.bad()) {
        Log::Errorf("Cannot read content file {}: read error", file->string());
        return std::nullopt;
    }
    return std::move(text).str();
}

std::vector<std::string> Content::Files(std::string_view folder, std::string_view extension) {
    std::string prefix;
    if (!folder.empty()) {
        auto rel = CheckRelative(folder, "folder");
        if (!rel) return {};
        // The closing slash keeps "level" from matching "levels/a.json". With no folder given the
        // prefix stays empty and matches every file.
        prefix = rel->generic_string() + "/";
    }
    const fs::path* root = RootOrError();
    if (!root) return {};
    const std::string ext = NormalExtension(extension);
    std::vector<std::string> out;
    // Subfolders are included, and a folder the index does not know gives an empty list without an
    // error line.
    for (const std::string& f : IndexOf(*root).files)
        if (f.compare(0, prefix.size(), prefix) == 0 && HasExtension(f, ext)) out.push_back(f);
    return out;
}

}  // namespace engine
