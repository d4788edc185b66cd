// The character animation names, and that both level characters' skeletons hold each of them
// with its magnet look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/SkeletonJson.h"
#include "game/characters/CharacterState.h"
#include "game/skins/CharacterSkeletons.h"

namespace {

using game::CharacterState;

// Pins the animation names held in code and then checks them against the skeletons the characters
// load, so a renamed or missing animation fails here and not in a level. The first test compares
// the constants and lists with literal names; the second puts the character's prefix before each
// name and looks it up in the data. This helper turns any list of names into strings so that lists
// of different types can be compared.
std::vector<std::string> Strings(auto const& names) {
    return std::vector<std::string>(names.begin(), names.end());
}

TEST(CharacterState, NamesAreTheOnesTheSkeletonsUse) {
    EXPECT_EQ(
        Strings(std::vector{CharacterState::Idle, CharacterState::Run, CharacterState::JumpUp,
                            CharacterState::JumpDown, CharacterState::AirOn, CharacterState::AirOff,
                            CharacterState::Push, CharacterState::Push2, CharacterState::IdleSword,
                            CharacterState::Jump, CharacterState::RunSword, CharacterState::Lose}),
        (std::vector<std::string>{"idle", "run", "jump_up", "jump_down", "air_on", "air_off",
                                  "push", "push_2", "idle_sword", "jump", "run_sword", "lose"}));
    // Builds win_1 to win_11 in order; the order matters because the list is also used by index.
    std::vector<std::string> wins;
    for (int i = 1; i <= 11; ++i)
        wins.push_back("win_" + std::to_string(i));
    EXPECT_EQ(Strings(CharacterState::Wins), wins);
    // These are names without the magnet suffix, which is added separately when an animation is
    // looked up.
    EXPECT_EQ(Strings(CharacterState::WinsMagnet), (std::vector<std::string>{"win_1", "win_2"}));
    EXPECT_EQ(Strings(CharacterState::Doors), (std::vector<std::string>{"door_1"}));
    EXPECT_EQ(Strings(CharacterState::WinSword),
              (std::vector<std::string>{"win_sword_1", "win_sword_2"}));
    EXPECT_EQ(Strings(CharacterState::PlayerAttack),
              (std::vector<std::string>{"attack1", "attack2", "attack3"}));
    EXPECT_EQ(Strings(CharacterState::EnemyAttack),
              (std::vector<std::string>{"attack", "attack_2"}));
    EXPECT_EQ(Strings(CharacterState::BossAttack),
              (std::vector<std::string>{"attack_1", "attack_2", "attack_3"}));
}

TEST(CharacterState, BothSkeletonsHoldEveryLevelNameAndItsMagnetLook) {
    for (const std::string who : {"boy", "girl"}) {
        auto data = looks_test::CharacterSkeleton(who);
        // Has to be an ASSERT, as data is dereferenced from here on.
        ASSERT_TRUE(data) << who << ".json did not load";
        std::filesystem::path file(FROSTFIRE_SOURCE_CONTENT_DIR);
        file /= "skeletons";
        file /= who;
        file.replace_extension(".json");
        // Data that loads could still carry errors, so the file is read once more and its error
        // list must be empty.
        EXPECT_TRUE(engine::SkeletonJson::LoadFile(file).errors.empty()) << file;
        for (auto name : CharacterState::LevelNames) {
            // For "run" on the boy this gives "boy_run", and "boy_run_magnet" for the second
            // lookup.
            const std::string plain = who + "_" + std::string(name);
            const auto* a = data->FindAnimation(plain);
            const auto* m = data->FindAnimation(plain + std::string(CharacterState::MagnetSuffix));
            // Both lookups stop the test when they fail, because the durations are read through
            // the pointers below.
            ASSERT_NE(a, nullptr) << plain;
            ASSERT_NE(m, nullptr) << plain << "_magnet";
            EXPECT_GT(a->duration, 0.0f) << plain;
            // Same motion length: the landing lengths measured on the plain names hold for both.
            EXPECT_FLOAT_EQ(m->duration, a->duration) << plain;
        }
        // The arena fighters' own moves (the player fighters share these skeletons).
        std::vector<std::string> fighter{
            std::string(CharacterState::IdleSword), std::string(CharacterState::Jump),
            std::string(CharacterState::RunSword), std::string(CharacterState::Lose)};
        // The fighter moves are only looked up by name; no magnet version or length is asked of
        // them.
        for (auto n : CharacterState::WinSword)
            fighter.emplace_back(n);
        for (auto n : CharacterState::PlayerAttack)
            fighter.emplace_back(n);
        // A missing move does not end the loop, so one run reports every absent name.
        for (const auto& n : fighter)
            EXPECT_NE(data->FindAnimation(who + "_" + n), nullptr) << n;
    }
}

}  // namespace
