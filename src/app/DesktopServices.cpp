/*
 * Builds the services a game run needs on a desktop and publishes them through global pointers,
 * while this object keeps the ownership. Create starts with the ads, whose option can be refused,
 * and then binds the rest one by one. The destructor clears those pointers before the members are
 * destroyed, leaving alone a binding that has been replaced in the meantime. WaitForRemoteConfig
 * is meant to be called between the frames of a headless run.
 */
#include "app/DesktopServices.h"

#include "app/AdSetup.h"
#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/services/CurlPictureDownloader.h"
#include "engine/services/DesktopReviewFlow.h"
#include "engine/services/HttpRemoteConfig.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/PictureDownloader.h"
#include "engine/services/ProfileNotificationCenter.h"
#include "engine/services/ReviewFlow.h"
#include "engine/services/SettingsInstalledApps.h"
#include "engine/services/XdgLinkOpener.h"
#include "game/core/API.h"
#include "game/localisation/checkVersionGame.h"

namespace app {

std::optional<std::string> DesktopServices::BundledRemoteConfigUrl() {
    auto file = engine::Content::Find("remote_defaults", ".json");
    if (!file) return std::nullopt;  // Content wrote the error line
    return "file://" + std::filesystem::absolute(*file).lexically_normal().string();
}

std::unique_ptr<DesktopServices> DesktopServices::Create(engine::World& world,
                                                         const Options& options, bool windowed,
                                                         const std::filesystem::path& dataDir,
                                                         std::string* error) {
    std::unique_ptr<DesktopServices> s(new DesktopServices());
    s->ads_ = AdSetup::Create(world, options.ads, windowed, error);
    // Nothing else is bound yet, so a refusal only has to drop s; its destructor skips the members
    // that are still null.
    if (!s->ads_) return nullptr;

    if (options.remoteConfig)
        s->remoteConfigUrl_ = *options.remoteConfig;
    else if (auto bundled = BundledRemoteConfigUrl())
        s->remoteConfigUrl_ = *bundled;
    // With no address remoteConfig_ stays null, a case WaitForRemoteConfig and the destructor
    // allow for.
    if (!s->remoteConfigUrl_.empty()) {
        engine::HttpRemoteConfigSettings settings;
        settings.url = s->remoteConfigUrl_;
        s->remoteConfig_ = std::make_unique<engine::HttpRemoteConfig>(world, std::move(settings));
        game::API::UseRemoteConfig(s->remoteConfig_.get());
    }

    s->links_ = std::make_unique<engine::XdgLinkOpener>();
    engine::LinkOpener::Use(s->links_.get());
    s->installedApps_ =
        std::make_unique<engine::SettingsInstalledApps>(engine::SettingsInstalledApps::FromFile(
            dataDir / engine::SettingsInstalledApps::kFileName));
    engine::InstalledApps::Use(s->installedApps_.get());
    // The store page comes from the live app record, so a fetched one counts; it is the page
    // the update button opens.
    s->review_ = std::make_unique<engine::DesktopReviewFlow>(world, [] {
        // HasLiveInstance is tested first so that Instance() is reached only with a live record;
        // otherwise the page is empty.
        return game::API::HasLiveInstance()
                   ? game::checkVersionGame::StorePage(game::API::Instance().ApiInfor_)
                   : std::string();
    });
    engine::ReviewFlow::Use(s->review_.get());
    s->pictures_ = std::make_unique<engine::CurlPictureDownloader>(world, dataDir / "pictures");
    engine::PictureDownloader::Use(s->pictures_.get());
    s->notifications_ = std::make_unique<engine::ProfileNotificationCenter>();
    engine::NotificationCenter::Use(s->notifications_.get());
    return s;
}

void DesktopServices::WaitForRemoteConfig() {
    if (!remoteConfig_ || !remoteConfig_->fetchPending()) return;
    const auto& settings = remoteConfig_->settings();
    // The two limits are added: 5 seconds to connect and 20 in total would allow a wait of 25.
    remoteConfig_->WaitForWorker(settings.connectTimeoutSeconds + settings.totalTimeoutSeconds);
}

DesktopServices::~DesktopServices() {
    // The null test on mine covers a service that was never built: a null binding would otherwise
    // equal it. The auto parameters let one lambda serve pointer pairs of different types.
    auto unbind = [](auto* bound, auto* mine, auto use) {
        if (mine && bound == mine) use(nullptr);
    };
    unbind(engine::NotificationCenter::Bound(), notifications_.get(),
           &engine::NotificationCenter::Use);
    unbind(engine::PictureDownloader::Bound(), pictures_.get(), &engine::PictureDownloader::Use);
    unbind(engine::ReviewFlow::Bound(), review_.get(), &engine::ReviewFlow::Use);
    unbind(engine::InstalledApps::Bound(), installedApps_.get(), &engine::InstalledApps::Use);
    unbind(engine::LinkOpener::Bound(), links_.get(), &engine::LinkOpener::Use);
    unbind(game::API::remoteConfig(), remoteConfig_.get(), &game::API::UseRemoteConfig);
    // The rest goes with the members: the downloader and the remote configuration join their
    // workers, the ad setup unbinds its network.
}

}  // namespace app
