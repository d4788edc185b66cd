// The installed-apps list of the desktop: read from a settings file with comments, bad lines
// reported by file and line, a missing file meaning nothing installed.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/SettingsInstalledApps.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

TEST(InstalledAppsTest, TheSettingsFileListsOnePackagePerLineWithComments) {
    TempDir dir;
    auto file = dir / SettingsInstalledApps::kFileName;
    // The bad line is the fifth: the comment, two packages and the blank line are counted before
    // it, so the warning below must carry the number 5. The indented entry also has a trailing
    // comment and a carriage return, and all of these must be stripped for its id to match.
    std::ofstream(file) << "# games on this machine\n"
                           "com.example.snow\n"
                           "  com.example.ice  # trailing comment\r\n"
                           "\n"
                           "two words here\n"
                           "com.example.fire\n";
    LogCapture log;
    auto apps = SettingsInstalledApps::FromFile(file);
    EXPECT_TRUE(apps.IsInstalled("com.example.snow"));
    EXPECT_TRUE(apps.IsInstalled("com.example.ice"));
    EXPECT_TRUE(apps.IsInstalled("com.example.fire"));
    EXPECT_FALSE(apps.IsInstalled("com.example.Snow"));
    // A line with two words is dropped whole; its first word is not taken as an id.
    EXPECT_FALSE(apps.IsInstalled("two"));
    EXPECT_FALSE(apps.IsInstalled(""));
    EXPECT_EQ(apps.packages().size(), 3u);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        file.string() + ":5: expected one package id per line; line skipped"));
}

TEST(InstalledAppsTest, AMissingFileOrNoBindingMeansNothingIsInstalled) {
    TempDir dir;
    LogCapture log;
    auto apps = SettingsInstalledApps::FromFile(dir / "absent.txt");
    EXPECT_TRUE(apps.packages().empty());
    EXPECT_TRUE(log.lines().empty());

    SettingsInstalledApps listed({"com.example.snow"});
    EXPECT_EQ(InstalledApps::Use(&listed), nullptr);
    EXPECT_TRUE(InstalledApps::Bound()->IsInstalled("com.example.snow"));
    // Use hands back the previous binding, so this both checks that listed was bound and unbinds
    // it before the local object is destroyed.
    EXPECT_EQ(InstalledApps::Use(nullptr), &listed);
}

}  // namespace
}  // namespace engine
