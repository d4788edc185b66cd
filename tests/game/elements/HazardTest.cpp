// The hazards on small maps loaded through the level loader: saws on their tracks and paths,
// the spike row's rhythm, falling spikes and the falling rock (once each), the bomb, the
// updraft, the torch's blink, blades, creatures, the scroller, which character each deadly
// tag kills, and the map checks of the hazard prefabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/ClipAnimator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/MapReport.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventDispatcher.h"
#include "game/elements/Bomb.h"
#include "game/elements/ElementUse.h"
#include "game/elements/FallingRock.h"
#include "game/elements/OffsetScroller.h"
#include "game/elements/Saw.h"
#include "game/elements/SawMoveItemController.h"
#include "game/elements/SpiderMove.h"
#include "game/elements/SpikesFalling.h"
#include "game/elements/SprikesUpDown.h"
#include "game/elements/Torch.h"
#include "game/elements/TriggerEF.h"
#include "game/elements/aroundMe.h"
#include "game/elements/enemeMove.h"
#include "game/elements/phanLuc.h"
#include "game/level/LevelScenarioTestScene.h"
#include "game/level/PoolingManager.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The floor of plain_run.tmj: its top at y -12; the fire boy stands at x 3, the ice girl at 5.
constexpr float kFloor = -12.0f;

// A map object in world units (y up): a point at (x, y), or a rectangle centred there.
json Obj(const std::string& type, const std::string& name, float x, float y, float w = 0,
         float h = 0, json props = json::array()) {
    // A map object's position is its top left corner in pixels with y pointing down, at 32 pixels
    // to the unit. A 2 by 2 rectangle centred at (8, -11) therefore gets x = (8 - 1) * 32 = 224, y
    // = -(-11 + 1) * 32 = 320, and a width and height of 64.
    json o{{"type", type}, {"name", name}, {"rotation", 0}, {"visible", true}};
    o["width"] = w * 32;
    o["height"] = h * 32;
    o["x"] = (x - w * 0.5f) * 32;
    o["y"] = -(y + h * 0.5f) * 32;
    // With no size the corner and the centre coincide, so the formulas above hold for points as
    // well; the flag tells the map reader which of the two it has. An object with just one side at
    // zero stays a rectangle.
    if (w == 0 && h == 0) o["point"] = true;
    if (!props.empty()) o["properties"] = props;
    return o;
}

// The outer braces hold pairs that begin with a string, which nlohmann::json turns into an object
// and not into an array of arrays.
json Prop(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

// plain_run.tmj with the objects added; an "object" property holds the index (in Add order)
// of the object it refers to.
class HazardMap {
public:
    // The index returned is a provisional reference, to be passed to Ref. It stays good because
    // objects are appended and never removed or reordered.
    int Add(json o) {
        objects_.push_back(std::move(o));
        return static_cast<int>(objects_.size()) - 1;
    }
    int Marker(float x, float y) { return Add(Obj("", "marker", x, y)); }
    // Turns indices into real ids. New objects are numbered from the map's own nextobjectid, so
    // they can't clash with those already there. If that is 20, objects 0, 1 and 2 get ids 20, 21
    // and 22, and an "object" property holding 1 is written as 21.
    std::filesystem::path Write(const testing_support::TempDir& dir) const {
        std::ifstream in(level_test::LevelFixture("plain_run.tmj"));
        json map = json::parse(in);
        const int first = map["nextobjectid"].get<int>();
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            // Works on a copy, so objects_ keeps its indices; shifting them in place would spoil a
            // second call.
            json o = objects_[i];
            o["id"] = first + static_cast<int>(i);
            if (o.contains("properties"))
                for (json& p : o["properties"])
                    if (p["type"] == "object") p["value"] = first + p["value"].get<int>();
            map["layers"][0]["objects"].push_back(o);
        }
        map["nextobjectid"] = first + static_cast<int>(objects_.size());
        const std::filesystem::path file = dir / "hazards.tmj";
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete on disk before its path goes back to the loader.
        std::ofstream(file) << map.dump(1);
        return file;
    }

private:
    std::vector<json> objects_;
};

// The index must come from Add or Marker on the same HazardMap, since Write adds that map's first
// free id to it.
json Ref(const std::string& name, int index) {
    return Prop(name, "object", index);
}

// A level made from a map written on the spot. The map goes to the level's own temporary directory
// while the rest of the content comes from the source tree, so the content root is set before
// loading. As with the furniture, a failed load is reported but does not stop the test.
class HazardLevel : public testing_support::CharacterTestRun {
public:
    explicit HazardLevel(const HazardMap& map) {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        game::ElementUse::Clear();
        level = game::LoadLevel(world, map.Write(dir));
        EXPECT_TRUE(level.ok()) << ::testing::PrintToString(level.errors);
        Frames(1);
    }
    // Returns null when the level has no T. It suits maps that hold one object of the kind; the
    // test with two blades looks them up by name instead.
    template <class T>
    T* Find() {
        return world.FindObjectOfType<T>();
    }
    game::CharacterController& Fire() { return *game::CharacterController::Of(*level.fire); }
    game::CharacterController& Ice() { return *game::CharacterController::Of(*level.ice); }
    // Puts a character's feet at p, standing still.
    void Put(game::CharacterController& c, glm::vec2 p) { level_test::LevelScene::Place(c, p); }

