// The win as the player sees it, in the first shipped level built as the game runs it: the
// hints go and confetti falls at once, the result card pops in and counts the run's coins up,
// then shows the word's letters (the found ones lit) and the way on, and the doors light up as
// they close. Beside the balance, the run's coins count up as they come in while the balance
// stays what the profile holds.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTable.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/core/LetterInGameInfo.h"
#include "game/elements/ExitDoor.h"
#include "game/level/GameManager.h"
#include "game/level/RunCoins.h"
#include "game/level/WinCard.h"
#include "support/SceneQueries.h"
#include "support/SceneRun.h"

namespace {

using game::GameManager;
using game::WinCard;
using testing_support::TextOf;

engine::SceneInfo Level(int level) {
    engine::SceneInfo s;
    s.buildIndex = level + 1;
    return s;
}

bool Shown(const engine::World& world, const std::string& name) {
    return world.Find(name) != nullptr;  // Find sees active objects only
}

int CountNamed(const engine::World& world, const std::string& name) {
    int n = 0;
    for (const auto& o : world.objects())
        n += o->name() == name && o->activeInHierarchy();
    return n;
}

class WinCardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR); }
    engine::LogCapture quiet;
};

TEST_F(WinCardTest, TheWinShowsConfettiTheCardCountingTheCoinsTheLettersTheWayOnAndTheDoorsLight) {
    testing_support::SceneRun run(Level(1));
    GameManager* gm = GameManager::LiveInstance();
    ASSERT_TRUE(gm);
    ASSERT_FALSE(gm->letterWordInGame.empty()) << "level 1 of a new player carries a word";
    gm->CollectLetterInGame(gm->letterWordInGame[1]);
    gm->coinCollectOfLevel = 400;
    ASSERT_TRUE(Shown(run.world, "TutorialHints"));
    auto* card = run.world.FindObjectOfType<WinCard>();
    ASSERT_TRUE(card);
    EXPECT_FALSE(Shown(run.world, "WinCardPanel")) << "no card before the win";

    game::EventDispatcher::PostEvent(nullptr, game::EventID::Victory);
    run.Frames(1);
    EXPECT_TRUE(card->begun());
    EXPECT_FALSE(Shown(run.world, "TutorialHints")) << "the hints go with the win";
    EXPECT_EQ(CountNamed(run.world, "Confetti"), 9);
    run.Seconds(0.6);
    int falling = 0;
    for (auto* e : run.world.FindObjectsOfType<engine::ParticleEmitter>())
        if (e->gameObject().name() == "Confetti") falling += e->aliveCount();
    EXPECT_GE(falling, 9 * 14) << "every confetti piece is in the air";

    struct Step {
        float at;
        bool card, letters, wayOn;
        int coinsMin, coinsMax;
    };
    const Step steps[] = {
        {0.7f, false, false, false, 0, 0},
        {1.0f, true, false, false, 0, 0},     // popped in, not counting yet
        {1.6f, true, false, false, 1, 399},   // counting up
        {2.3f, true, true, false, 400, 400},  // counted, the letters show
        {2.8f, true, true, true, 400, 400},   // the way on
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        run.Frames(static_cast<int>((s.at - card->elapsed()) * 60.0f + 0.5f));
        EXPECT_EQ(Shown(run.world, "WinCardPanel"), s.card);
        EXPECT_EQ(Shown(run.world, "WinLetters"), s.letters);
        EXPECT_EQ(Shown(run.world, "WinWayOn"), s.wayOn);
        EXPECT_GE(card->shownCoins(), s.coinsMin);
        EXPECT_LE(card->shownCoins(), s.coinsMax);
        if (s.card) {
            EXPECT_EQ(TextOf(run.world, "WinCoins"), std::to_string(card->shownCoins()));
        }
    }
    // One tile a letter, the found one lit in gold.
    const std::size_t letters = gm->letterWordInGame.size();
    EXPECT_EQ(run.world.Find("WinLetters")->transform().childCount(), static_cast<int>(letters));
    EXPECT_EQ(TextOf(run.world, "WinWayOn"),
              GameManager::GoesHomeAfterWin() ? "Back home" : "Next: Level 2");
    // Each exit door had its light as it closed.
    int doors = 0;
    for (auto* d : run.world.FindObjectsOfType<game::ExitDoor>())
        doors += d->gameObject().activeInHierarchy();
    EXPECT_GT(doors, 0);
    int lights = 0;
    for (const auto& o : run.world.objects())
        lights += o->name() == "DoorLight";
    EXPECT_EQ(lights, doors);

    // A second Victory does not start it over.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::Victory);
    EXPECT_GT(card->elapsed(), 2.5f);
}

TEST_F(WinCardTest, TheRunsCoinsCountUpBesideTheBalanceWhichStaysTheProfiles) {
    testing_support::SceneRun run(Level(1), [] { game::GameConfig::SetGold(750.0f); });
    GameManager* gm = GameManager::LiveInstance();
    ASSERT_TRUE(gm);
    auto* counter = run.world.FindObjectOfType<game::RunCoins>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(TextOf(run.world, "RunCoinText"), "+0");
    const std::string balance = TextOf(run.world, "CoinText");
    EXPECT_EQ(balance, "750");

    for (int i = 0; i < 3; ++i)
        gm->CollectCoin(100);
    run.Frames(3);
    EXPECT_GT(counter->shown(), 0);
    EXPECT_LT(counter->shown(), 300) << "it counts up rather than jumping";
    run.Seconds(1.0);
    EXPECT_EQ(TextOf(run.world, "RunCoinText"), "+300");
    EXPECT_EQ(TextOf(run.world, "CoinText"), balance) << "the balance moves only when paid";
    EXPECT_EQ(game::GameConfig::Gold(), 750.0f);
}

}  // namespace
