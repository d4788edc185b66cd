// The run's ad network from --ads, and the preview scenes that show each ad overlay.
#include "app/AdSetup.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/Content.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/dev/AdPreviewScene.h"

namespace {

using engine::AdPolicy;

// An absent option means Reward. The setup owns the binding: AdNetwork::Bound() points to its
// network until the setup is destroyed, and is null again afterwards, which also lets the next
// case start unbound.
TEST(AdSetupTest, TheOptionChoosesThePolicyAndTheNetworkIsBoundWhileTheSetupLives) {
    const struct {
        std::optional<std::string> option;
        AdPolicy policy;
    } cases[] = {
        {std::nullopt, AdPolicy::Reward}, {"reward", AdPolicy::Reward},
        {"cancel", AdPolicy::Cancel},     {"nofill", AdPolicy::NoFill},
        {"fail", AdPolicy::Fail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option.value_or("(none)"));
        engine::World world;
        std::string error;
        auto setup = app::AdSetup::Create(world, c.option, false, &error);
        ASSERT_TRUE(setup) << error;
        EXPECT_EQ(setup->network().settings().policy, c.policy);
        EXPECT_FALSE(setup->network().settings().windowed);
        EXPECT_EQ(engine::AdNetwork::Bound(), &setup->network());
        setup.reset();
        EXPECT_EQ(engine::AdNetwork::Bound(), nullptr);
    }
}

TEST(AdSetupTest, AnUnknownValueIsRefusedNamingTheOption) {
    engine::World world;
    std::string error;
    // An unrelated word, an empty value and a wrong capital. An empty value is not the same as an
    // absent option, and the match is case-sensitive.
    for (const char* bad : {"sometimes", "", "Reward"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(app::AdSetup::Create(world, std::string(bad), false, &error), nullptr);
        EXPECT_EQ(error, "--ads: unknown value '" + std::string(bad) +
                             "' (expected reward, cancel, nofill or fail)");
        // CheckOption gives the same message without needing a world, so a value can be tested
        // before anything is created; nullopt means the value is accepted.
        EXPECT_EQ(app::AdSetup::CheckOption(std::string(bad)), error);
        // A refused option must leave no network bound.
        EXPECT_EQ(engine::AdNetwork::Bound(), nullptr);
    }
    EXPECT_EQ(app::AdSetup::CheckOption(std::string("nofill")), std::nullopt);
}

TEST(AdSetupTest, EachPreviewSceneDrawsItsOverlay) {
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    constexpr int kW = 320, kH = 180;
    std::string error;
    engine::World world;
    auto backend = engine::SdlBackend::CreateOffscreen(kW, kH, &error);
    ASSERT_TRUE(backend) << error;
    engine::RenderSystem system(world, *backend);
    game::AdPreviewScene::Register(world.scenes());

    auto rgb = [](engine::Color c) { return std::array<int, 3>{c.r8(), c.g8(), c.b8()}; };
    const auto accent = rgb(engine::AdOverlay::kBannerAccent);
    // One pixel per scene that can have the expected colour only if the overlay is drawn. The 0, 0
    // of the interstitial is a placeholder: its real position is worked out in the loop.
    const struct {
        std::string scene;
        int x, y;
        std::array<int, 3> expected;
    } probes[] = {
        // The banner along the bottom edge.
        {game::kAdPreviewBannerSceneName, kW / 2, kH - 2, rgb(engine::AdOverlay::kBannerColor)},
        // The video's progress bar: lit on the left (2.2 of 5 s played), not on the right.
        {game::kAdPreviewSceneName, 2, kH - 1, accent},
        // The card's close button: the white cross at its centre.
        {game::kAdPreviewInterstitialSceneName, 0, 0, {255, 255, 255}},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.scene);
        ASSERT_TRUE(world.LoadSceneNow(p.scene));
        // The frame also renders through the RenderSystem, so the pixels can be read straight
        // after it.
        world.Frame(1.0 / 60.0);
        auto px = backend->ReadPixels();
        int x = p.x, y = p.y;
        // The button's place follows from the card's layout, so it is asked for and not written
        // down as numbers.
        if (p.scene == game::kAdPreviewInterstitialSceneName) {
            glm::vec2 c =
                engine::AdOverlay::CloseButtonRect({kW, kH}, engine::AdScreen::Interstitial)
                    .center();
            x = static_cast<int>(c.x);
            y = static_cast<int>(c.y);
        }
        const std::uint8_t* q = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
        EXPECT_EQ((std::array<int, 3>{q[0], q[1], q[2]}), p.expected);
        // 2.2 of 5 s is 44 %, so the bar ends near x = 141 of 320: x = 2 is lit and x = 318 must
        // not be. Without this second probe a bar that is always full would pass.
        if (p.scene == game::kAdPreviewSceneName) {
            const std::uint8_t* r = &px[(static_cast<std::size_t>(kH - 1) * kW + kW - 2) * 4];
            EXPECT_NE((std::array<int, 3>{r[0], r[1], r[2]}), accent);
        }
    }
}

}  // namespace
