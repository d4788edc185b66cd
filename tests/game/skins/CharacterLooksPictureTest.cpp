// The characters drawn offscreen: every body skin looks different from every other, every
// level pose differs from standing still, and contact sheets of skins, poses and weapons are
// saved as pictures (to FROSTFIRE_LOOKS_SHOTS when set, else a temporary folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/OffscreenScene.h"
#include "game/characters/CharacterState.h"
#include "game/core/GameConfig.h"
#include "game/skins/CharacterSkeletons.h"
#include "game/skins/MixSkinManager.h"
#include "support/SavedProfile.h"
#include "support/TempDir.h"

using render_test::OffscreenScene;

namespace {

class CharacterPictures : public ::testing::TestWithParam<const char*> {
protected:
    // One character on the sheet at `at`, dressed and posed at `time` of the animation.
    engine::SkeletonAnimation& Place(OffscreenScene& s, glm::vec2 at, int skin, int weapon,
                                     const std::string& animation, float time) {
        auto& go = s.world.CreateObject("character");
        go.transform().SetPosition(at);
        auto& a = go.AddComponent<engine::SkeletonAnimation>();
        a.SetSkeletonData(looks_test::CharacterSkeleton(GetParam()));
        EXPECT_TRUE(game::MixSkinManager::Dress(a, skin, weapon, GetParam()));
        EXPECT_NE(a.SetAnimation(0, std::string(GetParam()) + "_" + animation, true), nullptr)
            << animation;
        a.Advance(time);
        return a;
    }
    void Save(OffscreenScene& s, const std::string& file) {
        const char* shots = std::getenv("FROSTFIRE_LOOKS_SHOTS");
        std::filesystem::path dir = shots ? std::filesystem::path(shots) : tmp_.path();
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(s.backend->SavePng(dir / (std::string(GetParam()) + "_" + file), &error))
            << error;
    }
    std::vector<std::uint8_t> Alone(int skin, const std::string& animation, float time) {
        OffscreenScene s(96, 96, 0.85f);
        if (!s.backend) return {};
        s.camera->transform().SetPosition({0.0f, 0.75f});
        Place(s, {0.0f, 0.0f}, skin, 0, animation, time);
        s.Draw();
        return s.pixels;
    }

    testing_support::SavedProfile profile_;
    testing_support::TempDir tmp_;
};

TEST_P(CharacterPictures, EverySkinLooksDifferentAndTheSheetIsSaved) {
    game::GameConfig::SetUnlockUseSwordSkill(false);
    std::vector<std::vector<std::uint8_t>> looks;
    for (int n = 0; n < game::MixSkinManager::kSkinCount; ++n)
        looks.push_back(Alone(n, "idle", 0));
    ASSERT_FALSE(looks[0].empty());
    for (int a = 0; a < game::MixSkinManager::kSkinCount; ++a)
        for (int b = a + 1; b < game::MixSkinManager::kSkinCount; ++b) {
            int differing = 0;
            for (std::size_t i = 0; i < looks[a].size(); i += 4)
                differing += std::abs(looks[a][i] - looks[b][i]) +
                                 std::abs(looks[a][i + 1] - looks[b][i + 1]) +
                                 std::abs(looks[a][i + 2] - looks[b][i + 2]) >
                             60;
            EXPECT_GT(differing, 150) << "skins " << a << " and " << b << " look alike";
        }

    OffscreenScene s(1080, 600, 2.9f);
    ASSERT_TRUE(s.backend) << s.error;
    s.camera->transform().SetPosition({0.0f, 2.6f});
    s.camera->backgroundColor = engine::Color::Hex("#dfe9f3");
    for (int n = 0; n < game::MixSkinManager::kSkinCount; ++n)
        Place(s,
              {-4.4f + 1.1f * static_cast<float>(n % 9), 3.6f - 1.85f * static_cast<float>(n / 9)},
              n, 0, "idle", 0.0f);
    s.Draw();
    Save(s, "skins.png");
}

TEST_P(CharacterPictures, EveryLevelPoseDiffersFromStandingAndTheSheetIsSaved) {
    game::GameConfig::SetUnlockUseSwordSkill(false);
    std::vector<std::string> names;
    for (auto n : game::CharacterState::LevelNames)
        names.emplace_back(n);
    const auto idle = Alone(0, "idle", 0.0f);
    ASSERT_FALSE(idle.empty());
    auto data = looks_test::CharacterSkeleton(GetParam());
    for (const auto& name : names) {
        if (name == "idle") continue;
        const float mid =
            0.4f * data->FindAnimation(std::string(GetParam()) + "_" + name)->duration;
        auto pose = Alone(0, name, mid);
        int differing = 0;
        for (std::size_t i = 0; i < pose.size(); i += 4)
            differing += pose[i] != idle[i];
        EXPECT_GT(differing, 100) << name << " looks like standing still";
    }

    OffscreenScene s(1200, 620, 3.0f);
    ASSERT_TRUE(s.backend) << s.error;
    s.camera->transform().SetPosition({0.0f, 2.15f});
    s.camera->backgroundColor = engine::Color::Hex("#dfe9f3");
    // Two rows of the level animations at 40 % of their length; the third row is the same
    // names with the magnet on.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const float mid =
            0.4f * data->FindAnimation(std::string(GetParam()) + "_" + names[i])->duration;
        const float x = -5.2f + 1.1f * static_cast<float>(i % 10);
        const float y = 3.3f - 1.8f * static_cast<float>(i / 10);
        Place(s, {x, y}, static_cast<int>(i) % 27, 0, names[i], mid);
        if (i < 10) Place(s, {x, -0.3f}, 0, 0, names[i] + "_magnet", mid);
    }
    s.Draw();
    Save(s, "poses.png");
}

TEST_P(CharacterPictures, WeaponsSheetIsSaved) {
    game::GameConfig::SetUnlockUseSwordSkill(true);
    OffscreenScene s(1100, 400, 1.9f);
    ASSERT_TRUE(s.backend) << s.error;
    s.camera->transform().SetPosition({0.0f, 1.3f});
    s.camera->backgroundColor = engine::Color::Hex("#dfe9f3");
    const char* fights[] = {"idle_sword", "win_sword_1", "attack1",   "attack2",
                            "run_sword",  "idle_sword",  "attack3",   "lose",
                            "jump",       "win_sword_2", "idle_sword"};
    for (int w = 0; w < game::MixSkinManager::kWeaponCount; ++w)
        Place(s, {-4.6f + 0.92f * static_cast<float>(w), 0.3f}, w * 2, w, fights[w], 0.15f);
    s.Draw();
    Save(s, "weapons.png");
    game::GameConfig::SetUnlockUseSwordSkill(false);
}

INSTANTIATE_TEST_SUITE_P(BoyAndGirl, CharacterPictures, ::testing::Values("boy", "girl"));

}  // namespace