    testing_support::TempDir dir;
    game::LevelLoadResult level;
};

// --- saws -----------------------------------------------------------------------------------

TEST(HazardTest, APingPongSawTurnsAtItsEndsWhereverItStarts) {
    // The cases differ in where the saw starts and which marker is higher. In all of them it has
    // to end up moving between the same two ends, so a start outside the track must lead back onto
    // it and not further away.
    struct Case {
        const char* what;
        bool moveY;
        glm::vec2 start, pos1, pos2;
        float firstDirection;  // sign of the first step along the track
    };
    const float y = kFloor + 3.0f;
    for (const Case& k : {
             Case{"between the ends", false, {10, y}, {8, y}, {12, y}, 1.0f},
             Case{"beyond pos2", false, {14, y}, {8, y}, {12, y}, -1.0f},
             Case{"vertical, beyond pos2",
                  true,
                  {10, kFloor + 6},
                  {10, kFloor + 2},
                  {10, kFloor + 4},
                  -1.0f},
             Case{"pos1 above pos2 (markers the other way round)",
                  false,
                  {10, y},
                  {12, y},
                  {8, y},
                  1.0f},
         }) {
        SCOPED_TRACE(k.what);
        HazardMap m;
        const int a = m.Marker(k.pos1.x, k.pos1.y);
        const int b = m.Marker(k.pos2.x, k.pos2.y);
        m.Add(Obj("Saw", "saw", k.start.x, k.start.y, 0, 0,
                  {Ref("pos1", a), Ref("pos2", b), Prop("moveY", "bool", k.moveY),
                   Prop("speedMove", "int", 4)}));
        HazardLevel s(m);
        game::Saw* saw = s.Find<game::Saw>();
        ASSERT_NE(saw, nullptr);
        // Index into a glm vector, 0 for x and 1 for y, so that one body of checks serves both
        // horizontal and vertical tracks.
        const int axis = k.moveY ? 1 : 0;
        const float before = saw->saw->transform().position()[axis];
        s.Frames(2);
        const float after = saw->saw->transform().position()[axis];
        // The product is positive when the step has the expected sign: moving from 14.0 to 13.9
        // with a direction of -1 gives +0.1. Standing still gives 0 and fails.
        EXPECT_GT((after - before) * k.firstDirection, 0.0f);
        // Rolling: turning clockwise (negative) while moving up the axis.
        EXPECT_EQ(saw->rotate > 0, saw->move < 0);
        // The ends are sorted because pos1 may be the higher one, as in the last case.
        const float lo = std::min(k.pos1[axis], k.pos2[axis]);
        const float hi = std::max(k.pos1[axis], k.pos2[axis]);
        float seenLo = 1e9f, seenHi = -1e9f;
        for (int i = 0; i < 300; ++i) {
            s.Frames(1);
            const float at = saw->saw->transform().position()[axis];
            // A saw that starts at 14 on a track from 8 to 12 would otherwise leave seenHi at 14.
            // Leaving out the opening frames measures the settled motion, and the remaining four
            // seconds show both ends.
            if (i > 60) {  // back on the track by then
                seenLo = std::min(seenLo, at);
                seenHi = std::max(seenHi, at);
            }
        }
        EXPECT_NEAR(seenLo, lo, 0.15f);
        EXPECT_NEAR(seenHi, hi, 0.15f);
    }
}

TEST(HazardTest, ASawsWhirrIsSwitchedByTheEffectsSettingWhileOnScreen) {
    HazardMap m;
    const int a = m.Marker(6, kFloor + 2);
    const int b = m.Marker(9, kFloor + 2);
    m.Add(Obj("Saw", "saw", 7, kFloor + 2, 0, 0, {Ref("pos1", a), Ref("pos2", b)}));
    HazardLevel s(m);
    engine::NullBackend backend;
    // Drawing is what tells the saw that it is on screen. Before the first Render its source is
    // off even though the game has been running.
    engine::RenderSystem render(s.world, backend);
    engine::AudioSource* source = s.Find<game::Saw>()->audioSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->enabled()) << "silent until it is seen";
    s.Frames(3);
    render.Render();
    EXPECT_TRUE(source->enabled()) << "on screen with effects on";
    EXPECT_TRUE(source->loop());
    // The event takes effect during the call: the source is checked straight after, with no frame
    // in between. Switching it on again works because the saw is still on screen.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::SetSound, false);
    EXPECT_FALSE(source->enabled());
    game::EventDispatcher::PostEvent(nullptr, game::EventID::SetSound, true);
    EXPECT_TRUE(source->enabled());
}

