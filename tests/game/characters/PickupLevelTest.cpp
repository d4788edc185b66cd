// Pickups in a loaded level with the real characters: keys, coins and the magnet aura, word
// letters placed by the level run, hint signs and pets.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/characters/CoinItem.h"
#include "game/characters/FireController.h"
#include "game/characters/LetterIngameController.h"
#include "game/characters/PickupPrefabs.h"
#include "game/characters/PickupTestWorld.h"
#include "game/characters/PlayerAnimationController.h"
#include "game/characters/petMove.h"
#include "game/core/GameConfig.h"
#include "game/level/GameManager.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelScenarioTestScene.h"

namespace {

using engine::GameObject;
using game::CharacterController;
using game::GameConfig;
using pickup_test::MapObject;

// The plain run: floor top at y = -12, fire at x = 3, ice at x = 5.
class PickupLevelTest : public ::testing::Test {
protected:
    // Both members exist before this body runs. The prefabs must be registered before a test calls
    // Build, and the two characters of the loaded level are given the parts that the pickups work
    // with.
    PickupLevelTest() {
        game::RegisterGamePrefabs(prefabs);
        for (auto* c : {scene.level.fire.get(), scene.level.ice.get()})
            game::AddCharacterPickupParts(*c);
    }
    // Builds into the world of the loaded level, next to its characters. The tests pick the
    // results by index, in the order in which the objects were listed.
    std::vector<GameObject*> Build(const std::vector<MapObject>& objects) {
        return pickup_test::BuildMap(scene.world, prefabs, objects);
    }
    // Adds the level run that counts coins, hands out letters and says which character is
    // controlled. Only tests that need one of these create it.
    game::GameManager& Run() {
        GameObject& o = scene.world.CreateObject("GameManager");
        return o.AddComponent<game::GameManager>();
    }
    // Keeps the magnet running (as the HUD's timer does) and shows the aura.
    void MagnetOn(CharacterController& c) {
        game::PlayerAnimationController::magnetTime = [] { return 60.0f; };
        c.SetMagnet(true);
    }

    // The coordinates in the tests rest on this level: an object at y = -11 is one unit above the
    // floor, and fire at x = 3 starts two units to the left of ice.
    level_test::LevelScene scene{"plain_run.tmj"};
    engine::PrefabRegistry prefabs;
};

TEST_F(PickupLevelTest, AKeyPickupHandsItsCharacterTheKeyAndHidesOnlyForIt) {
    auto built =
        Build({{"KeyFire", {8, -11}, {}, {0.6f, 0.6f}}, {"KeyIce", {12, -11}, {}, {0.6f, 0.6f}}});
    // The flag names the character the key is meant for: true for fire, false for ice.
    game::AddKeyPickup(*built[0], true);
    game::AddKeyPickup(*built[1], false);
    scene.Frames(10);
    // The ice character walks through the fire key: nothing.
    level_test::LevelScene::Place(scene.Ice(), {8.0f, -12.0f});
    scene.Frames(10);
    EXPECT_TRUE(built[0]->activeSelf());
    EXPECT_FALSE(scene.Ice().hasKey);
    // The fire character walks into it: the character holds the key, the pickup is gone.
    scene.Hold("Horizontal", 1.0f, 90);
    // The held input has to carry fire from x = 3 past the key at x = 8 within these 90 frames.
    // Overshooting does no harm, since the key is taken on the way.
    scene.Frames(90);
    EXPECT_FALSE(built[0]->activeSelf());
    EXPECT_TRUE(scene.Fire().hasKey);
    level_test::LevelScene::Place(scene.Ice(), {12.0f, -12.0f});
    scene.Frames(10);
    EXPECT_FALSE(built[1]->activeSelf());
    EXPECT_TRUE(scene.Ice().hasKey);
}

// The key is built from two objects: the outer one holds the trigger and stays still, and its
// child Art holds the picture and moves. A bobbing trigger would change where the key can be
// touched.
TEST_F(PickupLevelTest, AKeysGemBobsAndGlowsWhileItsTriggerStaysPut) {
    GameObject& key = *Build({{"KeyIce", {8, -11}, {}, {0.6f, 0.6f}}}).at(0);
    engine::Transform* art = key.transform().Find("Art");
    ASSERT_NE(art, nullptr);
    auto* drawn = art->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->sprite(), "Gem/Ice");
    EXPECT_FALSE(key.GetComponent<engine::SpriteRenderer>()->enabled()) << "drawn once, by its art";
    const glm::vec2 keyAt = key.transform().position();
    // Both limits start at the wrong extreme, so the first sampled frame replaces them and high -
    // low becomes the distance the gem really covered.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; i++) {
        scene.Frames(1);
        low = std::min(low, art->position().y);
        high = std::max(high, art->position().y);
    }
    EXPECT_GT(high - low, 0.05f) << "the gem bobs";
    EXPECT_EQ(key.transform().position(), keyAt) << "its trigger stays where the map put it";
    // The glow is looked up under the art, not under the key, so it moves along with the bobbing
    // gem.
    engine::Transform* glow = art->Find("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->gameObject().GetComponent<engine::ParticleEmitter>()->playing());
}

