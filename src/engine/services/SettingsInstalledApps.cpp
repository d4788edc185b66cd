/*
 * Answers installed-app queries from a set of package ids, given as a list or read from a text
 * file. FromFile cuts each line at '#', trims it and keeps it if one word is left.
 */
#include "engine/services/SettingsInstalledApps.h"

#include <fstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool IsBlank(char c) {
    // '\r' is included so that files with Windows line endings read the same; std::getline has
    // already removed '\n'.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace

SettingsInstalledApps::SettingsInstalledApps(std::vector<std::string> packageIds) {
    for (auto& id : packageIds)
        if (!id.empty()) packages_.insert(std::move(id));
}

SettingsInstalledApps SettingsInstalledApps::FromFile(const std::filesystem::path& file) {
    SettingsInstalledApps apps;
    std::error_code ec;
    // A missing file gives an empty set without a warning. The error_code overload reports failure
    // without throwing.
    if (!std::filesystem::exists(file, ec)) return apps;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warningf("cannot read the installed apps list {}; nothing counts as installed",
                      file.string());
        return apps;
    }
    std::string line;
    // Blank and comment lines are counted too, so a warning gives the line's real position in the
    // file.
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        std::string_view text = line;
        if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        text = Trim(text);
        if (text.empty()) continue;
        bool oneWord = true;
        // "a.b c.d # x" has become "a.b c.d" by now and is refused for its inner space. The
        // unsigned cast keeps bytes above 0x7F from counting as control characters.
        for (char c : text)
            if (IsBlank(c) || static_cast<unsigned char>(c) < 0x20) oneWord = false;
        if (!oneWord) {
            Log::Warningf("{}:{}: expected one package id per line; line skipped", file.string(),
                          number);
            continue;
        }
        apps.packages_.emplace(text);
    }
    // Reaching the end of the file does not set bad(), so this reports real read errors only; ids
    // read before one are kept.
    if (in.bad()) Log::Warningf("cannot read the installed apps list {} to the end", file.string());
    return apps;
}

bool SettingsInstalledApps::IsInstalled(std::string_view packageId) const {
    return packages_.find(packageId) != packages_.end();
}

}  // namespace engine