TEST(HazardTest, APathSawGoesRoundItsWaypointsAfterItsDelay) {
    struct Case {
        const char* what;
        int waypoints;
        int startIndex;
        float delay;
    };
    for (const Case& k :
         {Case{"three waypoints from 0", 3, 0, 0.0f}, Case{"one waypoint", 1, 0, 0.0f},
          Case{"from the last, after 1 s", 3, 2, 1.0f}}) {
        SCOPED_TRACE(k.what);
        HazardMap m;
        // The legs measure 4, 3.6 and 3.6 units, which makes the loop of 11.2 used at the end of
        // the test.
        const std::vector<glm::vec2> at{{8, kFloor + 2}, {12, kFloor + 2}, {10, kFloor + 5}};
        json props = json::array();
        for (int i = 0; i < k.waypoints; ++i)
            props.push_back(Ref("waypoint" + std::to_string(i + 1), m.Marker(at[i].x, at[i].y)));
        props.push_back(Prop("startIndex", "int", k.startIndex));
        props.push_back(Prop("startDelay", "float", k.delay));
        props.push_back(Prop("speedMove", "float", 4.0));
        // The object is placed well away from its waypoints, so finding the saw exactly at the
        // start waypoint proves that it was moved there and not left where the map had it.
        m.Add(Obj("PathSaw", "path saw", 20, kFloor + 6, 0, 0, props));
        HazardLevel s(m);
        auto* saw = s.Find<game::SawMoveItemController>();
        ASSERT_NE(saw, nullptr);
        const glm::vec2 start = at[k.startIndex];
        EXPECT_EQ(saw->sawTransform->transform().position(), start);
        // The index names the waypoint it is heading for, not the one it is at. From the last of
        // three this is (2 + 1) % 3 = 0, and with a single waypoint (0 + 1) % 1 = 0, the saw's own
        // place.
        EXPECT_EQ(saw->indexTransformMove, (k.startIndex + 1) % k.waypoints);
        const float rot0 = saw->sawTransform->transform().localRotation();
        s.Seconds(0.5);
        EXPECT_LT(saw->sawTransform->transform().localRotation(), rot0) << "turns from the start";
        // The delay holds back the travel but not the turning. After 0.5 s the delayed saw has not
        // moved; a further second brings it to 1.5 s, half a second into its travel, level with
        // the saws that had no delay.
        if (k.delay > 0) {
            EXPECT_EQ(saw->sawTransform->transform().position(), start) << "still waiting";
            s.Seconds(k.delay);
        }
        // A single waypoint gives a leg of length zero. The saw must stay exactly on it, and the
        // checks on distance covered have no meaning, so the case ends here.
        if (k.waypoints == 1) {
            s.Seconds(1.0);
            EXPECT_EQ(saw->sawTransform->transform().position(), start);
            continue;
        }
        const glm::vec2 next = at[(k.startIndex + 1) % k.waypoints];
        const float left = glm::length(next - start);
        EXPECT_LT(glm::length(next - saw->sawTransform->transform().position()), left);
        // All the way round the loop: 11.2 units at 4 a second, 0.5 s of it gone.
        s.Seconds(2.3);
        EXPECT_LT(glm::length(start - saw->sawTransform->transform().position()), 0.2f)
            << "back near where it started";
    }
}

// --- spikes ---------------------------------------------------------------------------------

TEST(HazardTest, TheSpikeRowStrikesInOrderAfter2sThenEvery3s) {
    HazardMap m;
    m.Add(Obj("SpikeRow", "spikes", 10, kFloor + 0.4f, 1.5f, 0.8f));
    HazardLevel s(m);
    auto* row = s.Find<game::SprikesUpDown>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->animators.size(), 3u);
    // The frame at which each spike enters its strike, for the first two rounds.
    std::vector<std::vector<std::int64_t>> strikes(3);
    const std::int64_t begin = s.frame();
    std::vector<bool> was(3, false);
    // Nine seconds hold two full rounds and stop short of the third: the second ends at 6.2 s, and
    // with the 3 s pause the next would start at 9.2.
    for (int f = 0; f < 60 * 9; ++f) {
        s.Frames(1);
        for (int i = 0; i < 3; ++i) {
            const bool now = row->animators[i]->IsInState("Strike");
            // Counts the change into the strike and not the frames spent in it, so a strike
            // lasting many frames gives a single entry.
            if (now && !was[i]) strikes[i].push_back(s.frame() - begin);
            was[i] = now;
        }
    }
    // First round at 2.0, 2.2, 2.4 s; the round ends 0.2 s after the last; the next begins 3 s
    // later: 5.6, 5.8, 6.0 s.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Fatal, because the lines below read entries 0 and 1.
        ASSERT_GE(strikes[i].size(), 2u);
        EXPECT_NEAR(strikes[i][0] / 60.0, 2.0 + 0.2 * i, 0.05);
        EXPECT_NEAR(strikes[i][1] / 60.0, 5.6 + 0.2 * i, 0.05);
    }
    // A disabled row stops striking.
    row->SetEnabled(false);
    // Longer than the 3 s pause between rounds, so a row that went on running would have struck
    // again by now. The routine count then shows that it has ended and is not merely waiting.
    s.Seconds(4.0);
    for (auto& a : row->animators)
        EXPECT_FALSE(a->IsTriggerSet("Down"));
    EXPECT_EQ(row->runningRoutineCount(), 0);
}

