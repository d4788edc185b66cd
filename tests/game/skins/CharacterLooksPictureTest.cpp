// The characters drawn offscreen: every body skin looks different from every other, every
// level pose differs from standing still, and contact sheets of skins, poses and weapons are
// saved as pictures (to FROSTFIRE_LOOKS_SHOTS when set, else a temporary folder).
//
// Every skin keeps the element: in a picture of the fire boy and the ice girl both wearing it,
// the hues of the two differ by at least kElementHueMargin degrees, and no two skins give the
// same pair picture. The contact sheet of the 27 pairs is saved as
// <build>/test-artifacts/skins.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// How many pixels of two pictures of one size differ clearly (by more than 60 over r, g and b).
int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        differing +=
            std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) >
            60;
    return differing;
}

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
            EXPECT_GT(DifferingPixels(looks[a], looks[b]), 150)
                << "skins " << a << " and " << b << " look alike";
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

// The hue rule of docs/art.md ("Skins"): warm against cold, at least this far apart.
constexpr float kElementHueMargin = 90.0f;

// The mean hue in degrees of the clearly coloured pixels of columns [x0, x1) (value at least
// 0.35, saturation at least 0.45: above every skin tone, so faces, hands, dark outlines and the
// grey backdrop do not count), weighted by saturation; -1 when there are none.
float MeanHue(const std::vector<std::uint8_t>& px, int width, int x0, int x1) {
    double sx = 0, sy = 0;
    const int height = static_cast<int>(px.size() / 4) / width;
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
            const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
            if (hi < 0.35f || (hi - lo) / hi < 0.45f) continue;
            const float d = hi - lo;
            float h = hi == r   ? std::fmod((g - b) / d, 6.0f)
                      : hi == g ? (b - r) / d + 2
                                : (r - g) / d + 4;
            h *= 60.0f;
            const double w = d / hi;
            sx += w * std::cos(h * M_PI / 180.0);
            sy += w * std::sin(h * M_PI / 180.0);
        }
    if (sx == 0 && sy == 0) return -1.0f;
    const double h = std::atan2(sy, sx) * 180.0 / M_PI;
    return static_cast<float>(h < 0 ? h + 360.0 : h);
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

// The fire boy (left) and the ice girl (right) in one skin, standing at `x`.
void PlacePair(OffscreenScene& s, float x, float y, int skin) {
    for (const char* who : {"boy", "girl"}) {
        auto& go = s.world.CreateObject(who);
        go.transform().SetPosition({x + (std::string(who) == "boy" ? -0.42f : 0.42f), y});
        auto& a = go.AddComponent<engine::SkeletonAnimation>();
        a.SetSkeletonData(looks_test::CharacterSkeleton(who));
        EXPECT_TRUE(game::MixSkinManager::Dress(a, skin, 0, who)) << who << " " << skin;
        a.SetAnimation(0, std::string(who) + "_idle", true);
        a.Advance(0.0f);
    }
}

TEST(SkinElements, FireAndIceDifferInHueInEverySkinAndEveryPairIsItsOwn) {
    testing_support::SavedProfile profile;
    game::GameConfig::SetUnlockUseSwordSkill(false);
    constexpr int kW = 192, kH = 96;
    std::vector<std::vector<std::uint8_t>> pairs;
    for (int n = 0; n < game::MixSkinManager::kSkinCount; ++n) {
        OffscreenScene s(kW, kH, 0.85f);
        ASSERT_TRUE(s.backend) << s.error;
        s.camera->transform().SetPosition({0.0f, 0.75f});
        s.camera->backgroundColor = engine::Color::Hex("#dfe9f3");
        PlacePair(s, 0.0f, 0.0f, n);
        s.Draw();
        const float fire = MeanHue(s.pixels, kW, 0, kW / 2);
        const float ice = MeanHue(s.pixels, kW, kW / 2, kW);
        ASSERT_GE(fire, 0.0f) << "skin " << n << ": the fire boy shows no colour";
        ASSERT_GE(ice, 0.0f) << "skin " << n << ": the ice girl shows no colour";
        EXPECT_GE(HueDistance(fire, ice), kElementHueMargin)
            << "skin " << n << ": fire hue " << fire << ", ice hue " << ice;
        pairs.push_back(s.pixels);
    }
    for (int a = 0; a < game::MixSkinManager::kSkinCount; ++a)
        for (int b = a + 1; b < game::MixSkinManager::kSkinCount; ++b) {
            EXPECT_GT(DifferingPixels(pairs[a], pairs[b]), 300)
                << "skins " << a << " and " << b << " look alike";
        }

    OffscreenScene sheet(1800, 600, 2.9f);
    ASSERT_TRUE(sheet.backend) << sheet.error;
    sheet.camera->transform().SetPosition({0.0f, 2.6f});
    sheet.camera->backgroundColor = engine::Color::Hex("#dfe9f3");
    for (int n = 0; n < game::MixSkinManager::kSkinCount; ++n)
        PlacePair(sheet, -7.6f + 1.9f * static_cast<float>(n % 9),
                  3.6f - 1.85f * static_cast<float>(n / 9), n);
    sheet.Draw();
    const std::filesystem::path dir = FROSTFIRE_TEST_ARTIFACTS_DIR;
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(sheet.backend->SavePng(dir / "skins.png", &error)) << error;
}

}  // namespace