TEST_F(PickupLevelTest, ACoinIsCountedOnceWhenTouchedAndTakesItselfOutOfPlay) {
    game::GameManager& run = Run();
    // The coin hangs 0.7 above the floor, at a height that the body of a character placed at x =
    // 10 covers.
    GameObject& coin = *Build({{"Coin", {10, -11.3f}}}).at(0);
    scene.Frames(5);
    level_test::LevelScene::Place(scene.Fire(), {10.0f, -12.0f});
    scene.Frames(3);
    EXPECT_EQ(run.coinCollectOfLevel, GameConfig::coinValue);
    // The coin is marked as counted at the touch, while it is still fading. This mark is what the
    // walk below puts to the test.
    EXPECT_TRUE(coin.GetComponent<game::CoinItem>()->counted());
    // Walking back and forth over it while it fades counts nothing more.
    for (float x : {9.0f, 10.0f, 11.0f, 10.0f}) {
        level_test::LevelScene::Place(scene.Fire(), {x, -12.0f});
        scene.Frames(2);
    }
    EXPECT_EQ(run.coinCollectOfLevel, GameConfig::coinValue);
    // Gives the fade time to finish; only then does the coin object switch itself off.
    scene.Seconds(0.5);
    EXPECT_FALSE(coin.activeSelf());
}

TEST_F(PickupLevelTest, AMagnetPullsCoinsInAndACoinInFlightIsNotCountedTwice) {
    game::GameManager& run = Run();
    // Two coins in the aura's reach (2.5 around the chest), out of the body's.
    level_test::LevelScene::Place(scene.Ice(), {30.0f, -12.0f});
    // Fire stands at x = 3, so the coins lie 2 units to its right and 1.4 to its left. Ice starts
    // at x = 5, right at the first coin, and had to be moved away so that it could not collect it.
    auto coins = Build({{"Coin", {5.0f, -10.8f}}, {"Coin", {1.6f, -11.0f}}});
    scene.Frames(5);
    // No coin may be counted before the magnet is on; otherwise the total below would not prove
    // that the aura brought them in.
    ASSERT_EQ(run.coinCollectOfLevel, 0);
    const glm::vec2 feet = scene.level.fire->transform().position();
    MagnetOn(scene.Fire());
    int flyingFrames = 0;
    bool touchedWhileFlying = false;
    // Ends as soon as both coins are counted, with 120 frames as the limit if one never arrives.
    for (int i = 0; i < 120 && run.coinCollectOfLevel < 2 * GameConfig::coinValue; ++i) {
        scene.Frames(1);
        auto* first = coins[0]->GetComponent<game::CoinItem>();
        if (first->isMove) {
            ++flyingFrames;
            // The coin passes through the body on its way to the chest.
            const glm::vec2 p = coins[0]->transform().position();
            // Within half a unit of the feet sideways the coin is passing through the body, where
            // a plain touch could count it a second time.
            if (std::abs(p.x - feet.x) < 0.5f) touchedWhileFlying = true;
        }
    }
    // A coin that jumped straight to the chest would give hardly any flying frames, and the double
    // count would go untested.
    EXPECT_GT(flyingFrames, 5);
    EXPECT_TRUE(touchedWhileFlying);
    EXPECT_EQ(run.coinCollectOfLevel, 2 * GameConfig::coinValue);
    scene.Seconds(1.0);
    EXPECT_EQ(run.coinCollectOfLevel, 2 * GameConfig::coinValue);
    EXPECT_FALSE(coins[0]->activeSelf());
    EXPECT_FALSE(coins[1]->activeSelf());
}

TEST_F(PickupLevelTest, TheMagnetAuraTouchesOnlyCoins) {
    // A water pool and a box within the aura's reach of the fire character, not under it.
    Build({{"Water", {6.0f, -11.5f}, {}, {1.5f, 1.0f}}});
    scene.Frames(5);
    MagnetOn(scene.Fire());
    scene.Frames(30);
    EXPECT_FALSE(scene.Fire().isDead) << "the aura dipped the character into the water";
    // The aura does not hold the character up in the air either.
    level_test::LevelScene::Place(scene.Fire(), {3.0f, -9.0f});
    // The character falls 3 units, from y = -9 to the floor at y = -12. If the aura passed for
    // ground it would stay above it.
    scene.Frames(60);
    EXPECT_NEAR(scene.level.fire->transform().position().y, -12.0f, 0.1f);
}

