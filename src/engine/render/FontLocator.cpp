/*
 * Resolves one of two DejaVu Sans files to a path on disk. The constructors fill an ordered folder
 * list; Find returns the first regular file of the wanted name in it, and asks FcMatch only when
 * no folder has one. Success clears error_ and failure rebuilds it, so it describes the latest
 * Find.
 */
#include "engine/render/FontLocator.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::optional<std::filesystem::path> FcMatch(bool bold) {
    // A fixed command line: no user text reaches the shell.
    const char* cmd = bold ? "fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null"
                           : "fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null";
    FILE* p = popen(cmd, "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[512];
    // Output longer than the buffer arrives in pieces of up to 511 characters, so they are joined.
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    // A trailing newline or space would become part of the path and make the file test fail.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    // fontconfig answers with its best substitute; only a DejaVu Sans file is ours.
    if (out.empty() || out.find("DejaVuSans") == std::string::npos) return std::nullopt;
    // With an error_code the test answers false for an unreadable path instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(out, ec)) return std::nullopt;
    return std::filesystem::path(out);
}

}  // namespace

FontLocator::FontLocator() : useFcMatch_(true) {
    // Added first so it wins over the system folders; an empty value counts as unset.
    if (const char* d = std::getenv("FROSTFIRE_FONT_DIR"); d && *d) dirs_.emplace_back(d);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                          "/usr/share/fonts/TTF", "/usr/local/share/fonts"})
        dirs_.emplace_back(d);
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs_.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        dirs_.emplace_back(std::filesystem::path(home) / ".fonts");
    }
}

FontLocator::FontLocator(std::vector<std::filesystem::path> dirs, bool useFcMatch)
    : dirs_(std::move(dirs)), useFcMatch_(useFcMatch) {}

std::optional<std::filesystem::path> FontLocator::Find(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::error_code ec;
    for (const auto& d : dirs_) {
        auto p = d / file;
        if (std::filesystem::is_regular_file(p, ec)) {
            error_.clear();
            return p;
        }
    }
    if (useFcMatch_) {
        if (auto p = FcMatch(bold)) {
            error_.clear();
            return p;
        }
    }
    // The message lists the folders actually searched, so replaced folders show up in it too.
    std::string where;
    for (const auto& d : dirs_)
        where += (where.empty() ? "" : ", ") + d.string();
    error_ = std::string("font ") + file +
             " not found; looked in: " + (where.empty() ? "(no folders)" : where) +
             (useFcMatch_ ? "; and asked fc-match for 'DejaVu Sans'" : "") +
             " (install fonts-dejavu-core or set FROSTFIRE_FONT_DIR); text is not drawn";
    return std::nullopt;
}

}  // namespace engine
