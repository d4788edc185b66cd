// Composed looks: the body skin of the character and, only while the sword skill is
// unlocked, the weapon skin; the profile's numbers for the level characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameConfig.h"
#include "game/skins/CharacterSkeletons.h"
#include "game/skins/MixSkinManager.h"
#include "support/SavedProfile.h"

namespace {

using game::MixSkinManager;

// Each test gets a new world, so characters dressed in one test can't affect another. Checks
// compare attachment pointers, which tells apart skins that use the same attachment names in the
// same slots.
class MixSkin : public ::testing::Test {
protected:
    // Skeleton data must be set before dressing; a component without it has nothing to dress, the
    // case the last test builds by hand. The world owns the component, so the reference is good
    // only while that object lives.
    engine::SkeletonAnimation& Character(const std::string& who) {
        auto& a = world.CreateObject(who).AddComponent<engine::SkeletonAnimation>();
        a.SetSkeletonData(looks_test::CharacterSkeleton(who));
        return a;
    }
    // Null means the slot is empty. The slot itself must exist, since the result of FindSlot is
    // dereferenced unchecked.
    static const engine::Attachment* Showing(engine::SkeletonAnimation& a, const char* slot) {
        return a.skeleton()->FindSlot(slot)->attachment;
    }
    // Looks the attachment up in the shared skeleton data, not in what is worn, so it gives the
    // expected pointer for Showing. The skin must exist in the data.
    static const engine::Attachment* OfSkin(engine::SkeletonAnimation& a, const std::string& skin,
                                            const char* slot, const char* name) {
        const auto& data = a.skeleton()->data();
        return data.FindSkin(skin)->GetAttachment(data.FindSlot(slot), name);
    }

    // Members are destroyed in reverse order, so the profile outlives the world and its
    // components.
    testing_support::SavedProfile profile;
    engine::World world;
    // Bound to a component inside `world`, so it has to be declared after it.
    MixSkinManager& mix = world.CreateObject("Mix").AddComponent<MixSkinManager>();
};

TEST_F(MixSkin, BodyByCharacterAndWeaponOnlyWithTheSwordSkill) {
    struct Case {
        int skin, weapon;
        const char* who;
        bool sword;
        std::vector<std::string> names;
    };
    // With the skill, skin 26 and weapon 10 for "girl" give "Char/G26" then "Weapon/S10": body
    // first, weapon second. Without it the weapon number is ignored.
    const Case cases[] = {
        {3, 2, "boy", false, {"Char/B3"}},
        {3, 2, "boy", true, {"Char/B3", "Weapon/S2"}},
        {26, 10, "girl", true, {"Char/G26", "Weapon/S10"}},
        {0, 1, "Boy", false, {"Char/G0"}},  // only exactly "boy" is the boy
        {7, 0, "", true, {"Char/G7", "Weapon/S0"}},
    };
    for (const Case& c : cases) {
        game::GameConfig::SetUnlockUseSwordSkill(c.sword);
        EXPECT_EQ(MixSkinManager::LookSkinNames(c.skin, c.weapon, c.who), c.names)
            << c.who << " " << c.skin << "/" << c.weapon << " sword " << c.sword;
    }

    // Dressed: the weapon shows only with the skill, over the body of the same look.
    for (bool sword : {false, true}) {
        // The setting is global, so it is set before dressing. Each pass also creates new
        // characters, so no weapon is left over from an earlier one.
        game::GameConfig::SetUnlockUseSwordSkill(sword);
        auto& girl = Character("girl");
        mix.SetSkinSkeleton_2(girl, 5, 2, "girl");
        // The composed skin carries the body's name even when a weapon is added.
        EXPECT_EQ(girl.skeleton()->skin()->name(), "Char/G5");
        EXPECT_EQ(Showing(girl, "body"), OfSkin(girl, "Char/G5", "body", "body"));
        EXPECT_EQ(Showing(girl, "weaponBlade"),
                  sword ? OfSkin(girl, "Weapon/S2", "weaponBlade", "blade") : nullptr);
        auto& preview = Character("boy");
        mix.SetSkinSkeletonGraphic_2(preview, 9, 4, "boy");
        EXPECT_EQ(Showing(preview, "body"), OfSkin(preview, "Char/B9", "body", "body"));
        EXPECT_EQ(Showing(preview, "weaponHead") != nullptr, sword);
    }
}

TEST_F(MixSkin, LevelCharactersWearTheProfileSkinAndWeapon) {
    game::GameConfig::SetUnlockUseSwordSkill(true);
    game::GameConfig::SetSelectedSkin(14);
    game::GameConfig::SetSelectedSkill(6);
    auto& boy = Character("boy");
    boy.SetAnimation(0, "boy_idle", true);
    mix.SetSkinSkeleton(boy, "boy");
    EXPECT_EQ(boy.skeleton()->skin()->name(), "Char/B14");
    EXPECT_EQ(Showing(boy, "weaponBlade"), OfSkin(boy, "Weapon/S6", "weaponBlade", "blade"));
    EXPECT_EQ(Showing(boy, "hat"), OfSkin(boy, "Char/B14", "hat", "hat"));
}

TEST_F(MixSkin, AMissingBodySkinKeepsTheLookAndSaysWhich) {
    game::GameConfig::SetUnlockUseSwordSkill(true);
    auto& boy = Character("boy");
    // Gives the boy a look to keep: the failed call below must leave "Char/B4" on.
    mix.SetSkinSkeleton_2(boy, 4, 1, "boy");
    engine::LogCapture log;
    EXPECT_FALSE(MixSkinManager::Dress(boy, 27, 1, "boy"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "MixSkinManager: skeleton of 'boy' has no skin 'Char/B27'; look kept"));
    EXPECT_EQ(boy.skeleton()->skin()->name(), "Char/B4");
    // A missing weapon leaves the body on (the composer warns about the weapon).
    EXPECT_TRUE(MixSkinManager::Dress(boy, 2, 99, "boy"));
    EXPECT_EQ(Showing(boy, "body"), OfSkin(boy, "Char/B2", "body", "body"));
    // Weapon/S1 from the first look must not linger when the new weapon can't be found.
    EXPECT_EQ(Showing(boy, "weaponBlade"), nullptr);
    // No skeleton data: a warning naming the object, nothing else.
    auto& empty = world.CreateObject("nobody").AddComponent<engine::SkeletonAnimation>();
    // The character passed is "boy", yet the warning must name the object, "nobody".
    EXPECT_FALSE(MixSkinManager::Dress(empty, 0, 0, "boy"));
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Warning, "MixSkinManager: 'nobody' has no skeleton to dress"));
}

}  // namespace