TEST(HazardTest, FallingSpikesDropOnceOnACharacterAndBreakOnTheFloor) {
    HazardMap m;
    // The ceiling's centre is at 6.25 and it is 0.5 thick, so its underside lies at 6.0, exactly
    // where the spikes are hung.
    m.Add(Obj("Ground", "ceiling", 10, kFloor + 6.25f, 4, 0.5f));
    m.Add(Obj("FallingSpikes", "spikes", 10, kFloor + 6.0f, 0, 0,
              {Prop("reach", "float", 5.0), Prop("gravity", "float", 3.0)}));
    HazardLevel s(m);
    auto* spikes = s.Find<game::SpikesFalling>();
    ASSERT_NE(spikes, nullptr);
    const float y0 = spikes->transform().position().y;
    s.Seconds(1.0);
    EXPECT_FALSE(spikes->falling);
    EXPECT_FLOAT_EQ(spikes->transform().position().y, y0) << "hangs until someone comes";
    // A Ref turns false once its object is destroyed, which makes it possible to wait for the
    // spikes to break. The plain pointer in spikes must not be used after that.
    engine::Ref<engine::GameObject> object = &spikes->gameObject();
    game::PoolingManager* pool = game::PoolingManager::LiveInstance();
    ASSERT_NE(pool, nullptr);
    // Noted before the fall, since the level decides how many effects wait in the pool.
    const int freeBefore = pool->FreeCountOf(game::EffectKind::RockFallBreak);
    s.Put(s.Ice(), {12.5f, kFloor});  // not below: nothing
    s.Frames(5);
    EXPECT_FALSE(spikes->falling);
    s.Put(s.Fire(), {10.0f, kFloor});
    s.Frames(3);
    EXPECT_TRUE(spikes->falling);
    EXPECT_FLOAT_EQ(spikes->rigidbody2D->gravityScale(), 3.0f);
    EXPECT_FALSE(spikes->zone->enabled()) << "fires once";
    EXPECT_EQ(game::ElementUse::ByKind().at("pressed"), 1);
    // The wait covers the fall from 6 units up onto the fire boy and then the floor. From here on
    // the test looks at traces left elsewhere: his death, the sound log and the pool.
    ASSERT_TRUE(s.run.StepUntil([&] { return !object; }, 120));
    EXPECT_TRUE(s.Fire().isDead) << "the spikes hit him";
    EXPECT_EQ(engine::AudioMixer::log().OneShotCount("SpikeBreak"), 1);
    // One effect is taken from the free ones. If none was free the count stays at 0, hence the
    // max; the next check, total minus free, finds one in use either way.
    EXPECT_EQ(pool->FreeCountOf(game::EffectKind::RockFallBreak), std::max(0, freeBefore - 1));
    EXPECT_EQ(pool->CountOf(game::EffectKind::RockFallBreak) -
                  pool->FreeCountOf(game::EffectKind::RockFallBreak),
              1)
        << "one break effect out";
    s.Seconds(5.1);
    EXPECT_EQ(pool->CountOf(game::EffectKind::RockFallBreak),
              pool->FreeCountOf(game::EffectKind::RockFallBreak))
        << "back in the pool after 5 s";
}

// --- the falling rock -----------------------------------------------------------------------

