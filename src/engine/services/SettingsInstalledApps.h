#pragma once
// Installed apps on the desktop: a settings list of package identifiers.
//
// The program reads it from `installed_apps.txt` in the data directory (FromFile): one package
// id per line ("com.example.othergame"); blank lines are skipped; '#' starts a comment that
// runs to the end of the line; spaces around an id are ignored. A line holding more than one
// word is skipped with a warning naming the file and the line. A missing file is an empty list
// (nothing installed); an unreadable one is an empty list with a warning.
//
// Tests build the list from code. Lookups are exact (package ids are case-sensitive).
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/InstalledApps.h"

namespace engine {

class SettingsInstalledApps : public InstalledApps {
public:
    static constexpr const char* kFileName = "installed_apps.txt";

    SettingsInstalledApps() = default;
    explicit SettingsInstalledApps(std::vector<std::string> packageIds);
    static SettingsInstalledApps FromFile(const std::filesystem::path& file);

    bool IsInstalled(std::string_view packageId) const override;
    const std::set<std::string, std::less<>>& packages() const { return packages_; }

private:
    std::set<std::string, std::less<>> packages_;
};

}  // namespace engine
