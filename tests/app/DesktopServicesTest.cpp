// The desktop services of a game run: what is bound while they live, and nothing after.
#include "app/DesktopServices.h"

#include <gtest/gtest.h>

#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/InstalledApps.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/PictureDownloader.h"
#include "engine/services/ReviewFlow.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/core/API.h"
#include "support/TempDir.h"

#include <fstream>

namespace {

// Each test gets its own temporary directory, in-memory preference store and world, and creates
// the services itself inside an inner block. The services are therefore destroyed before TearDown
// and before the world and directory they were given.
class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The binding is a raw pointer into the fixture's store, so TearDown has to clear it
        // before the members are destroyed.
        engine::Prefs::Use(store.get());
        ASSERT_TRUE(engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR));
    }
    void TearDown() override { engine::Prefs::Use(nullptr); }

    testing_support::TempDir dir;
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::LogCapture log;
    engine::World world;
};

TEST_F(DesktopServicesTest, EveryServiceIsBoundWhileTheyLiveAndUnboundAfter) {
    // The temporary stream closes at the end of this statement, so the line is on disk before
    // Create is handed the directory.
    std::ofstream(dir / "installed_apps.txt") << "com.example.other\n";
    app::Options options;
    std::string error;
    {
        auto services = app::DesktopServices::Create(world, options, false, dir.path(), &error);
        ASSERT_TRUE(services) << error;
        // Without --remote-config the bundled defaults file is read.
        const auto bundled = app::DesktopServices::BundledRemoteConfigUrl();
        // Fatal on failure, because the next lines dereference the optional.
        ASSERT_TRUE(bundled);
        EXPECT_EQ(services->remoteConfigUrl(), *bundled);
        // rfind with start position 0 can match only at the beginning, so a result of 0 means the
        // address starts with the file scheme.
        EXPECT_EQ(bundled->rfind("file:///", 0), 0u);
        EXPECT_NE(bundled->find("remote_defaults.json"), std::string::npos);
        EXPECT_NE(game::API::remoteConfig(), nullptr);
        EXPECT_NE(engine::AdNetwork::Bound(), nullptr);
        EXPECT_NE(engine::LinkOpener::Bound(), nullptr);
        EXPECT_NE(engine::ReviewFlow::Bound(), nullptr);
        EXPECT_NE(engine::PictureDownloader::Bound(), nullptr);
        EXPECT_NE(engine::NotificationCenter::Bound(), nullptr);
        ASSERT_NE(engine::InstalledApps::Bound(), nullptr);
        EXPECT_TRUE(engine::InstalledApps::Bound()->IsInstalled("com.example.other"));
    }
    // The block's end has destroyed the services, and each binding checked above must be null
    // again.
    EXPECT_EQ(game::API::remoteConfig(), nullptr);
    EXPECT_EQ(engine::AdNetwork::Bound(), nullptr);
    EXPECT_EQ(engine::LinkOpener::Bound(), nullptr);
    EXPECT_EQ(engine::ReviewFlow::Bound(), nullptr);
    EXPECT_EQ(engine::PictureDownloader::Bound(), nullptr);
    EXPECT_EQ(engine::NotificationCenter::Bound(), nullptr);
    EXPECT_EQ(engine::InstalledApps::Bound(), nullptr);
}

TEST_F(DesktopServicesTest, TheRemoteConfigurationOptionIsTheAddressAndABadAdsValueIsRefused) {
    app::Options options;
    options.remoteConfig = "http://127.0.0.1:9/config";
    std::string error;
    {
        // Only the stored address is compared here; the test runs no frame. The block drops these
        // services so that their bindings cannot be mistaken for ones left by the refused Create
        // below.
        auto services = app::DesktopServices::Create(world, options, false, dir.path(), &error);
        ASSERT_TRUE(services) << error;
        EXPECT_EQ(services->remoteConfigUrl(), "http://127.0.0.1:9/config");
    }
    options.ads = "sometimes";
    // A refusal is a null result with the offending option named in the error text.
    EXPECT_FALSE(app::DesktopServices::Create(world, options, false, dir.path(), &error));
    EXPECT_NE(error.find("--ads"), std::string::npos) << error;
    EXPECT_EQ(game::API::remoteConfig(), nullptr);
    EXPECT_EQ(engine::AdNetwork::Bound(), nullptr);
}

}  // namespace