TEST(HazardTest, TheRockShakesFallsOnceShakesTheCameraAndRestsAsAStone) {
    HazardMap m;
    // The rock is added before its trigger because the trigger's property needs the rock's index.
    const int rock = m.Add(Obj("FallingRock", "rock", 12, kFloor + 5, 0, 0,
                               {Prop("delay", "float", 1.0), Prop("size", "float", 1.2)}));
    // The zone covers x from 7 to 9, well to the left of the rock at 12, so the fire boy can set
    // it off without standing under it.
    m.Add(Obj("RockTrigger", "rock zone", 8, kFloor + 1, 2, 2, {Ref("rock", rock)}));
    HazardLevel s(m);
    auto* falling = s.Find<game::FallingRock>();
    auto* trigger = s.Find<game::TriggerRock>();
    ASSERT_TRUE(falling && trigger);
    EXPECT_EQ(trigger->falling.get(), falling);
    EXPECT_EQ(falling->animator->currentState(), "FallingRock_Idle");
    EXPECT_FALSE(falling->boxTrigger->activeSelf());
    EXPECT_EQ(falling->gameObject().tag(), "Stone");
    auto* camera = s.world.FindObjectOfType<engine::FollowCamera>();
    ASSERT_NE(camera, nullptr);

    s.Put(s.Fire(), {8.0f, kFloor});
    s.Frames(3);
    EXPECT_FALSE(trigger->gameObject().activeSelf()) << "the zone fires once";
    EXPECT_EQ(falling->animator->currentState(), "FallingRock_Vibra");
    EXPECT_EQ(game::ElementUse::ByKind().at("pressed"), 1);
    // Three frames and 0.9 s come to 0.95 s, just inside the 1 s delay; the next 0.2 s carry it to
    // 1.15 s. The two checks thus enclose the moment at which the body becomes dynamic.
    s.Seconds(0.9);
    EXPECT_NE(falling->rb2->bodyType(), engine::RigidbodyType2D::Dynamic) << "still shaking";
    s.Seconds(0.2);
    EXPECT_EQ(falling->rb2->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(falling->animator->enabled());
    // boxTrigger is active for the fall alone: off while the rock hangs, on when it lets go, and
    // off again once it has hit the ground and become a stone to stand beside.
    EXPECT_TRUE(falling->boxTrigger->activeSelf());
    ASSERT_TRUE(s.run.StepUntil([&] { return camera->shaking(); }, 90)) << "the ground hit";
    EXPECT_FALSE(falling->boxTrigger->activeSelf());
    s.Seconds(1.0);
    EXPECT_TRUE(falling->canSFX);
    // It rests on the floor: half its size (and its corner cut) above the floor's top.
    EXPECT_NEAR(falling->transform().position().y, kFloor + 0.6f, 0.1f);
    EXPECT_NEAR(falling->transform().position().x, 12.0f, 0.05f);
    EXPECT_LT(glm::length(falling->rb2->velocity()), 0.05f);
    // A second start must not begin another routine, even when it is called directly and not
    // through the zone, which has already switched itself off.
    falling->StartFalling();
    EXPECT_EQ(falling->runningRoutineCount(), 0) << "it falls once";
}

// --- bomb, updraft, torch -------------------------------------------------------------------

TEST(HazardTest, ABombIgnoresTheMagnetAndGoesOffOnceOnAnythingElse) {
    HazardMap m;
    m.Add(Obj("Bomb", "bomb", 12, kFloor));
    HazardLevel s(m);
    auto* bomb = s.Find<game::Bomb>();
    ASSERT_NE(bomb, nullptr);
    // The return type is spelled out because a lambda would otherwise deduce a GameObject by
    // value. The magnet has to be the object in the world, since it is destroyed later by
    // reference.
    auto drop = [&](const char* tag) -> engine::GameObject& {
        engine::GameObject& o = s.world.CreateObject(tag);
        o.SetTag(tag);
        o.transform().SetPosition({12.0f, kFloor + 2.0f});
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>(0.3f);
        return o;
    };
    engine::GameObject& magnet = drop("Magnet");
    s.Seconds(1.0);
    EXPECT_FALSE(bomb->isExploy);
    // The magnet is removed and the frames run before the rock appears. Left lying there, it could
    // come between the rock and the bomb.
    s.world.Destroy(magnet);
    s.Frames(2);
    drop("Rock");
    ASSERT_TRUE(s.run.StepUntil([&] { return bomb->isExploy; }, 60));
    // Going off swaps the picture for the particles and turns the collider off, while the object
    // itself stays active for the second in which the blast shows. The particle object carries the
    // deadly tag, not the bomb.
    EXPECT_TRUE(bomb->bombParticle->activeSelf());
    EXPECT_FALSE(bomb->img->activeSelf());
    EXPECT_FALSE(bomb->collider2D->enabled());
    EXPECT_EQ(bomb->bombParticle->tag(), "black");
    s.Seconds(0.9);
    EXPECT_TRUE(bomb->gameObject().activeSelf());
    s.Seconds(0.2);
    EXPECT_FALSE(bomb->gameObject().activeSelf()) << "gone 1 s after";
}

TEST(HazardTest, AnUpdraftLiftsBodiesAt3AndIgnoresCollidersWithoutOne) {
    HazardMap m;
    // The area is 6 high and centred 3 above the floor, so it reaches from the floor to 6 and the
    // box starts inside it.
    m.Add(Obj("Updraft", "draft", 12, kFloor + 3, 2, 6));
    m.Add(Obj("Box", "box", 12, kFloor + 0.5f, 1, 1));
    HazardLevel s(m);
    engine::GameObject* boxObject = nullptr;
    for (auto& o : s.level.level.objects)
        if (o && o->name() == "box") boxObject = o.get();
    ASSERT_NE(boxObject, nullptr);
    auto* body = boxObject->GetComponent<engine::Rigidbody2D>();
    s.Seconds(0.5);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 3.0f, 0.01f);
    // The box's centre starts at 0.5 and rises at 3 a second, which puts it near 2.0 after half a
    // second.
    EXPECT_GT(body->position().y, kFloor + 1.5f);

    // A character walking in rides it: one use, however long it bobs at the top.
    s.Put(s.Fire(), {12.0f, kFloor});
    s.Frames(10);
    EXPECT_GT(s.Fire().body()->velocity().y, 0.0f);
    s.Seconds(4.0);
    EXPECT_GT(s.Fire().body()->position().y, kFloor + 4.5f) << "up at the top";
    // The box has been in the draft as well, so a count of 1 also shows that lifting a thing is
    // not noted as a ride.
    EXPECT_EQ(game::ElementUse::ByKind().at("ridden"), 1);

    // A collider without a body is left as it is.
    engine::GameObject& loose = s.world.CreateObject("loose");
    auto& c = loose.AddComponent<engine::CircleCollider2D>(0.2f);
    // The handler is called directly, without waiting for physics to report the touch, so the
    // missing body is certain to be what it meets.
    s.Find<game::phanLuc>()->OnTriggerEnter2D(c);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
}

