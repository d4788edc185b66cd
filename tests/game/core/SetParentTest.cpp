// SetParent on a moving platform: the fire character rides it and is let go when it leaves.
#include "game/core/SetParent.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::RigidbodyType2D;
using engine::World;

constexpr double kStep = 0.02;  // one fixed step per frame

class SetParentTest : public ::testing::Test {
protected:
    GameObject& MakePlatform(const char* name, glm::vec2 at) {
        GameObject& p = world.CreateObject(name);
        p.transform().SetPosition(at);
        p.AddComponent<engine::Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        p.AddComponent<BoxCollider2D>(glm::vec2{4.0f, 0.5f});
        p.AddComponent<game::SetParent>();
        return p;
    }
    GameObject& MakeBody(const char* name, const char* tag, glm::vec2 at) {
        GameObject& b = world.CreateObject(name);
        b.SetTag(tag);
        b.transform().SetPosition(at);
        b.AddComponent<engine::Rigidbody2D>().SetFixedRotation(true);
        b.AddComponent<BoxCollider2D>(glm::vec2{0.8f, 0.8f});
        return b;
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++)
            world.Frame(kStep);
    }

    World world;
};

TEST_F(SetParentTest, PlayerIsCarriedAndDetachedWhenItLeaves) {
    GameObject& platform = MakePlatform("platform", {0.0f, 0.0f});
    GameObject& fire = MakeBody("fire", "Player", {0.0f, 0.8f});
    GameObject& box = MakeBody("box", "box", {1.5f, 0.8f});
    Frames(30);  // both land
    EXPECT_EQ(fire.transform().parent(), &platform.transform());
    EXPECT_EQ(box.transform().parent(), nullptr);  // only "Player" rides
    glm::vec2 start = fire.transform().position();
    EXPECT_NEAR(start.x, 0.0f, 0.01f);  // the world pose was kept when it became a child

    for (int i = 0; i < 50; i++) {  // the platform moves 1 unit to the left
        platform.transform().Translate({-0.02f, 0.0f});
        world.Frame(kStep);
    }
    EXPECT_NEAR(fire.transform().position().x, start.x - 1.0f, 0.05f);
    EXPECT_NEAR(fire.transform().position().y, start.y, 0.05f);

    // It jumps away: the touch ends and it is back at the scene root where it is.
    fire.GetComponent<engine::Rigidbody2D>()->SetPosition({10.0f, 5.0f});
    Frames(2);
    EXPECT_EQ(fire.transform().parent(), nullptr);
    EXPECT_NEAR(fire.transform().position().x, 10.0f, 0.1f);
    EXPECT_NEAR(fire.transform().position().y, 5.0f, 0.1f);
}

TEST_F(SetParentTest, InactivePlayerStaysOnThePlatform) {
    GameObject& platform = MakePlatform("platform", {0.0f, 0.0f});
    GameObject& fire = MakeBody("fire", "Player", {0.0f, 0.8f});
    Frames(30);
    ASSERT_EQ(fire.transform().parent(), &platform.transform());
    fire.SetActive(false);  // its collider leaves the world: the touch ends while it is inactive
    Frames(2);
    EXPECT_EQ(fire.transform().parent(), &platform.transform());
}

// Stepping from one platform onto the next: the old platform's exit may come after the new
// platform's enter, and must not pull the character off the new one.
TEST_F(SetParentTest, ExitOfTheOldPlatformLeavesTheNewParent) {
    GameObject& a = MakePlatform("a", {0.0f, 0.0f});
    GameObject& b = MakePlatform("b", {4.0f, 0.0f});
    GameObject& fire = MakeBody("fire", "Player", {0.0f, 0.8f});
    Frames(30);
    ASSERT_EQ(fire.transform().parent(), &a.transform());

    engine::Collision2D touch;
    touch.collider = fire.GetComponent<BoxCollider2D>();
    b.GetComponent<game::SetParent>()->OnCollisionEnter2D(touch);
    a.GetComponent<game::SetParent>()->OnCollisionExit2D(touch);
    EXPECT_EQ(fire.transform().parent(), &b.transform());
    b.GetComponent<game::SetParent>()->OnCollisionExit2D(touch);
    EXPECT_EQ(fire.transform().parent(), nullptr);
}

}  // namespace
