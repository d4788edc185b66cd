// The map and list screens' rules that stand on their own: scene names, which stars a button
// shows, the scroll to the active button, the page a list opens on, the stars of a won run.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/Prefs.h"
#include "game/core/GameConfig.h"
#include "game/progression/LevelInfo.h"
#include "game/progression/LevelPage.h"
#include "game/progression/LevelResults.h"
#include "game/progression/MapController.h"
#include "game/progression/RotateAvatar.h"
#include "support/SavedProfile.h"

namespace {

using game::GameConfig;

TEST(MapRulesTest, SceneNamesFollowTheThreeWorlds) {
    // The number in a name starts again at 1 in each world, so level 31 is 31 - 30 = 1 in Frozen
    // and level 51 is 51 - 50 = 1 in Desert. The cases sit on both sides of each border, and
    // anything past 70 gives Home.
    const std::pair<int, const char*> cases[] = {
        {1, "Forest1"},  {30, "Forest30"}, {31, "Frozen1"}, {50, "Frozen20"},
        {51, "Desert1"}, {70, "Desert20"}, {71, "Home"},    {200, "Home"}};
    for (auto [level, name] : cases)
        EXPECT_EQ(game::GetSceneIndex(level), name) << level;
}

TEST(MapRulesTest, APassedButtonShowsItsStarsAnOpenOneNone) {
    using game::ShownStars;
    struct Case {
        int stars;
        bool passed;
        ShownStars shown;
    };
    // The slots do not fill from one side: a single star lights the second slot, and the second
    // star adds the first slot.
    const Case cases[] = {
        {0, true, {false, false, false}},  {1, true, {false, true, false}},
        {2, true, {true, true, false}},    {3, true, {true, true, true}},
        {3, false, {false, false, false}},  // stars stored for a level not passed stay hidden
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::StarsShown(c.stars, c.passed), c.shown) << c.stars << " " << c.passed;
}

TEST(MapRulesTest, TheScrollBringsTheActiveButtonIntoViewWithinBounds) {
    using game::MapController;
    // Three sections over 5760: b = 3840, the offset b / -6 = -640.
    EXPECT_FLOAT_EQ(MapController::ScrollPosition(2560.0f, 3, 5760.0f), 0.5f);
    // Worked through with the figures above: (1600 - 640) / 3840 = 0.25, just as 2560 gives 1920 /
    // 3840 = 0.5.
    EXPECT_FLOAT_EQ(MapController::ScrollPosition(1600.0f, 3, 5760.0f), 0.25f);
    // (100 - 640) / 3840 is negative and is held at 0. In the next line (5700 - 640) / 3840 is
    // about 1.32 and is held at 1.
    EXPECT_FLOAT_EQ(MapController::ScrollPosition(100.0f, 3, 5760.0f), 0.0f) << "clamped";
    EXPECT_FLOAT_EQ(MapController::ScrollPosition(5700.0f, 3, 5760.0f), 1.0f) << "clamped";
    // With one section the scrollable length is 1920 - 1920 / 1 = 0, so the usual division has no
    // meaning and the position has to be 0.
    EXPECT_FLOAT_EQ(MapController::ScrollPosition(500.0f, 1, 1920.0f), 0.0f)
        << "one section has nothing to scroll";
}

TEST(MapRulesTest, TheListOpensOnThePageOfTheNextLevel) {
    // Each case is the highest page index, the last level passed and the page expected. Ten levels
    // share a page: after level 9 the next one is still on page 0, after level 10 it is level 11
    // on page 1. From 70 on, the result stays at the highest index, 6.
    const std::tuple<int, int, int> cases[] = {{6, 0, 0},  {6, 9, 0},  {6, 10, 1}, {6, 12, 1},
                                               {6, 69, 6}, {6, 70, 6}, {6, 150, 6}};
    for (auto [max, unlock, page] : cases)
        EXPECT_EQ(game::LevelPage::OpenIndex(max, unlock), page) << max << " " << unlock;
}

TEST(MapRulesTest, StarsOfAWonRunAndTheirRecordOnlyGoUp) {
    EXPECT_EQ(game::StarsForDeaths(0), 3);
    EXPECT_EQ(game::StarsForDeaths(1), 2);
    EXPECT_EQ(game::StarsForDeaths(2), 2);
    EXPECT_EQ(game::StarsForDeaths(3), 1);

    // Has to exist before the first record, because RecordWonLevel writes to the saved data.
    testing_support::SavedProfile profile;
    // Stars are stored under the scene name and not the level number, so level 12 is read back as
    // Forest12 and level 33, below, as Frozen3.
    game::RecordWonLevel(12, 2);
    EXPECT_EQ(GameConfig::GetlevelUnlock(), 12);
    EXPECT_EQ(GameConfig::GetStarLevel("Forest12"), 2);
    // The unlocked level keeps its maximum, so winning level 3 after level 12 stores the stars of
    // level 3 and leaves 12 in place.
    game::RecordWonLevel(3, 1);  // a replay of an earlier level
    EXPECT_EQ(GameConfig::GetlevelUnlock(), 12);
    EXPECT_EQ(GameConfig::GetStarLevel("Forest3"), 1);
    game::RecordWonLevel(12, 1);
    EXPECT_EQ(GameConfig::GetStarLevel("Forest12"), 2) << "a worse replay keeps the best";
    game::RecordWonLevel(33, 3);
    EXPECT_EQ(GameConfig::GetStarLevel("Frozen3"), 3);
    EXPECT_EQ(GameConfig::GetlevelUnlock(), 33);
}

TEST(MapRulesTest, TheMarkerPinAndTheTurningPicture) {
    // The pin stands above the button at 0, hangs below it at 180.
    const glm::vec2 up = game::RotateAvatar::PinOffset(0.0f, 100.0f);
    // The sine and cosine of half a turn are not exact in floats, hence the tolerances in the
    // checks below.
    const glm::vec2 down = game::RotateAvatar::PinOffset(180.0f, 100.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-4f);
    EXPECT_NEAR(up.y, 100.0f, 1e-4f);
    EXPECT_NEAR(down.y, -100.0f, 1e-4f);

    // A turn in space is shown by scaling a flat picture. The side along the axis keeps its length
    // and the other is multiplied by the cosine of the angle: 0 at 90 degrees, -1 at 180, where
    // the minus sign flips the picture.
    const glm::vec2 quarter = game::RotateImg::TurnedScale({0.0f, 1.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-5f) << "edge on, about the up axis";
    EXPECT_FLOAT_EQ(quarter.y, 1.0f);
    const glm::vec2 flat = game::RotateImg::TurnedScale({1.0f, 0.0f, 0.0f}, 180.0f);
    EXPECT_FLOAT_EQ(flat.x, 1.0f);
    EXPECT_NEAR(flat.y, -1.0f, 1e-5f) << "upside down, about the right axis";
}

}  // namespace