TEST(HazardTest, ATorchBlinksOnItsTimeOrBurnsForGood) {
    for (bool isAuto : {true, false}) {
        SCOPED_TRACE(isAuto ? "blinking" : "burning");
        HazardMap m;
        m.Add(Obj("Torch", "torch", 12, kFloor, 0, 0,
                  {Prop("isAuto", "bool", isAuto), Prop("time", "float", 1.0)}));
        HazardLevel s(m);
        auto* torch = s.Find<game::Torch>();
        ASSERT_NE(torch, nullptr);
        EXPECT_EQ(torch->collider2D->gameObject().tag(), "Fire");
        std::vector<bool> lit;
        // The steps add up to samples in the middle of each one-second phase, half a second from
        // any switch, so a frame more or less can't change the answer. A blinking torch starts
        // dark.
        for (double at : {0.5, 1.0, 1.0, 1.0}) {
            s.Seconds(at);
            lit.push_back(torch->lit());
        }
        // At 0.5, 1.5, 2.5 and 3.5 s.
        if (isAuto)
            EXPECT_EQ(lit, (std::vector<bool>{false, true, false, true}));
        else
            EXPECT_EQ(lit, (std::vector<bool>{true, true, true, true}));
    }
}

// --- blades and creatures -------------------------------------------------------------------

TEST(HazardTest, BladesShuttleOrSpinAndJumpBackToPos2OnARevive) {
    HazardMap m;
    // pos1 is the marker on the right, at 14. The blade heads there first, so a start to the right
    // is right for this map and not a general rule.
    const int a = m.Marker(14, kFloor + 3);
    const int b = m.Marker(10, kFloor + 3);
    m.Add(Obj("Blade", "shuttle", 12, kFloor + 3, 0, 0,
              {Ref("pos1", a), Ref("pos2", b), Prop("speed", "float", 2.0)}));
    // With no markers the blade stays where it is and turns. The arm moves the blade away from its
    // pivot.
    m.Add(Obj("Blade", "spinner", 20, kFloor + 3, 0, 0,
              {Prop("z", "int", 4), Prop("arm", "float", 1.5)}));
    HazardLevel s(m);
    game::aroundMe* shuttle = nullptr;
    game::aroundMe* spinner = nullptr;
    for (auto* b2 : s.world.FindObjectsOfType<game::aroundMe>())
        (b2->name() == "shuttle" ? shuttle : spinner) = b2;
    ASSERT_TRUE(shuttle && spinner);
    s.Seconds(0.5);
    EXPECT_NEAR(shuttle->transform().position().x, 13.0f, 0.1f) << "towards pos1 first";
    // From 12 to 14 at 2 units a second takes 1 s. At 1.5 s in total the blade is on its way back,
    // and its target has become pos2.
    s.Seconds(1.0);
    EXPECT_EQ(shuttle->pos.get(), shuttle->pos2.get()) << "turned at pos1";
    const float r0 = spinner->transform().localRotation();
    // The step is per frame and not per second: ten frames at z = 4 give 40 degrees.
    s.Frames(10);
    EXPECT_NEAR(spinner->transform().localRotation() - r0, 40.0f, 0.01f) << "4 degrees a frame";
    // Both blades hear the event during the call. The shuttle is compared with pos2 exactly,
    // before a frame can move it on.
    game::EventDispatcher::PostEvent(nullptr, game::EventID::RevivePlayer);
    EXPECT_EQ(shuttle->transform().position(), glm::vec2(10.0f, kFloor + 3));
    EXPECT_NEAR(spinner->transform().position().x, 20.0f, 1e-4f) << "no pos2: stays";
}

