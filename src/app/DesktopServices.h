#pragma once
// The desktop services of one game run, built and bound for as long as this object lives (and
// unbound, in the reverse order, when it is destroyed; it must die before the world):
//
//   remote configuration  HttpRemoteConfig on --remote-config, else the bundled
//                         content/remote_defaults.json as a file:// address (the fetch also
//                         succeeds offline); bound with game::API::UseRemoteConfig
//   ads                   AdSetup from --ads
//   links                 XdgLinkOpener (xdg-open, http and https only)
//   installed apps        SettingsInstalledApps from installed_apps.txt in the data directory
//   review flow           DesktopReviewFlow on the store link of the live app record
//   pictures              CurlPictureDownloader caching in pictures/ in the data directory
//   notifications         ProfileNotificationCenter (kept in the profile: Prefs must be bound)
//
// Haptics play on gamepads, which exist only in the window loop: it binds them there.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
class HttpRemoteConfig;
class XdgLinkOpener;
class SettingsInstalledApps;
class DesktopReviewFlow;
class CurlPictureDownloader;
class ProfileNotificationCenter;
}  // namespace engine

namespace app {

class AdSetup;
struct Options;

class DesktopServices {
public:
    // nullptr, with *error naming the option, when an option's value is refused.
    static std::unique_ptr<DesktopServices> Create(engine::World& world, const Options& options,
                                                   bool windowed,
                                                   const std::filesystem::path& dataDir,
                                                   std::string* error);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // The address the remote configuration is read from ("" when there is none: the bundled
    // file is missing and no address was given).
    const std::string& remoteConfigUrl() const { return remoteConfigUrl_; }
    // Blocks until a running remote configuration fetch has handed its outcome to the main
    // thread's queue (bounded by the fetch's own timeouts). For headless runs, which must not
    // depend on how fast a worker thread is.
    void WaitForRemoteConfig();

    // The address used when --remote-config is not given: the bundled defaults file.
    static std::optional<std::string> BundledRemoteConfigUrl();

private:
    DesktopServices() = default;

    std::string remoteConfigUrl_;
    std::unique_ptr<engine::HttpRemoteConfig> remoteConfig_;
    std::unique_ptr<AdSetup> ads_;
    std::unique_ptr<engine::XdgLinkOpener> links_;
    std::unique_ptr<engine::SettingsInstalledApps> installedApps_;
    std::unique_ptr<engine::DesktopReviewFlow> review_;
    std::unique_ptr<engine::CurlPictureDownloader> pictures_;
    std::unique_ptr<engine::ProfileNotificationCenter> notifications_;
};

}  // namespace app
