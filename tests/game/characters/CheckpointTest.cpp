// The level's checkpoint store.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/characters/LevelManager.h"

namespace {

// The bool picks one of two slots: true holds A, false holds B. The position is read from the
// stored transform at each call, so moving A to x = 5 shows up without a second SetCheckPoint.
TEST(CheckpointTest, SlotsAreSeparateAndEmptyOrGoneSlotsAnswerTheOrigin) {
    engine::World world;
    auto& levels = world.CreateObject("Level").AddComponent<game::LevelManager>();
    EXPECT_EQ(levels.GetCheckPointPos(true), glm::vec3(0.0f));
    engine::GameObject& a = world.CreateObject("A");
    a.transform().SetPosition({3.0f, 4.0f});
    engine::GameObject& b = world.CreateObject("B");
    b.transform().SetPosition({-1.0f, 2.0f});
    levels.SetCheckPoint(true, &a.transform());
    levels.SetCheckPoint(false, &b.transform());
    EXPECT_EQ(levels.GetCheckPointPos(true), glm::vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(levels.GetCheckPointPos(false), glm::vec3(-1.0f, 2.0f, 0.0f));
    a.transform().SetPosition({5.0f, 4.0f});
    EXPECT_EQ(levels.GetCheckPointPos(true).x, 5.0f) << "follows the checkpoint object";
    // One frame runs after Destroy so that the removal is complete before the slot is read; the
    // slot then answers like one that was never set.
    world.Destroy(a);
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(levels.GetCheckPointPos(true), glm::vec3(0.0f));
    levels.SetCheckPoint(false, nullptr);
    EXPECT_EQ(levels.GetCheckPointPos(false), glm::vec3(0.0f));
}

}  // namespace