TEST(HazardTest, CreaturesTurnAtTheirEndsAndTheDropperFallsOnceTriggered) {
    HazardMap m;
    const int e1 = m.Marker(10, kFloor + 0.4f);
    const int e2 = m.Marker(14, kFloor + 0.4f);
    // The enemy and the spider both start midway between their ends and make for pos1, but at
    // different speeds, so the waits below are cumulative: 0.6 s suffices for the enemy, 1.2 s for
    // the spider.
    m.Add(Obj("PatrolEnemy", "enemy", 12, kFloor + 0.4f, 0, 0,
              {Ref("pos1", e1), Ref("pos2", e2), Prop("speed", "float", 4.0)}));
    const int s1 = m.Marker(20, kFloor + 2);
    const int s2 = m.Marker(20, kFloor + 4);
    m.Add(Obj("Spider", "spider", 20, kFloor + 3, 0, 0, {Ref("pos1", s1), Ref("pos2", s2)}));
    m.Add(Obj("DroppingEnemy", "dropper", 30, kFloor + 3, 2, 6));
    HazardLevel s(m);
    auto* enemy = s.Find<game::enemeMove>();
    auto* spider = s.Find<game::SpiderMove>();
    auto* dropper = s.Find<game::TriggerEF>();
    ASSERT_TRUE(enemy && spider && dropper);
    // TEF is a static reference to the trigger in the level, so other code can reach it without a
    // lookup.
    EXPECT_EQ(game::TriggerEF::TEF.get(), dropper);
    s.Seconds(0.6);  // the enemy reached pos1 (2 units at 4/s)
    EXPECT_EQ(enemy->pos.get(), enemy->pos2.get());
    EXPECT_FALSE(enemy->faceRight);
    // Turning is done by mirroring the scale: x for the enemy, which walks, and y for the spider,
    // which climbs.
    EXPECT_LT(enemy->transform().localScale().x, 0.0f);
    s.Seconds(0.6);  // the spider reached pos1 (1 unit at 1/s)
    EXPECT_EQ(spider->pos.get(), spider->pos2.get());
    EXPECT_LT(spider->transform().localScale().y, 0.0f);
    EXPECT_EQ(spider->anim->speed, 0.0f) << "rests at pos1";

    const float y0 = dropper->enemyFall1->transform().position().y;
    s.Seconds(0.5);
    // The dropper has been in the level for 1.7 s by now without moving, so time alone does not
    // set it off.
    EXPECT_FLOAT_EQ(dropper->enemyFall1->transform().position().y, y0);
    s.Put(s.Ice(), {30.0f, kFloor});
    s.Frames(2);
    ASSERT_TRUE(dropper->fall);
    const float y1 = dropper->enemyFall1->transform().position().y;
    s.Seconds(1.0);
    // Two units in one second is a steady speed. A body falling freely under ordinary gravity
    // would have covered nearly five.
    EXPECT_NEAR(y1 - dropper->enemyFall1->transform().position().y, 2.0f, 0.05f);
    // Through the floor and a unit below its area (6 high) it is gone, not falling for ever.
    s.Seconds(1.5);
    EXPECT_TRUE(dropper->enemyFall1->activeSelf()) << "still above the area's bottom";
    s.Seconds(1.5);
    EXPECT_FALSE(dropper->enemyFall1->activeSelf());
    // It is switched off on passing one unit below the area's bottom, which here is the floor. At
    // 2 units a second a frame adds about 0.03, so 0.1 of slack is enough and the check shows that
    // it stopped there.
    EXPECT_GT(dropper->enemyFall1->transform().position().y, kFloor - 1.1f);
}

TEST(HazardTest, TheScrollerRunsItsOffsetAndPutsItBackWhenDisabled) {
    HazardMap m;
    m.Add(
        Obj("Scroller", "belt", 12, kFloor + 0.25f, 4, 0.5f, {Prop("scrollSpeed", "float", 0.4)}));
    HazardLevel s(m);
    auto* scroller = s.Find<game::OffsetScroller>();
    ASSERT_TRUE(scroller && scroller->_renderer);
    s.Seconds(1.0);
    EXPECT_NEAR(scroller->_renderer->offset.x, 0.4f, 0.02f);
    s.Seconds(2.0);
    // Three seconds at 0.4 make 1.2. Keeping just the fraction repeats the same picture and stops
    // the number growing without limit.
    EXPECT_NEAR(scroller->_renderer->offset.x, 0.2f, 0.02f) << "1.2 wraps to 0.2";
    // The offset is put back when the component is disabled, without another frame, and must equal
    // the saved value exactly.
    scroller->SetEnabled(false);
    EXPECT_EQ(scroller->_renderer->offset, scroller->savedOffset);
}

// --- who dies of what -----------------------------------------------------------------------

TEST(HazardTest, EachHazardKillsTheCharactersItsTagSays) {
    struct Case {
        const char* what;
        json object;
        bool fireDies, iceDies;
    };
    const float y = kFloor + 0.6f;
    // The cases cover a hazard without a "kills" property, which is deadly to both, two that name
    // one victim, and the torch, whose Fire tag spares the fire boy.
    for (const Case& k : {
             Case{"a saw (both)", Obj("Saw", "saw", 12, y, 0, 0, {}), true, true},
             Case{"a saw that kills the ice girl",
                  Obj("Saw", "saw", 12, y, 0, 0, {Prop("kills", "string", "ice")}), false, true},
             Case{"a patrol enemy that kills the fire boy",
                  Obj("PatrolEnemy", "enemy", 12, kFloor + 0.4f, 0, 0,
                      {Prop("kills", "string", "fire")}),
                  true, false},
             Case{"a lit torch",
                  Obj("Torch", "torch", 12, kFloor - 0.4f, 0, 0, {Prop("isAuto", "bool", false)}),
                  false, true},
         }) {
        SCOPED_TRACE(k.what);
        // The characters are tried one at a time on a fresh level, so a death can't be put down to
        // the other one being there.
        for (bool fire : {true, false}) {
            SCOPED_TRACE(fire ? "fire boy" : "ice girl");
            HazardMap m;
            // A copy, because the markers' properties are added to it below; the case's own object
            // must be unchanged when the second character's turn comes.
            json o = k.object;
            if (o["type"] == "Saw" || o["type"] == "PatrolEnemy") {
                // Markers that hold it in place.
                const int a = m.Marker(12, o["type"] == "Saw" ? y : kFloor + 0.4f);
                // The ends lie a thousandth of a unit apart, so there is a track to follow but the
                // hazard stays on the character for the whole test.
                const int b = m.Marker(12.001f, o["type"] == "Saw" ? y : kFloor + 0.4f);
                // Cases without properties have no such key. Indexing creates it as null, and
                // push_back turns null into an array, so no separate branch is needed.
                o["properties"].push_back(Ref("pos1", a));
                o["properties"].push_back(Ref("pos2", b));
            }
            m.Add(o);
            HazardLevel s(m);
            game::CharacterController& c = fire ? s.Fire() : s.Ice();
            s.Put(c, {12.0f, kFloor});
            s.Frames(10);
            EXPECT_EQ(c.isDead, fire ? k.fireDies : k.iceDies);
        }
    }
}