TEST_F(PickupLevelTest, LetterPickupsShowTheNextMissingLettersAndSendTheirOwnPosition) {
    GameConfig::SetCurrentLevel(4);
    GameConfig::SetLevelUnlocked(3);  // a first play of level 4
    GameConfig::SetCurrentIDWordIngame(0);
    const std::string word(GameConfig::ListWordInGame[0]);
    // Three letters are needed: the first is stored as collected, and the second and third go to
    // the two pickups.
    ASSERT_GE(word.size(), 3u);
    GameConfig::SetCollectedLetters({{0, word[0]}});
    auto letters = Build({{"Letter", {9, -11}}, {"Letter", {14, -11}}});
    // The run is created after the pickups are in the level and gives them the missing letters in
    // map order: position 1 to the first, position 2 to the second.
    game::GameManager& run = Run();
    scene.Frames(3);
    auto* a = letters[0]->GetComponent<game::LetterIngameController>();
    auto* b = letters[1]->GetComponent<game::LetterIngameController>();
    ASSERT_TRUE(a->hasLetter() && b->hasLetter());
    EXPECT_EQ(a->letterIngameInfo, (game::LetterInGameInfo{1, word[1]}));
    EXPECT_EQ(b->letterIngameInfo, (game::LetterInGameInfo{2, word[2]}));
    EXPECT_EQ(b->displayLetterText->text, std::string(1, word[2]));

    // The second pickup first: its own letter, with its position, reaches the level run.
    level_test::LevelScene::Place(scene.Ice(), {14.0f, -12.0f});
    scene.Frames(3);
    EXPECT_FALSE(letters[1]->activeSelf());
    // One entry is the letter stored before the level, the other the one just taken. Position 1 is
    // skipped on purpose: a run that merely counted letters would record 1 here instead of 2.
    ASSERT_EQ(run.letterCurrentCollected.size(), 2u);
    EXPECT_EQ(run.letterCurrentCollected.back(), (game::LetterInGameInfo{2, word[2]}));
    EXPECT_TRUE(letters[0]->activeSelf());
}

TEST_F(PickupLevelTest, AHintSignShowsOnTheFirstVisitOnly) {
    GameObject& area = *Build({{"HintSign",
                                {12, -11},
                                R"({"name":"text","type":"string",)"
                                R"("value":"Push the box"})",
                                {3.0f, 2.0f}}})
                            .at(0);
    GameObject* sign =
        area.transform().Find("Hint") ? &area.transform().Find("Hint")->gameObject() : nullptr;
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetComponentInChildren<engine::TextRenderer>(true)->text, "Push the box");
    scene.Frames(3);
    EXPECT_FALSE(sign->activeSelf());
    // Places fire at x and lets a few frames pass, so that entering or leaving the area is noticed
    // before the sign is checked.
    auto visit = [&](float x) {
        level_test::LevelScene::Place(scene.Fire(), {x, -12.0f});
        scene.Frames(3);
    };
    visit(12.0f);
    EXPECT_TRUE(sign->activeSelf());
    // The sign's area is 3 wide around x = 12, so 20 is well outside it.
    visit(20.0f);
    EXPECT_FALSE(sign->activeSelf());
    visit(12.0f);
    EXPECT_FALSE(sign->activeSelf()) << "shown once only";
}

// Pet type 1 belongs to the ice character and stays with it. Type 2 is shared and goes to
// whichever character the run says is controlled.
TEST_F(PickupLevelTest, PetsFollowTheirOwnerAndTheControlledCharacter) {
    auto pets = Build({{"Pet", {20, -10}, R"({"name":"pet","type":"int","value":1})"},
                       {"Pet", {25, -10}, R"({"name":"pet","type":"int","value":2})"}});
    game::GameManager& run = Run();
    scene.Frames(2);
    const auto* ice = CharacterController::Of(*scene.level.ice);
    const auto* fire = CharacterController::Of(*scene.level.fire);
    auto* icePet = pets[0]->GetComponent<game::petMove>();
    auto* shared = pets[1]->GetComponent<game::petMove>();
    // The ice pet starts at its anchor; the shared pet walks over from where it was placed.
    EXPECT_NEAR(pets[0]->transform().position().x, ice->posPet->transform().position().x, 1e-3);
    EXPECT_TRUE(shared->isMove);
    // The shared pet has about 22 units to cover, from x = 25 to the fire character near x = 3. It
    // must have arrived and stopped by the end of this time.
    scene.Seconds(12.0);
    EXPECT_NEAR(pets[1]->transform().position().x, fire->posPet->transform().position().x, 1e-3)
        << "follows the controlled fire character";
    EXPECT_FALSE(shared->isMove);
    // Hands control to ice. The target of the shared pet changes to the other character, so it has
    // to set off again.
    run.fire = false;
    scene.Frames(2);
    EXPECT_TRUE(shared->isMove) << "the ice character is controlled now";
    // One frame after the win the ice pet stands exactly on its character's position, no longer at
    // the anchor it followed before.
    run.win = true;
    scene.Frames(1);
    EXPECT_TRUE(icePet->isVic);
    EXPECT_EQ(pets[0]->transform().position(), scene.level.ice->transform().position());
    icePet->Pbienmat();
    EXPECT_FALSE(pets[0]->activeSelf());
}

}  // namespace