// --- map checks -----------------------------------------------------------------------------

TEST(HazardTest, AMapWithEveryHazardLoads) {
    // The guard against checks that are too strict: these fields are correct, several of them left
    // at their defaults, and none may be refused. Markers are shared between hazards, which is
    // allowed.
    HazardMap m;
    const int a = m.Marker(6, kFloor + 2);
    const int b = m.Marker(9, kFloor + 2);
    const int c = m.Marker(8, kFloor + 5);
    m.Add(Obj("Saw", "saw", 7, kFloor + 2, 0, 0, {Ref("pos1", a), Ref("pos2", b)}));
    m.Add(Obj("PathSaw", "path saw", 7, kFloor + 2, 0, 0,
              {Ref("waypoint1", a), Ref("waypoint2", b), Ref("waypoint3", c)}));
    m.Add(Obj("Blade", "blade", 16, kFloor + 4, 0, 0, {Prop("arm", "float", 1.0)}));
    m.Add(Obj("SpikeRow", "spikes", 20, kFloor + 0.4f, 2, 0.8f));
    m.Add(Obj("FallingSpikes", "falling spikes", 24, kFloor + 7));
    const int rock = m.Add(Obj("FallingRock", "rock", 26, kFloor + 6));
    m.Add(Obj("RockTrigger", "rock zone", 28, kFloor + 1, 1, 2, {Ref("rock", rock)}));
    m.Add(Obj("Spider", "spider", 30, kFloor + 4, 0, 0, {Ref("pos1", a), Ref("pos2", c)}));
    m.Add(Obj("PatrolEnemy", "enemy", 32, kFloor + 0.4f, 0, 0, {Ref("pos1", a), Ref("pos2", b)}));
    m.Add(Obj("DroppingEnemy", "dropper", 34, kFloor + 3, 2, 6));
    m.Add(Obj("Bomb", "bomb", 36, kFloor));
    m.Add(Obj("Updraft", "draft", 37, kFloor + 3, 1, 6));
    m.Add(Obj("Torch", "torch", 38, kFloor));
    m.Add(Obj("Scroller", "lava fall", 14, kFloor + 3, 1, 6, {Prop("look", "string", "lavafall")}));
    HazardLevel s(m);
    EXPECT_TRUE(s.level.ok());
    // Runs the hazards together for a second, since a map can load and still fail in the first
    // updates.
    s.Seconds(1.0);
}

TEST(HazardTest, BadHazardFieldsAreRefusedWithAClearMessage) {
    struct Case {
        const char* what;
        std::vector<json> objects;  // the last refers to the others by index
        const char* message;
    };
    // Added first where it is used, so it has index 0, which the Ref values in the cases below
    // rely on.
    const json marker = Obj("", "marker", 6, kFloor + 2);
    // The expected text is a fragment, sometimes just the object's or the field's name, so the
    // wording around it may change freely. The torch case quotes its range in full because the
    // limits are part of what the map maker needs to know.
    for (const Case& k : {
             Case{"a saw without its track",
                  {Obj("Saw", "saw", 7, kFloor + 2)},
                  "property 'pos1': required object property is missing"},
             Case{"a spike row drawn as a point", {Obj("SpikeRow", "spikes", 7, kFloor)}, "spikes"},
             Case{"a rock trigger naming a marker",
                  {marker, Obj("RockTrigger", "zone", 8, kFloor + 1, 1, 2, {Ref("rock", 0)})},
                  "FallingRock"},
             Case{"a torch blinking every 0 s",
                  {Obj("Torch", "torch", 7, kFloor, 0, 0, {Prop("time", "float", 0.0)})},
                  "property 'time' is 0; it must be from 0.1 to 30"},
             Case{"a scroller with an unknown look",
                  {Obj("Scroller", "belt", 7, kFloor, 2, 1, {Prop("look", "string", "belt")})},
                  "look"},
             Case{"a saw that kills someone else",
                  {marker, Obj("Saw", "saw", 7, kFloor + 2, 0, 0,
                               {Ref("pos1", 0), Ref("pos2", 0), Prop("kills", "string", "box")})},
                  "kills"},
         }) {
        SCOPED_TRACE(k.what);
        HazardMap m;
        // Added in the order listed, since the last object refers to the others by that position.
        for (const json& o : k.objects)
            m.Add(o);
        testing_support::TempDir dir;
        // Loaded into a bare world: HazardLevel would itself report the errors that this test
        // wants to see.
        engine::World world;
        const game::LevelLoadResult level = game::LoadLevel(world, m.Write(dir));
        EXPECT_FALSE(level.ok());
        // One matching error is enough, so further complaints about the same object do no harm.
        EXPECT_TRUE(std::any_of(
            level.errors.begin(), level.errors.end(),
            [&](const std::string& e) { return e.find(k.message) != std::string::npos; }))
            << ::testing::PrintToString(level.errors);
    }
}

}  // namespace
